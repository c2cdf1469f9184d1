/*
 * Turns raw input into one pointer stream plus key, text, window and quit streams, all kept in a
 * single replaceable state object. Install hooks ProcessEvents into the frame loop; each call
 * polls the sources, appends the queued injected events and passes the batch in order to Handle.
 * Handle updates the state first and then notifies subscribers synchronously, so a handler that
 * queries Input sees the values belonging to the event it receives. Reset swaps in a fresh state,
 * after which Install and the subscriptions have to be made again.
 */
#include "Engine/Input/Input.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Input/SdlInputSource.h"
#include "Engine/Reactive/Subject.h"

#include <algorithm>
#include <set>

namespace Engine {
namespace {

struct InputState {
    InputOptions options;
    bool installed = false;
    Disposable system;
    std::vector<std::shared_ptr<IInputEventSource>> sources;
    std::vector<InputEvent> queued;
    Vector2 screen{1920.0f, 1080.0f};

    // The one pointer.
    bool pressed = false;
    // Set by the accepted press, or by the latest move while nothing is pressed. During a press,
    // moves and releases with another id are dropped.
    int activePointer = 0;
    bool dragging = false;
    Vector2 pressPosition{};
    // Last pointer position, from which the next delta is measured. It starts at the origin, so a
    // first move to (300, 200) reports a delta of (300, 200).
    Vector2 position{};

    // Holds keys until the next ProcessEvents call, so a repeated key-down within one batch still
    // counts once here, while the keys stream reports each of them.
    std::set<Key> keysThisFrame;

    Subject<PointerEvent> pointer;
    Subject<Unit> back;
    Subject<Unit> fullscreen;
    Subject<Unit> quit;
    Subject<bool> focus;
    Subject<bool> pause;
    Subject<Key> keys;
    Subject<std::string> text;
};

// Held through a pointer so that Reset can replace the whole state in one step. Take the reference
// from State() anew after a Reset.
std::unique_ptr<InputState>& StatePtr() {
    static std::unique_ptr<InputState> state = std::make_unique<InputState>();
    return state;
}
InputState& State() { return *StatePtr(); }

// Fills the event from the current state, so callers must update pressed, pressPosition and
// activePointer beforehand. The canvas position uses the screen size at this moment: with a 1920 x
// 1080 window, (960, 540) becomes (0, 0).
void Emit(PointerEventType type, Vector2 position, Vector2 delta) {
    auto& s = State();
    PointerEvent event;
    event.type = type;
    event.pointerId = s.activePointer;
    event.position = position;
    event.canvasPosition = Input::Mapping().WindowToCanvas(position);
    event.pressPosition = s.pressPosition;
    event.delta = delta;
    event.isPressed = s.pressed;
    s.pointer.OnNext(event);
}

void Handle(const InputEvent& event) {
    auto& s = State();
    switch (event.kind) {
    case InputEventKind::PointerDown:
        if (s.pressed) return; // a second finger while one is down
        s.pressed = true;
        s.dragging = false;
        s.activePointer = event.pointerId;
        s.pressPosition = s.position = event.position;
        Emit(PointerEventType::Down, event.position, {});
        return;
    case InputEventKind::PointerMove: {
        if (s.pressed && event.pointerId != s.activePointer) return;
        const Vector2 delta = event.position - s.position;
        s.position = event.position;
        if (!s.pressed) {
            s.activePointer = event.pointerId;
            Emit(PointerEventType::Move, event.position, delta);
            return;
        }
        // Distance is measured straight from the press point, not along the path: with a threshold
        // of 10, moving 6 pixels right and back again never starts a drag. Once started, a drag
        // lasts until release even if the pointer returns. The starting move emits DragBegin and
        // then Drag with the same delta, so code summing deltas should count only one of them.
        if (!s.dragging && Vector2::Distance(event.position, s.pressPosition) >= s.options.dragThreshold) {
            s.dragging = true;
            Emit(PointerEventType::DragBegin, event.position, delta);
        }
        Emit(s.dragging ? PointerEventType::Drag : PointerEventType::Move, event.position, delta);
        return;
    }
    case InputEventKind::PointerUp: {
        if (!s.pressed || event.pointerId != s.activePointer) return;
        // A release away from the last known position is first played as a move, so the distance
        // still counts. Down at (0, 0) and up at (50, 0) with no move between gives Down,
        // DragBegin, Drag, Up, DragEnd rather than a click.
        if (event.position != s.position) Handle(InputEvent{InputEventKind::PointerMove, event.pointerId, event.position, {}, {}});
        if (!s.pressed) return; // a subscriber reset the input
        const bool wasDragging = s.dragging;
        // Cleared before emitting, so Up and the DragEnd or Click after it carry isPressed false.
        // The drag flag is saved above because it decides which of the two follows.
        s.pressed = false;
        s.dragging = false;
        Emit(PointerEventType::Up, event.position, {});
        if (wasDragging) Emit(PointerEventType::DragEnd, event.position, {});
        else Emit(PointerEventType::Click, event.position, {});
        return;
    }
    case InputEventKind::KeyDown:
        // Recorded before the notification, so GetKeyDown is already true inside a key handler.
        // Escape and F11 reach the general key stream first, then their own.
        s.keysThisFrame.insert(event.key);
        s.keys.OnNext(event.key);
        if (event.key == Key::Escape) s.back.OnNext();
        if (event.key == Key::F11) s.fullscreen.OnNext();
        return;
    case InputEventKind::Text:
        s.text.OnNext(event.text);
        return;
    case InputEventKind::WindowResized:
        s.screen = event.position;
        return;
    case InputEventKind::Quit:
        s.quit.OnNext();
        return;
    case InputEventKind::FocusChanged:
        s.focus.OnNext(event.on);
        return;
    case InputEventKind::PauseChanged:
        s.pause.OnNext(event.on);
        return;
    }
}

} // namespace

void Input::Install(InputOptions options) {
    // The static initializer runs once per process, so repeated installs add a single teardown
    // hook.
    static const bool hookAdded = [] {
        Application::AddTeardownHook([] { Input::Reset(); });
        return true;
    }();
    (void)hookAdded;
    auto& s = State();
    s.options = options;
    // Options are replaced on each call, but a second SDL source is not added: two would compete
    // for the same event queue.
    if (options.pollSdlEvents && std::none_of(s.sources.begin(), s.sources.end(), [](const auto& source) {
            return dynamic_cast<SdlInputSource*>(source.get()) != nullptr;
        }))
        s.sources.push_back(std::make_shared<SdlInputSource>());
    if (s.installed) return;
    s.installed = true;
    // Before everything else of the phase, so that handlers see this frame's input.
    s.system = PlayerLoop::AddSystem(PlayerLoopTiming::EarlyUpdate, [] { Input::ProcessEvents(); }, -1000);
}

bool Input::IsInstalled() { return State().installed; }

void Input::Reset() {
    // The new state is in place before the old system is disposed and the old subjects are
    // destroyed, so State() stays usable during that cleanup.
    auto old = std::move(StatePtr());
    StatePtr() = std::make_unique<InputState>();
    old->system.Dispose();
}

void Input::AddSource(std::shared_ptr<IInputEventSource> source) {
    if (source) State().sources.push_back(std::move(source));
}

void Input::Enqueue(InputEvent event) { State().queued.push_back(std::move(event)); }

void Input::InjectPointerDown(Vector2 p, int id) { Enqueue({InputEventKind::PointerDown, id, p, {}, {}}); }
void Input::InjectPointerMove(Vector2 p, int id) { Enqueue({InputEventKind::PointerMove, id, p, {}, {}}); }
void Input::InjectPointerUp(Vector2 p, int id) { Enqueue({InputEventKind::PointerUp, id, p, {}, {}}); }

void Input::InjectTap(Vector2 p) {
    InjectPointerDown(p);
    InjectPointerUp(p);
}

// Moves are evenly spaced and the last lands on the target. From (0, 0) to (100, 0) in 5 steps
// they go to x = 20, 40, 60, 80 and 100; with the default threshold the first already starts the
// drag. Fewer than one step is raised to one, which also avoids dividing by zero.
void Input::InjectDrag(Vector2 from, Vector2 to, int steps) {
    InjectPointerDown(from);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) InjectPointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    InjectPointerUp(to);
}

