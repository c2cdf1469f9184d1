/*
 * Keeps a yes-or-no answer as an int preference: true is written as 1, any value but 0 reads as
 * true, and each write is followed at once by a save.
 */
#include "Multiplication/Scenes/StartUp/FirstStartModeChoice.h"

#include "Engine/Storage/IPreferenceStore.h"

namespace Hollowpine::Multiplication::Scenes::StartUp {

bool FirstStartModeChoice::WasShownAtAppStartup() {
    return Engine::Preferences::Current().GetInt(WasShownAtAppStartupKey, 1) != 0;
}

void FirstStartModeChoice::SetWasShownAtAppStartup(bool value) {
    auto& store = Engine::Preferences::Current();
    store.SetInt(WasShownAtAppStartupKey, value ? 1 : 0);
    store.Save();
}

} // namespace Hollowpine::Multiplication::Scenes::StartUp
