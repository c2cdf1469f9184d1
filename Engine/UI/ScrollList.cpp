/*
 * Turns horizontal drags into page changes by moving one content rectangle, whose x offset is
 * minus the shown page's slot times the page width. Start and Update lay the pages out, and the
 * drag handlers write the offset directly. Releasing hands over to SetPage, which either jumps or
 * records a glide that Update then plays out frame by frame. Beginning a drag cancels a running
 * glide.
 */
#include "Engine/UI/ScrollList.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ScrollList::Awake() {
    if (!GetComponent<RectMask2D>()) GetSceneObject().AddComponent<RectMask2D>();
}

void ScrollList::Start() {
    LayoutPages();
    // Set directly, so the starting page is not announced to subscribers. The count is tested
    // first because clamp needs an upper bound no lower than 0.
    page_ = PageCount() > 0 ? std::clamp(startingPage, 0, PageCount() - 1) : 0;
    SetOffset(-static_cast<float>(SlotOf(page_)) * PageWidth());
}

// With three pages right to left, page 0 sits in slot 2 and page 2 in slot 0; max keeps an empty
// list at slot 0 instead of -1.
int ScrollList::SlotOf(int page) const { return rightToLeft ? std::max(PageCount() - 1 - page, 0) : page; }

int ScrollList::PageCount() const {
    const RectTransform* rect = content.Get();
    return rect ? rect->GetSceneObject().ChildCount() : 0;
}

float ScrollList::PageWidth() const {
    const auto* own = rect_.In(GetSceneObject());
    return own ? own->Size().x : 0.0f;
}

float ScrollList::ContentOffset() const {
    const RectTransform* rect = content.Get();
    return rect ? rect->AnchoredPosition().x : 0.0f;
}

void ScrollList::SetOffset(float offset) {
    RectTransform* rect = content.Get();
    if (!rect) return;
    const Vector2 position = rect->AnchoredPosition();
    rect->SetAnchoredPosition({offset, position.y});
}

void ScrollList::LayoutPages() {
    RectTransform* rect = content.Get();
    const auto* own = GetComponent<RectTransform>();
    if (!rect || !own) return;
    const Vector2 size = own->Size();
    const int count = PageCount();
    // The content starts at the list's left edge and is as wide as all pages.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 0.5f};
    rect->sizeDelta = {size.x * static_cast<float>(std::max(count, 1)), 0.0f};
    for (int i = 0; i < count; ++i) {
        auto* pageRect = rect->GetSceneObject().GetChild(i)->GetComponent<RectTransform>();
        if (!pageRect) continue;
        pageRect->anchorMin = {0.0f, 0.0f};
        pageRect->anchorMax = {0.0f, 1.0f};
        pageRect->pivot = {0.0f, 0.5f};
        pageRect->sizeDelta = {size.x, 0.0f};
        pageRect->SetAnchoredPosition({size.x * static_cast<float>(SlotOf(i)), 0.0f});
    }
    laidOutWidth_ = size.x;
    laidOutCount_ = count;
}

void ScrollList::SetPage(int page, bool animate) {
    const int count = PageCount();
    if (count == 0) return;
    page = std::clamp(page, 0, count - 1);
    const float target = -static_cast<float>(SlotOf(page)) * PageWidth();
    // A duration of zero or less jumps at once, since Update divides by it.
    if (animate && settleSeconds > 0.0f) {
        settling_ = true;
        settleFrom_ = ContentOffset();
        settleTo_ = target;
        settleTime_ = 0.0f;
    } else {
        settling_ = false;
        SetOffset(target);
    }
    // Subscribers hear of the page when the glide begins, not when it ends; page_ is already
    // updated when they run.
    if (page != page_) {
        page_ = page;
        onPageChanged_.OnNext(page_);
    }
}

float ScrollList::UnitsPerPixel() const {
    const auto* own = GetComponent<RectTransform>();
    const Canvas* canvas = own ? own->RootCanvas() : nullptr;
    const Vector2 window = Input::ScreenSize();
    const float scale = canvas ? canvas->Mapping(window).Scale() : Input::Mapping().Scale();
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void ScrollList::OnBeginDrag(PointerEventData&) {
    if (!CanvasGroup::InteractableFor(GetSceneObject())) return;
    dragging_ = true;
    settling_ = false;
    // The raw distance is summed apart from the offset, so the slowdown past the ends is applied
    // once and not compounded with each event.
    dragStartOffset_ = ContentOffset();
    dragDistance_ = 0.0f;
}

void ScrollList::OnDrag(PointerEventData& event) {
    if (!dragging_) return;
    dragDistance_ += event.delta.x * UnitsPerPixel();
    const float width = PageWidth();
    const float last = -width * static_cast<float>(std::max(PageCount() - 1, 0));
    float offset = dragStartOffset_ + dragDistance_;
    // Past the first or the last page the pages follow at a third of the finger's pace.
    if (offset > 0.0f) offset /= 3.0f;
    // With three pages of 300, last is -600, so a raw offset of -690 shows as -630.
    if (offset < last) offset = last + (offset - last) / 3.0f;
    SetOffset(offset);
}

void ScrollList::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    const float width = PageWidth();
    int target = page_;
    if (width > 0.0f && std::fabs(dragDistance_) >= width * pageTurnFraction) {
        // Dragging to the left shows the next page (to the right, right to left); a long
        // drag may turn several.
        const int pages = std::max(1, static_cast<int>(std::lround(std::fabs(dragDistance_) / width)));
        const bool towardsNext = rightToLeft ? dragDistance_ > 0.0f : dragDistance_ < 0.0f;
        target = towardsNext ? page_ + pages : page_ - pages;
    }
    // Also glides back to the current page after a short drag; targets beyond the ends are clamped
    // there.
    SetPage(target, true);
}

void ScrollList::Update() {
    if (PageWidth() != laidOutWidth_ || PageCount() != laidOutCount_) {
        LayoutPages();
        // Realigns to the new width and clamps the page if some were removed; during a drag the
        // offset is left alone.
        if (!dragging_) SetPage(page_, false);
    }
    if (!settling_) return;
    FrameRequests::RequestFrame();
    settleTime_ += Time::UnscaledDeltaTime();
    const float t = Mathf::Clamp01(settleTime_ / settleSeconds);
    // Fast at first, slowing towards the end: halfway through the time, 0.75 of the way is
    // covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    SetOffset(Mathf::LerpUnclamped(settleFrom_, settleTo_, eased));
    if (t >= 1.0f) settling_ = false;
}

} // namespace Engine