void Input::InjectKey(Key key) { Enqueue({InputEventKind::KeyDown, 0, {}, key, {}}); }
void Input::InjectText(std::string utf8) { Enqueue({InputEventKind::Text, 0, {}, Key::Unknown, std::move(utf8)}); }

void Input::ProcessEvents() {
    State().keysThisFrame.clear();
    std::vector<InputEvent> events;
    // Iterates over a copy, so a source may add another during Poll; the new one is polled from
    // the next call on.
    for (const auto& source : std::vector(State().sources)) source->Poll(events);
    auto& queued = State().queued;
    events.insert(events.end(), std::make_move_iterator(queued.begin()), std::make_move_iterator(queued.end()));
    // Emptied before any handling, so events enqueued by a subscriber wait for the next call
    // instead of extending this batch.
    queued.clear();
    for (const InputEvent& event : events) Handle(event);
}

Observable<PointerEvent> Input::PointerEvents() { return State().pointer.AsObservable(); }
Observable<Unit> Input::BackPressed() { return State().back.AsObservable(); }
Observable<Unit> Input::FullscreenToggleRequested() { return State().fullscreen.AsObservable(); }
Observable<Unit> Input::QuitRequested() { return State().quit.AsObservable(); }
Observable<bool> Input::FocusChanged() { return State().focus.AsObservable(); }
Observable<bool> Input::PauseChanged() { return State().pause.AsObservable(); }
Observable<Key> Input::KeyDown() { return State().keys.AsObservable(); }
Observable<std::string> Input::TextInput() { return State().text.AsObservable(); }

bool Input::BackPressedThisFrame() { return GetKeyDown(Key::Escape); }
bool Input::GetKeyDown(Key key) { return State().keysThisFrame.contains(key); }
bool Input::IsPointerDown() { return State().pressed; }
Vector2 Input::PointerPosition() { return State().position; }

Vector2 Input::ScreenSize() { return State().screen; }
void Input::SetScreenSize(Vector2 size) {
    // Both sides must be positive or the old size stays: (0, 720) changes nothing.
    if (size.x > 0 && size.y > 0) State().screen = size;
}

ScreenMapping Input::Mapping() { return ScreenMapping{{1920.0f, 1080.0f}, State().screen}; }

} // namespace Engine
