#include "Multiplication/Scenes/StartUp/NewInstallationMarker.h"

#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/Scenes/StartUp/FirstStartModeChoice.h"

namespace Hollowpine::Multiplication::Scenes::StartUp {

void NewInstallationMarker::Mark() {
    if (!isNewInstall || !isNewInstall->Value()) return;
    const bool testLab = isTestLab ? isTestLab() : false;
    Analytics::AppAnalytics::Workflow::ApplicationInstalled(testLab);
    FirstStartModeChoice::SetWasShownAtAppStartup(false);
    isNewInstall->SetValue(false);
}

} // namespace Hollowpine::Multiplication::Scenes::StartUp
