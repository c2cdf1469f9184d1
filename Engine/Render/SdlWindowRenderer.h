#pragma once
// The game's window and its renderer. With a real GPU it draws through SDL's hardware
// accelerated renderer with vsync. Where GL would draw in software anyway (no GPU, or
// Mesa's llvmpipe and kin, see GlProbe) it draws with the engine's own software path
// straight into the plain window surface (X11 shared memory, Wayland buffers), which
// costs a fraction of software GL. Either can be asked for; the choice is logged once.
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "Engine/Render/SdlLibraries.h"
#include "Engine/Render/SdlRendererBase.h"

#include <SDL_rect.h>

struct SDL_Window;
union SDL_Event;

namespace Engine {

enum class RendererChoice {
    Automatic,    // accelerated with a GPU that draws in hardware, software otherwise
    Software,     // the engine's software drawing onto the window surface
    Accelerated,  // SDL's accelerated renderer, whatever draws it
};

struct WindowOptions {
    std::string title = "Hollowpine Tables";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Automatic;
    // The window appears with its first present (a frame with content), not as an empty
    // window before it; a start that presents nothing shows it after ShowAnywayAfter.
    bool hiddenUntilFirstPresent = true;
};

class SdlWindowRenderer final : public SdlRendererBase {
public:
    // Throws Engine::InvalidOperationException when no window or renderer can be made.
    explicit SdlWindowRenderer(WindowOptions options = {});
    ~SdlWindowRenderer() override;

    void BeginFrame() override;
    void EndFrame() override;
    void SkipFrame() override;
    [[nodiscard]] bool TakeExposed() override;
    [[nodiscard]] bool PresentsPartially() const override { return !accelerated_; }
    [[nodiscard]] bool IsWindow() const override { return true; }
    void SetPresentArea(std::optional<Rect> area) override { presentArea_ = area; }
    // The window pixels the last present showed: all of the window, or the area set.
    [[nodiscard]] const SDL_Rect& LastPresentArea() const { return lastPresentArea_; }

    [[nodiscard]] SDL_Window* Window() const { return window_; }
    [[nodiscard]] bool IsAccelerated() const { return accelerated_; }
    // How it draws: "software" or the accelerated renderer's name, and why.
    [[nodiscard]] const std::string& DrawingPath() const { return path_; }
    [[nodiscard]] bool IsFullscreen() const;
    // Desktop-sized fullscreen, so switching does not change the display mode.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

protected:
    void Present() override;

private:
    static int WatchEvents(void* self, SDL_Event* event);
    bool AttachSoftware(std::string& failure);
    bool AttachAccelerated(bool vsync, std::string& failure);
    void Show();

    SdlVideoSubsystem video_;
    SDL_Window* window_ = nullptr;
    bool accelerated_ = false;
    bool vsync_ = false;
    std::string path_;
    std::atomic<bool> exposed_{false};
    std::chrono::nanoseconds displayPeriod_{0};  // 0 when the display's rate is unknown
    std::chrono::steady_clock::time_point lastPresent_{};
    bool hidden_ = false;
    std::optional<Rect> presentArea_;
    SDL_Rect lastPresentArea_{0, 0, 0, 0};
    std::chrono::steady_clock::time_point created_{};

public:
    static constexpr std::chrono::milliseconds ShowAnywayAfter{1500};
};

} // namespace Engine
