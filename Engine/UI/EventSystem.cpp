/*
 * Routes pointer events to handlers on scene objects. The constructor subscribes Handle to Input's
 * pointer stream. A Down event raycasts, walks up from the hit to find the press, click and drag
 * handlers, and stores them in press_, click_ and drag_. Drag and Up events go to those stored
 * objects without a new raycast, while Click raycasts again and compares. Click and DragEnd clear
 * the stored objects, so a gesture has to start with Down.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UiTree.h"

#include <memory>
#include <vector>

namespace Engine {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
EventSystem* current = nullptr;

template <class Handler>
bool HasHandler(const SceneObject& object) {
    // Dead or disabled components do not count, so an event bubbles past an object whose handlers
    // are all disabled.
    for (const auto& component : object.Components())
        if (component->IsAlive() && component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
    return false;
}

template <class Handler>
SceneObject* FindHandlerObject(SceneObject* start) {
    // Starts with the object itself, and a null start gives null, so the result of a missed
    // raycast can be passed in directly.
    for (SceneObject* node = start; node; node = node->Parent())
        if (node->IsAlive() && HasHandler<Handler>(*node)) return node;
    return nullptr;
}

// Calls every handler of the object; handlers may destroy things, so the list is copied.
template <class Handler, class Call>
void Execute(SceneObject* object, Call call) {
    if (!object || !object->IsAlive()) return;
    // The copied shared pointers also keep each component in memory until the loop ends.
    const std::vector<std::shared_ptr<Component>> components = object->Components();
    for (const auto& component : components) {
        // Checked again for each component, because an earlier handler may have destroyed or
        // disabled this one.
        if (!component->IsAlive() || !component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) call(*handler);
    }
}

PointerEventData MakeData(const PointerEvent& event) {
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.canvasPosition = event.canvasPosition;
    data.pressPosition = event.pressPosition;
    data.delta = event.delta;
    return data;
}

} // namespace

EventSystem::EventSystem() {
    // Input must be installed before its pointer stream is subscribed to.
    if (!Input::IsInstalled()) Input::Install();
    subscription_ = Input::PointerEvents().Subscribe([this](const PointerEvent& event) { Handle(event); });
    current = this;
}

EventSystem::~EventSystem() {
    subscription_.Dispose();
    // A system created later has replaced the pointer and stays current when an older one is
    // destroyed.
    if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() { return current; }

SceneObject* EventSystem::RaycastUi(Vector2 windowPoint) {
    Graphic* graphic = UiTree::Raycast(windowPoint, Input::ScreenSize());
    return graphic ? &graphic->GetSceneObject() : nullptr;
}

SceneObject* EventSystem::RaycastWorld(Vector2 windowPoint) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Vector2 screen = Input::ScreenSize();
    const Size size{static_cast<int>(screen.x), static_cast<int>(screen.y)};
    const Vector3 world = camera->ScreenToWorldPoint(windowPoint, size);
    Collider2D* collider = Physics2D::OverlapPoint(world.XY());
    return collider ? &collider->GetSceneObject() : nullptr;
}

SceneObject* EventSystem::RaycastObject(Vector2 windowPoint) const {
    // Any interface hit hides the world behind it, even when nothing on that object handles the
    // event.
    if (SceneObject* ui = RaycastUi(windowPoint)) return ui;
    return RaycastWorld(windowPoint);
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* previous = selected_.Get();
    if (previous == object) return;
    // Replaced before OnDeselect runs, so a handler that reads Selected() sees the new selection,
    // and clearing it again returns early.
    selected_ = object ? Ref<SceneObject>(object) : Ref<SceneObject>();
    if (previous) Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::Handle(const PointerEvent& event) {
    PointerEventData data = MakeData(event);
    switch (event.type) {
    case PointerEventType::Down: {
        SceneObject* hit = RaycastObject(event.position);
        data.pointerCurrentRaycast = hit;
        // A press outside the selected object and its children deselects it before the press is
        // delivered. This is how tapping elsewhere ends the editing of an input field.
        if (SceneObject* selected = selected_.Get(); selected && !(hit && (hit == selected || hit->IsChildOf(*selected))))
            SetSelected(nullptr);
        SceneObject* down = FindHandlerObject<IPointerDownHandler>(hit);
        SceneObject* click = FindHandlerObject<IPointerClickHandler>(hit);
        SceneObject* drag = FindHandlerObject<IBeginDragHandler>(hit);
        if (!drag) drag = FindHandlerObject<IDragHandler>(hit);
        // Without a down handler the click handler becomes the pressed object, so pointerPress is
        // still filled in for later events.
        press_ = down ? Ref<SceneObject>(down) : Ref<SceneObject>(click);
        click_ = click;
        drag_ = drag;
        dragging_ = false;
        data.pointerPress = press_;
        if (down) Execute<IPointerDownHandler>(down, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
        return;
    }
    case PointerEventType::DragBegin:
        dragging_ = true;
        data.dragging = true;
        data.pointerPress = press_;
        data.pointerDrag = drag_;
        // The handler may have been destroyed since the press; Get() is then null and Execute does
        // nothing.
        Execute<IBeginDragHandler>(drag_.Get(), [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        return;
    case PointerEventType::Drag:
        data.dragging = true;
        data.pointerPress = press_;
        data.pointerDrag = drag_;
        Execute<IDragHandler>(drag_.Get(), [&data](IDragHandler& h) { h.OnDrag(data); });
        return;
    // The stored objects are kept here because Click and DragEnd still read them.
    case PointerEventType::Up:
        data.pointerPress = press_;
        data.pointerDrag = drag_;
        data.dragging = dragging_;
        Execute<IPointerUpHandler>(press_.Get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        return;
    case PointerEventType::Click: {
        SceneObject* hit = RaycastObject(event.position);
        data.pointerCurrentRaycast = hit;
        data.pointerPress = press_;
        SceneObject* click = FindHandlerObject<IPointerClickHandler>(hit);
        // Handlers are compared, not the raw hits: pressing a button's label and releasing on its
        // icon is a click when both bubble to the same button.
        if (click && click_.Get() == click)
            Execute<IPointerClickHandler>(click, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
        press_.Reset();
        click_.Reset();
        drag_.Reset();
        return;
    }
    case PointerEventType::DragEnd:
        data.pointerPress = press_;
        data.pointerDrag = drag_;
        Execute<IEndDragHandler>(drag_.Get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
        dragging_ = false;
        press_.Reset();
        click_.Reset();
        drag_.Reset();
        return;
    case PointerEventType::Move:
        return;
    }
}

} // namespace Engine
