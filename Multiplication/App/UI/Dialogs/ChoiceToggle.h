#pragma once
// A choice on a dialog: a white card that turns green with a check while it is on.
// Used for the game modes, the numbers of the custom mode and the on/off switches.
#include "Engine/Core/Math.h"
#include "Engine/Localization/LocalizedString.h"

#include <string>

namespace Engine {
class SceneObject;
class Toggle;
class ToggleGroup;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::Dialogs {

// `label` is shown as it is (numbers); `entry`, when given, shows a localized text instead.
Engine::Toggle& CreateChoiceToggle(Engine::SceneObject& parent, std::string name, std::string label,
                                   Engine::Vector2 position, Engine::Vector2 size, float fontSize,
                                   Engine::ToggleGroup* group = nullptr, const Engine::LocalizedString& entry = {});

// An on/off switch: the choice card with its name and, below it, its state in words
// ("On" on the green face, "Off" on the white one).
Engine::Toggle& CreateOnOffSwitch(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                  Engine::Vector2 size, float fontSize, const Engine::LocalizedString& entry);

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
