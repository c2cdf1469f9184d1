#pragma once
// Short ways to build user interfaces in code (scene builders, tests).
#include "Engine/Core/Math.h"

#include <string>

namespace Engine {

class SceneObject;
class Scene;
class Image;
class Text;
class Button;
class Toggle;
class ToggleGroup;

namespace Ui {

// A root object of the scene (the active one when none is given) with a Canvas.
SceneObject& CreateCanvas(std::string name, Scene* scene = nullptr);
// A child with a RectTransform centred on its anchor (the parent's centre).
SceneObject& CreateRect(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size);
Image& CreateImage(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size, Color color = Color::White());
Text& CreateText(SceneObject& parent, std::string name, std::string text, Vector2 anchoredPosition, Vector2 size,
                 float fontSize = 36.0f);
// An image with a Button; a label child ("Label", filling it) when label is not empty.
Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vector2 anchoredPosition, Vector2 size,
                     Color color = Color::White());
// An image with a Toggle and a check mark child ("Checkmark").
Toggle& CreateToggle(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size, ToggleGroup* group = nullptr);

} // namespace Ui
} // namespace Engine
