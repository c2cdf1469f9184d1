#pragma once
// Raw input as the frame loop receives it (from SDL or injected by tests and the
// automation harness), and the pointer events made of it.
#include "Engine/Core/Math.h"

#include <string>
#include <vector>

namespace Engine {

// Pause is the keyboard's Pause key and the letter P.
enum class Key { Unknown, Escape, F11, Backspace, Delete, Enter, Left, Right, Home, End, Tab, Space, F1, F2, F3, F4, Pause, Other };

// FocusChanged and PauseChanged carry their state in `on` (the window has the focus; the
// window is minimized, so the game is paused until it is restored).
enum class InputEventKind { PointerDown, PointerMove, PointerUp, KeyDown, Text, WindowResized, Quit, FocusChanged, PauseChanged };

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    int pointerId = 0;    // -1 for the mouse, a finger id for touch
    Vector2 position{};   // window pixels (pointer events), or the new size (WindowResized)
    Key key = Key::Unknown;
    std::string text;     // UTF-8 (Text)
    bool on = false;      // FocusChanged, PauseChanged
};

// Something that produces raw input once per frame.
class IInputEventSource {
public:
    virtual ~IInputEventSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

enum class PointerEventType { Down, Up, Click, Move, DragBegin, Drag, DragEnd };

// Mouse and touch as one pointer.
struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    int pointerId = 0;
    Vector2 position{};        // window pixels, y down
    Vector2 canvasPosition{};  // units of the default 1920 x 1080 canvas: origin at its centre, y up
    Vector2 pressPosition{};   // window pixels where the pointer went down
    Vector2 delta{};           // window pixels moved since the previous event of this press
    bool isPressed = false;
};

} // namespace Engine
