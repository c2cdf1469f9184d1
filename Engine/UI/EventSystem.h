#pragma once
// Turns the pointer stream into events on scene objects. A press finds the topmost
// raycast target under the pointer: the user interface first (canvases in reverse
// drawing order, graphics in reverse hierarchy order, canvas groups that do not
// block raycasts let hits through), then world colliders through the main camera.
// Events bubble to the nearest ancestor with a handler. A click reaches the object
// that took the press only when the pointer is released over the same handler and
// no drag began. Create it after the Application (it installs Input if needed).
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

class SceneObject;

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    [[nodiscard]] static EventSystem* Current();

    // The object a press at this window point would hit, or null.
    [[nodiscard]] SceneObject* RaycastObject(Vector2 windowPoint) const;
    [[nodiscard]] static SceneObject* RaycastUi(Vector2 windowPoint);
    [[nodiscard]] static SceneObject* RaycastWorld(Vector2 windowPoint);

    // The focused object (an input field being edited, an open drop-down).
    [[nodiscard]] SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);

    // Handles one pointer event now (Input delivers them in EarlyUpdate).
    void Handle(const PointerEvent& event);

private:
    Disposable subscription_;
    Ref<SceneObject> press_;
    Ref<SceneObject> click_;
    Ref<SceneObject> drag_;
    Ref<SceneObject> selected_;
    bool dragging_ = false;
};

} // namespace Engine
