/*
 * Drains SDL's event queue once per Poll and translates what the game uses into raw input events,
 * leaving the press, drag and click logic to Input. Mouse, touch and resize values are all brought
 * to output pixels, so later stages work in one unit. Translate reports through its result whether
 * an event is of interest, and Poll appends only those.
 */
#include "Engine/Input/SdlInputSource.h"

#include "Engine/Input/Input.h"

#include <SDL.h>

namespace Engine {
namespace {

// Maps key codes, which follow the keyboard layout, not physical key positions. Unlisted keys
// become Other and still produce a key event; typed characters come separately as text.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape; // Android's back button arrives as this
    case SDLK_F11: return Key::F11;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_PAUSE:
    case SDLK_p: return Key::Pause;
    default: return Key::Other;
    }
}

// Mouse positions come in window points; drawing (and so hits) is in output pixels,
// which differ on high-density displays.
Vector2 PointsToPixels(Uint32 windowId, int x, int y) {
    // Scales each axis by pixels over points: in a 1280 x 720 point window with 2560 x 1440
    // pixels, (640, 360) becomes (1280, 720). An unknown window or an empty size returns the point
    // unscaled, which also prevents a division by zero.
    Vector2 p{static_cast<float>(x), static_cast<float>(y)};
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return p;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return p;
    return {p.x * static_cast<float>(pw) / static_cast<float>(w), p.y * static_cast<float>(ph) / static_cast<float>(h)};
}

} // namespace

bool SdlInputSource::Translate(const SDL_Event& event, Vector2 window, InputEvent& out) {
    // Poll reuses one object for all events, so it is cleared here; otherwise text or a key from
    // an earlier event would remain.
    out = {};
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also send touches as mouse events marked with this id. They are skipped because
        // the finger events below already cover them, and one touch would otherwise arrive twice
        // under two ids.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
        out.pointerId = -1;
        out.position = PointsToPixels(event.button.windowID, event.button.x, event.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.kind = InputEventKind::PointerMove;
        out.pointerId = -1;
        out.position = PointsToPixels(event.motion.windowID, event.motion.x, event.motion.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        out.kind = event.type == SDL_FINGERDOWN ? InputEventKind::PointerDown
                   : event.type == SDL_FINGERUP ? InputEventKind::PointerUp
                                                : InputEventKind::PointerMove;
        // Masking to 31 bits keeps the id non-negative after the cast, so a finger can never share
        // the mouse's -1.
        out.pointerId = static_cast<int>(event.tfinger.fingerId & 0x7FFFFFFF);
        // SDL gives finger positions as fractions of the window, hence the multiplication: (0.5,
        // 0.25) in 1920 x 1080 is (960, 270). The window argument must therefore be in output
        // pixels.
        out.position = {event.tfinger.x * window.x, event.tfinger.y * window.y};
        return true;
    case SDL_KEYDOWN:
        out.kind = InputEventKind::KeyDown;
        out.key = KeyOf(event.key.keysym.sym);
        return true;
    case SDL_TEXTINPUT:
        out.kind = InputEventKind::Text;
        out.text = event.text.text;
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.kind = InputEventKind::FocusChanged;
            out.on = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            out.kind = InputEventKind::PauseChanged;
            out.on = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            return true;
        default:
            break;
        }
        // SDL raises this event for size changes made by the user and by the program alike, so
        // SDL_WINDOWEVENT_RESIZED needs no case of its own.
        if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
        out.kind = InputEventKind::WindowResized;
        out.position = PointsToPixels(event.window.windowID, event.window.data1, event.window.data2);
        return true;
    case SDL_QUIT:
        out.kind = InputEventKind::Quit;
        return true;
    default:
        return false;
    }
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    // Without the video subsystem there is no window input to read, so the queue is left
    // untouched.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Event event;
    InputEvent translated;
    // Polling removes each event from the queue, including those Translate rejects, so no other
    // reader will see them afterwards.
    while (SDL_PollEvent(&event) != 0)
        if (Translate(event, Input::ScreenSize(), translated)) out.push_back(translated);
}

} // namespace Engine
