#pragma once
#include "Engine/Localization/LocalizedString.h"

#include <vector>

namespace Hollowpine::Game {

// The first scene of every run.
inline constexpr const char* StartUpSceneName = "StartUp";
void RegisterStartUpScene();
// The texts the start-up scene reads before the title.
[[nodiscard]] std::vector<Engine::LocalizedString> StartUpStrings();

} // namespace Hollowpine::Game
