#pragma once
// Reads SDL's event queue: mouse and touch (touch coordinates scaled to the window),
// keys, text input, window size changes and the quit request.
#include "Engine/Input/InputEvent.h"

union SDL_Event;

namespace Engine {

class SdlInputSource final : public IInputEventSource {
public:
    void Poll(std::vector<InputEvent>& out) override;
    // One SDL event as raw input; false for events the game does not use.
    static bool Translate(const SDL_Event& event, Vector2 windowSize, InputEvent& out);
};

} // namespace Engine
