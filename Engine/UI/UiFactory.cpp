#include "Engine/UI/UiFactory.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

namespace Engine::Ui {

SceneObject& CreateCanvas(std::string name, Scene* scene) {
    SceneObject& object = scene ? scene->CreateObject(std::move(name)) : CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>();
    return object;
}

SceneObject& CreateRect(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(anchoredPosition);
    return object;
}

Image& CreateImage(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size, Color color) {
    auto& image = CreateRect(parent, std::move(name), anchoredPosition, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& CreateText(SceneObject& parent, std::string name, std::string value, Vector2 anchoredPosition, Vector2 size, float fontSize) {
    auto& text = CreateRect(parent, std::move(name), anchoredPosition, size).AddComponent<Text>();
    text.SetText(std::move(value));
    text.fontSize = fontSize;
    return text;
}

Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vector2 anchoredPosition, Vector2 size, Color color) {
    Image& image = CreateImage(parent, std::move(name), anchoredPosition, size, color);
    auto& button = image.GetSceneObject().AddComponent<Button>();
    button.targetGraphic = &image;
    if (!label.empty()) {
        Text& text = CreateText(image.GetSceneObject(), "Label", std::move(label), {0, 0}, size);
        text.GetComponent<RectTransform>()->Stretch();
        text.color = Color::Black();
        text.raycastTarget = false;
    }
    return button;
}

Toggle& CreateToggle(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size, ToggleGroup* group) {
    Image& background = CreateImage(parent, std::move(name), anchoredPosition, size, Color::White());
    Image& check = CreateImage(background.GetSceneObject(), "Checkmark", {0, 0}, size * 0.6f, Color::Black());
    check.raycastTarget = false;
    auto& toggle = background.GetSceneObject().AddComponent<Toggle>();
    toggle.targetGraphic = &background;
    toggle.graphic = &check;
    toggle.SetGroup(group);
    return toggle;
}

} // namespace Engine::Ui
