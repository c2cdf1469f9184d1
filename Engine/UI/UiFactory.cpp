/*
 * Builds ready-wired controls by stacking small steps: CreateRect makes the child object,
 * CreateImage and CreateText add a graphic to it, and the control builders put their component on
 * the background image's own object. Labels, check marks and placeholders become children of that
 * object, so they are drawn over the background. Each builder finishes its parts before linking
 * them and returns a reference to the component, or to the object where there is no single
 * component. The scene objects own what is built, not the caller.
 */
#include "Engine/UI/UiFactory.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/ScrollList.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Engine::Ui {

SceneObject& CreateCanvas(std::string name, Scene* scene) {
    // Only the chosen branch runs, so name is moved from once.
    SceneObject& object = scene ? scene->CreateObject(std::move(name)) : CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>();
    return object;
}

SceneObject& CreateRect(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<RectTransform>();
    // The anchors meet in one point here, so sizeDelta is the full size.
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
    auto& text = CreateRect(parent, std::move(name), anchoredPosition, size).AddComponent<RightToLeftText>();
    text.SetText(std::move(value));
    text.fontSize = fontSize;
    return text;
}

Button& CreateButton(SceneObject& parent, std::string name, std::string label, Vector2 anchoredPosition, Vector2 size, Color color,
                     float labelFontSize) {
    Image& image = CreateImage(parent, std::move(name), anchoredPosition, size, color);
    auto& button = image.GetSceneObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // With an empty label no child is made, so code that looks for "Label" must allow for its
    // absence.
    if (!label.empty()) {
        Text& text = CreateText(image.GetSceneObject(), "Label", std::move(label), {0, 0}, size, labelFontSize);
        // Stretched so the label follows the button when the button is resized later.
        text.GetComponent<RectTransform>()->Stretch();
        text.color = Color::Black();
        // The label lies on top of the image; as a raycast target it would be the topmost hit
        // instead of the graphic that carries the Button.
        text.raycastTarget = false;
    }
    return button;
}

Toggle& CreateToggle(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size, ToggleGroup* group) {
    Image& background = CreateImage(parent, std::move(name), anchoredPosition, size, Color::White());
    // The mark takes 60% of each side, centred: a 50 by 50 toggle gets a 30 by 30 mark.
    Image& check = CreateImage(background.GetSceneObject(), "Checkmark", {0, 0}, size * 0.6f, Color::Black());
    check.raycastTarget = false;
    auto& toggle = background.GetSceneObject().AddComponent<Toggle>();
    toggle.targetGraphic = &background;
    toggle.graphic = &check;
    // Done after the graphic is linked, because joining can switch the toggle on at once: the
    // first one in a group that does not allow switching off is turned on by EnsureValidState, and
    // its mark must follow.
    toggle.SetGroup(group);
    return toggle;
}

Dropdown& CreateDropdown(SceneObject& parent, std::string name, std::vector<std::string> options, Vector2 anchoredPosition,
                         Vector2 size) {
    Image& image = CreateImage(parent, std::move(name), anchoredPosition, size, Color::White());
    Text& caption = CreateText(image.GetSceneObject(), "Label", "", {0, 0}, size, size.y * 0.5f);
    caption.GetComponent<RectTransform>()->Stretch();
    // On stretched anchors sizeDelta is added to the parent's size, so a box 200 wide leaves 168
    // for the caption.
    caption.GetComponent<RectTransform>()->sizeDelta = {-32.0f, 0.0f};
    caption.color = Color::Black();
    caption.raycastTarget = false;
    caption.autoSize = true;
    caption.maxFontSize = size.y * 0.5f;
    // Keeps the minimum from exceeding the maximum in low boxes: a height of 60 gives 16 to 30, a
    // height of 20 gives 10 to 10.
    caption.minFontSize = std::min(caption.maxFontSize, 16.0f);
    auto& dropdown = image.GetSceneObject().AddComponent<Dropdown>();
    dropdown.targetGraphic = &image;
    dropdown.captionText = &caption;
    // List entries take the height and font size of the closed box.
    dropdown.itemHeight = size.y;
    dropdown.fontSize = size.y * 0.5f;
    dropdown.SetOptions(std::move(options));
    return dropdown;
}

InputField& CreateInputField(SceneObject& parent, std::string name, std::string placeholder, Vector2 anchoredPosition,
                             Vector2 size) {
    Image& image = CreateImage(parent, std::move(name), anchoredPosition, size, Color::White());
    // Shared by placeholder and typed text so that both start at the same place and the text
    // doesn't jump when one replaces the other.
    const auto fill = [](Text& text) {
        auto* rect = text.GetComponent<RectTransform>();
        rect->Stretch();
        rect->sizeDelta = {-32.0f, 0.0f};
        text.raycastTarget = false;
        text.alignment = TextAlignment::Left;
        text.wrap = false;
    };
    // Created before the text, so it is drawn beneath it.
    Text& hint = CreateText(image.GetSceneObject(), "Placeholder", std::move(placeholder), {0, 0}, size, size.y * 0.5f);
    fill(hint);
    hint.color = Color(0.45f, 0.45f, 0.45f, 1.0f);
    Text& text = CreateText(image.GetSceneObject(), "Text", "", {0, 0}, size, size.y * 0.5f);
    fill(text);
    text.color = Color::Black();
    // What the player types is shown as it is, not read as formatting.
    text.richText = false;
    auto& field = image.GetSceneObject().AddComponent<InputField>();
    field.targetGraphic = &image;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

ScrollList& CreateScrollList(SceneObject& parent, std::string name, Vector2 anchoredPosition, Vector2 size) {
    SceneObject& object = CreateRect(parent, std::move(name), anchoredPosition, size);
    // A clear image makes the whole list draggable, gaps between controls included.
    object.AddComponent<Image>().color = Color::Clear();
    // The content starts at the size of the list itself.
    SceneObject& content = CreateRect(object, "Content", {0, 0}, size);
    auto& list = object.AddComponent<ScrollList>();
    list.content = content.GetComponent<RectTransform>();
    return list;
}

SceneObject& AddPage(ScrollList& list, std::string name) {
    RectTransform* content = list.content.Get();
    // A list without a content object gets its pages directly under itself.
    SceneObject& parent = content ? content->GetSceneObject() : list.GetSceneObject();
    // Every page is as large as the list is now. The position is provisional: LayoutPages below
    // places it, so it has to run after the page exists.
    SceneObject& page = CreateRect(parent, std::move(name), {0, 0}, list.GetComponent<RectTransform>()->Size());
    list.LayoutPages();
    return page;
}

} // namespace Engine::Ui
