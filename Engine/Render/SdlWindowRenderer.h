#pragma once
// The game's window and its renderer: hardware accelerated with vsync when the machine
// allows it, SDL's software renderer otherwise.
#include <string>

#include "Engine/Render/SdlLibraries.h"
#include "Engine/Render/SdlRendererBase.h"

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    std::string title = "Hollowpine Tables";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class SdlWindowRenderer final : public SdlRendererBase {
public:
    // Throws Engine::InvalidOperationException when no window or renderer can be made.
    explicit SdlWindowRenderer(WindowOptions options = {});
    ~SdlWindowRenderer() override;

    [[nodiscard]] SDL_Window* Window() const { return window_; }
    [[nodiscard]] bool IsAccelerated() const { return accelerated_; }
    [[nodiscard]] bool IsFullscreen() const;
    // Desktop-sized fullscreen, so switching does not change the display mode.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

private:
    SdlVideoSubsystem video_;
    SDL_Window* window_ = nullptr;
    bool accelerated_ = false;
};

} // namespace Engine
