/*
 * Turns the six pointer callbacks into six separate streams. Each handler pushes the event data it
 * receives into the subject of its kind, and listeners subscribe to that subject through the
 * matching observable. The subjects belong to the component and complete when it is destroyed.
 */
#pragma once
// Pointer events of its object as streams, for code that listens instead of
// implementing the handler interfaces (swipe gestures, press effects).
#include "Engine/Reactive/Subject.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

// Implementing all six interfaces makes the object a handler for each kind of event, subscribed to
// or not. An event that would otherwise go up to an ancestor's handler therefore stops here.
class PointerEventTrigger : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler {
public:
    [[nodiscard]] Observable<PointerEventData> OnPointerDownAsObservable() const { return down_.AsObservable(); }
    [[nodiscard]] Observable<PointerEventData> OnPointerUpAsObservable() const { return up_.AsObservable(); }
    [[nodiscard]] Observable<PointerEventData> OnPointerClickAsObservable() const { return click_.AsObservable(); }
    [[nodiscard]] Observable<PointerEventData> OnBeginDragAsObservable() const { return beginDrag_.AsObservable(); }
    [[nodiscard]] Observable<PointerEventData> OnDragAsObservable() const { return drag_.AsObservable(); }
    [[nodiscard]] Observable<PointerEventData> OnEndDragAsObservable() const { return endDrag_.AsObservable(); }

    void OnPointerDown(PointerEventData& e) override { down_.OnNext(e); }
    void OnPointerUp(PointerEventData& e) override { up_.OnNext(e); }
    void OnPointerClick(PointerEventData& e) override { click_.OnNext(e); }
    void OnBeginDrag(PointerEventData& e) override { beginDrag_.OnNext(e); }
    void OnDrag(PointerEventData& e) override { drag_.OnNext(e); }
    void OnEndDrag(PointerEventData& e) override { endDrag_.OnNext(e); }

protected:
    // Ends the streams, so that subscribers are told no more events will come. The list holds
    // addresses because the members themselves must be completed, not copies.
    void OnDestroy() override {
        for (auto* s : {&down_, &up_, &click_, &beginDrag_, &drag_, &endDrag_}) s->OnCompleted();
    }

private:
    Subject<PointerEventData> down_, up_, click_, beginDrag_, drag_, endDrag_;
};

} // namespace Engine
