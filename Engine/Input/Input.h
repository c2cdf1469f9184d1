#pragma once
// The pointer and key streams of the game. Every frame, in the EarlyUpdate phase,
// the raw events of the sources (SDL, injected ones) become pointer events (down,
// move, drag begin, drag, drag end, up, click) and key events. Mouse and touch are
// one pointer: while one finger or button is down, other fingers are ignored.
// Escape is the back key; F11 asks for fullscreen to be toggled.
// Install() after creating the Application (a new run clears the frame loop's systems).
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/ScreenMapping.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Unit.h"

#include <memory>
#include <string>

namespace Engine {

struct InputOptions {
    bool pollSdlEvents = false;   // read SDL's event queue (the real window)
    float dragThreshold = 10.0f;  // window pixels a press must move to become a drag
};

class Input {
public:
    static void Install(InputOptions options = {});
    [[nodiscard]] static bool IsInstalled();
    // Forgets every source, state and subscriber (a new run).
    static void Reset();

    static void AddSource(std::shared_ptr<IInputEventSource> source);

    // Injected events are handled in the next EarlyUpdate, like SDL's.
    static void Enqueue(InputEvent event);
    static void InjectPointerDown(Vector2 windowPoint, int pointerId = -1);
    static void InjectPointerMove(Vector2 windowPoint, int pointerId = -1);
    static void InjectPointerUp(Vector2 windowPoint, int pointerId = -1);
    // Down and up at one point: a click.
    static void InjectTap(Vector2 windowPoint);
    static void InjectTapAtCanvas(Vector2 canvasPoint) { InjectTap(Mapping().CanvasToWindow(canvasPoint)); }
    // Down at from, moves in steps, up at to (all handled in one frame).
    static void InjectDrag(Vector2 fromWindow, Vector2 toWindow, int steps = 5);
    static void InjectKey(Key key);
    static void InjectText(std::string utf8);

    // Handles the pending events now (the EarlyUpdate system calls it).
    static void ProcessEvents();

    [[nodiscard]] static Observable<PointerEvent> PointerEvents();
    [[nodiscard]] static Observable<Unit> BackPressed();
    [[nodiscard]] static Observable<Unit> FullscreenToggleRequested();
    [[nodiscard]] static Observable<Unit> QuitRequested();
    // The window gained (true) or lost (false) the focus.
    [[nodiscard]] static Observable<bool> FocusChanged();
    // The window was minimized (true) or restored (false).
    [[nodiscard]] static Observable<bool> PauseChanged();
    [[nodiscard]] static Observable<Key> KeyDown();
    [[nodiscard]] static Observable<std::string> TextInput();

    // Whether the back key went down in this frame.
    [[nodiscard]] static bool BackPressedThisFrame();
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool IsPointerDown();
    [[nodiscard]] static Vector2 PointerPosition();

    // The window (output) size in pixels; the scene renderer keeps it current.
    [[nodiscard]] static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);
    // The default canvas in the current window.
    [[nodiscard]] static ScreenMapping Mapping();
};

} // namespace Engine
