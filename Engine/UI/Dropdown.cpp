/*
 * Keeps a list of options with one chosen index, and builds the open list from scratch each time
 * it is shown. Show puts a full-canvas blocker under the root canvas, and the list and its items
 * below that blocker, so destroying the blocker removes everything. The blocker's Ref is also the
 * open or closed state. Taps come back through the two small handler components, which call
 * SetValue and Hide on the dropdown.
 */
#include "Engine/UI/Dropdown.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"

#include <algorithm>

namespace Engine {
namespace {

// Closes the open list when the space around it is tapped.
class DropdownBlocker : public Component, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData&) override {
        if (Dropdown* dropdown = owner.Get()) dropdown->Hide();
    }
};

// Chooses its option when tapped.
class DropdownItem : public Component, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData&) override {
        if (Dropdown* dropdown = owner.Get()) {
            // The value is set first because Hide takes down the blocker, and this item lives
            // beneath it.
            dropdown->SetValue(index);
            dropdown->Hide();
        }
    }
};

} // namespace

// With three new options an old value of 4 becomes 0, while 1 stays 1 and sends no notification
// even if the text at that index differs.
void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    const int old = value_;
    if (options_.empty()) value_ = -1;
    else if (value_ < 0 || value_ >= static_cast<int>(options_.size())) value_ = 0;
    // The open items were built from the previous options, so the list is closed, not updated.
    if (IsExpanded()) Hide();
    RefreshCaption();
    if (value_ != old) onValueChanged_.OnNext(value_);
}

void Dropdown::Set(int index, bool notify) {
    if (options_.empty()) return;
    // With three options, 7 becomes 2 and -1 becomes 0. The empty check has to come first, as
    // clamp needs an upper bound that is not below the lower one.
    index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    if (index == value_) return;
    value_ = index;
    RefreshCaption();
    if (notify) onValueChanged_.OnNext(value_);
}

void Dropdown::RefreshCaption() {
    // Set and SetOptions keep value_ either -1 or a valid index, which is what allows the
    // unchecked access.
    if (Text* caption = captionText.Get()) caption->SetText(value_ >= 0 ? options_[static_cast<std::size_t>(value_)] : std::string());
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty() || !IsActiveAndEnabled()) return;
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) return;

    SceneObject& canvasObject = canvas->GetSceneObject();
    SceneObject& blocker = Ui::CreateRect(canvasObject, "Dropdown Blocker", {0, 0}, {0, 0});
    blocker.GetComponent<RectTransform>()->Stretch();
    auto& shade = blocker.AddComponent<Image>();
    // Nothing is drawn for a clear image; it is there to catch taps, as graphics are raycast
    // targets by default.
    shade.color = Color::Clear();
    blocker.AddComponent<DropdownBlocker>().owner = this;
    blocker_ = &blocker;

    // Under the control, or above it when the canvas ends first.
    const auto corners = rect->CanvasCorners();
    // The bounding box of the four corners, in canvas units with the origin at the centre.
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    // One column under (or above) the control while it fits on the canvas; a long list
    // (every language of the game) becomes a grid of columns in the middle of the canvas,
    // so that every option is on screen at full size and nothing has to scroll.
    const Vector2 canvasSize = canvas->referenceResolution;
    const float margin = itemHeight * 0.25f;
    const std::size_t count = options_.size();
    const float inset = std::clamp(gridTopInset, 0.0f, canvasSize.y * 0.5f);
    // A canvas 1080 high with items of 80 has a margin of 20 and fits 13 rows. The floor of one
    // row keeps the divisions below from dividing by zero.
    const auto fitting = static_cast<std::size_t>(std::max(1.0f, std::floor((canvasSize.y - 2 * margin) / itemHeight)));
    const auto gridFitting =
        static_cast<std::size_t>(std::max(1.0f, std::floor((canvasSize.y - inset - 2 * margin) / itemHeight)));
    // Both divisions round up. With an inset of 100 the grid fits 11 rows, so 30 options take 3
    // columns of 10 rows.
    const std::size_t columns = count <= fitting ? 1 : (count + gridFitting - 1) / gridFitting;
    const std::size_t rows = (count + columns - 1) / columns;
    const float controlWidth = right - left;
    // For a control 400 wide, half is 200, so the minimum of 320 applies unless the columns would
    // then overrun the canvas.
    const float columnWidth =
        columns == 1 ? controlWidth : std::min(std::max(controlWidth * 0.5f, 320.0f), (canvasSize.x - 2 * margin) / static_cast<float>(columns));
    const float width = columnWidth * static_cast<float>(columns);
    const float height = itemHeight * static_cast<float>(rows);
    // A grid stands in the middle of the canvas below the inset.
    Vector2 centre{0, -inset * 0.5f};
    if (columns == 1) {
        const float canvasBottom = -canvasSize.y * 0.5f;
        // Below is also the fallback when neither side has room. With the canvas bottom at -540, a
        // control from -300 to -220 and a list 400 high, below would reach -700, so the list goes
        // above.
        const bool below = bottom - height >= canvasBottom || top + height > -canvasBottom;
        centre = {(left + right) * 0.5f, below ? bottom - height * 0.5f : top + height * 0.5f};
    }

    Image& list = Ui::CreateImage(blocker, "Dropdown List", centre, {width, height}, listColor);
    items_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        // Items run down a column before starting the next: with 10 rows, item 23 is in column 2,
        // row 3.
        const std::size_t column = i / rows;
        const std::size_t row = i % rows;
        const float x = -width * 0.5f + columnWidth * (static_cast<float>(column) + 0.5f);
        // Positions are relative to the list's centre. Mirroring x changes nothing for a single
        // column, where x is 0.
        const Vector2 at{gridFromTheRight ? -x : x, height * 0.5f - itemHeight * (static_cast<float>(row) + 0.5f)};
        const bool chosen = static_cast<int>(i) == value_;
        Image& item = Ui::CreateImage(list.GetSceneObject(), "Item " + std::to_string(i), at, {columnWidth, itemHeight},
                                      chosen ? highlightColor : listColor);
        auto& choice = item.GetSceneObject().AddComponent<DropdownItem>();
        choice.owner = this;
        choice.index = static_cast<int>(i);
        Text& label =
            Ui::CreateText(item.GetSceneObject(), "Label", options_[i], {0, 0}, {columnWidth - 24.0f, itemHeight}, fontSize);
        label.color = itemTextColor;
        label.raycastTarget = false;
        label.autoSize = true;
        label.maxFontSize = fontSize;
        // Keeps the minimum from exceeding the maximum when fontSize is below 16.
        label.minFontSize = std::min(fontSize, 16.0f);
        items_.emplace_back(&item.GetSceneObject());
    }
}

// Harmless when already closed, which SetOptions, OnDisable and OnDestroy depend on.
void Dropdown::Hide() {
    if (SceneObject* blocker = blocker_.Get()) {
        // Deactivated first, so the list is already inactive whenever the destruction itself takes
        // place.
        blocker->SetActive(false);
        Destroy(blocker);
    }
    blocker_.Reset();
    items_.clear();
}

std::vector<SceneObject*> Dropdown::ItemObjects() const {
    std::vector<SceneObject*> result;
    for (const auto& item : items_)
        if (SceneObject* object = item.Get()) result.push_back(object);
    return result;
}

// Together with the active check in Show, this keeps a disabled control from having an open list.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
    onValueChanged_.OnCompleted();
}

} // namespace Engine
