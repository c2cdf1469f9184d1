/*
 * Keeps the count in the preferences alone, with no copy in memory, so each read sees the last
 * value set. A missing value reads as 0, which makes the first counted start 1.
 */
#include "Multiplication/Scenes/StartUp/ApplicationOpeningTracker.h"

#include "Engine/Storage/IPreferenceStore.h"

namespace Hollowpine::Multiplication::Scenes::StartUp {

int ApplicationOpeningTracker::NumberOfOpenings() {
    return Engine::Preferences::Current().GetInt(NumberOfOpeningsSettingKeyName, 0);
}

void ApplicationOpeningTracker::SetNumberOfOpenings(int value) {
    Engine::Preferences::Current().SetInt(NumberOfOpeningsSettingKeyName, value);
}

void ApplicationOpeningTracker::InitializeOnLoad() { SetNumberOfOpenings(NumberOfOpenings() + 1); }

} // namespace Hollowpine::Multiplication::Scenes::StartUp
