#pragma once
// A horizontally paged list: the children of the content object are pages as wide as
// the list's own rectangle, laid out side by side and clipped to it. A drag moves the
// pages with the finger; on release the list settles on the nearest page, or on the
// next one in the drag's direction once the drag went a fifth of a page. Controls
// inside the pages still get their taps (a tap is no drag). Right to left, the pages
// follow each other from the right, and a drag to the right shows the next one.
#include "Engine/Reactive/Subject.h"
#include "Engine/UI/FoundComponent.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

class RectTransform;

class ScrollList : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    int startingPage = 0;
    float settleSeconds = 0.25f;     // time to glide to a page
    float pageTurnFraction = 0.2f;   // of a page width, to turn the page on release
    bool rightToLeft = false;        // the first page rightmost, the next one to its left

    [[nodiscard]] int PageCount() const;
    [[nodiscard]] int CurrentPage() const { return page_; }
    // Moves to a page (clamped); at once, or gliding there.
    void SetPage(int page, bool animate = true);
    void NextPage() { SetPage(page_ + 1); }
    void PreviousPage() { SetPage(page_ - 1); }
    [[nodiscard]] Observable<int> OnPageChangedAsObservable() const { return onPageChanged_.AsObservable(); }
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    // The content's offset now (0 for page 0, -width for page 1 ... left to right; the
    // other way round from -(count - 1) x width right to left), canvas units.
    [[nodiscard]] float ContentOffset() const;
    [[nodiscard]] float PageWidth() const;

    // Puts the pages side by side (done on Start and when the width changes).
    void LayoutPages();

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { onPageChanged_.OnCompleted(); }

private:
    void SetOffset(float offset);
    // Where a page sits among the pages, counted from the left.
    [[nodiscard]] int SlotOf(int page) const;
    [[nodiscard]] float UnitsPerPixel() const;

    int page_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0.0f;
    float dragDistance_ = 0.0f;
    bool settling_ = false;
    float settleFrom_ = 0.0f;
    float settleTo_ = 0.0f;
    float settleTime_ = 0.0f;
    float laidOutWidth_ = -1.0f;
    FoundComponent<RectTransform> rect_;  // its own, asked every frame
    int laidOutCount_ = -1;
    Subject<int> onPageChanged_;
};

} // namespace Engine
