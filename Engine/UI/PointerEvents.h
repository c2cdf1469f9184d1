#pragma once
// What a pointer event tells its handlers, and the handler interfaces. A component
// that implements an interface receives the event when its object (or, failing that,
// the nearest ancestor that has such a handler) is the target.
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};        // window pixels, y down
    Vector2 canvasPosition{};  // units of the default canvas (origin at its centre, y up)
    Vector2 pressPosition{};   // window pixels where the press began
    Vector2 delta{};
    Ref<SceneObject> pointerCurrentRaycast;  // the object under the pointer
    Ref<SceneObject> pointerPress;           // the object that took the press
    Ref<SceneObject> pointerDrag;            // the object being dragged
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
// Told when another object takes the focus (input fields, open drop-downs).
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace Engine
