#pragma once
// Short ways to build user interfaces in code (scene builders, tests).
#include "Engine/Core/Math.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Scene;
class Image;
class Text;
class Button;
class Toggle;
class ToggleGroup;
class Dropdown;
class InputField;
class ScrollList;

namespace Ui {

// A root object of the scene (the active one when none is given) with a Canvas.
SceneObject& CreateCanvas(std::string name, Scene* scene = nullptr);
// A child with a RectTransform centred on its anchor (the parent's centre).
SceneObject& CreateRect(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size);
Image& CreateImage(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size, Color color = Color::White());
// A text that follows the selected locale's direction (a RightToLeftText).
Text& CreateText(SceneObject& parent, std::string name, std::string text, Vector2 anchoredPosition, Vector2 size,
                 float fontSize = 36.0f);
// An image with a Button; a label child ("Label", filling it, black, at labelFontSize)
// when label is not empty.
Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vector2 anchoredPosition, Vector2 size,
                     Color color = Color::White(), float labelFontSize = 36.0f);
// An image with a Toggle and a check mark child ("Checkmark").
Toggle& CreateToggle(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size, ToggleGroup* group = nullptr);

// An image with a Dropdown and its caption ("Label").
Dropdown& CreateDropdown(SceneObject& parent, std::string name, std::vector<std::string> options, Vector2 anchoredPosition,
                         Vector2 size);
// An image with an InputField, its text ("Text") and its placeholder ("Placeholder").
InputField& CreateInputField(SceneObject& parent, std::string name, std::string placeholder, Vector2 anchoredPosition,
                             Vector2 size);
// A clipped ScrollList with its content object ("Content"); pages are added under the content.
ScrollList& CreateScrollList(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size);
// A page under a scroll list's content (laid out by the list).
SceneObject& AddPage(ScrollList& list, std::string name);

} // namespace Ui
} // namespace Engine
