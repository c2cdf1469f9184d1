#include "Multiplication/Scenes/StartUp/NewInstallationMarker.h"

#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"

namespace Hollowpine::Multiplication::Scenes::StartUp {

void NewInstallationMarker::Mark() {
    // A missing setting counts as already marked.
    if (!isNewInstall || !isNewInstall->Value()) return;
    // Asked before anything is reported or changed; an empty function counts as no test lab.
    const bool testLab = isTestLab ? isTestLab() : false;
    Analytics::AppAnalytics::Workflow::ApplicationInstalled(testLab);
    App::UI::GameMode::GameModeSelectionDialog::SetWasShownAtAppStartup(false);
    // Cleared last, so an exception from either call above leaves the value true.
    isNewInstall->SetValue(false);
}

} // namespace Hollowpine::Multiplication::Scenes::StartUp
