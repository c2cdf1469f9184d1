#pragma once
// The game's window and its renderer. With a real GPU it draws through SDL's hardware
// accelerated renderer with vsync. Where GL would draw in software anyway (no GPU, or
// Mesa's llvmpipe and kin, see GlProbe) it draws with the engine's own software path
// straight into the plain window surface (X11 shared memory, Wayland buffers), which
// costs a fraction of software GL. Either can be asked for; the choice is logged once.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Render/Image.h"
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
    // The windowed size in screen coordinates; 0 chooses it from the display (see
    // WindowSizeForDisplay).
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Automatic;
    // The window appears with its first present (a frame with content), not as an empty
    // window before it; a start that presents nothing shows it after ShowAnywayAfter.
    bool hiddenUntilFirstPresent = true;
};

// The first window's size for a display whose usable area is `usable` (screen
// coordinates) at `scale` times the usual 96 dots per inch: two thirds of the area in the
// canvas's 16 : 9 (1280 x 720 on a 1920 x 1080 screen, 2560 x 1440 on a 3840 x 2160 one),
// never smaller than 1280 x 720 times the scale where the display has room for it, and
// never larger than the area.
[[nodiscard]] Size WindowSizeForDisplay(Size usable, float scale);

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
    // Desktop-sized fullscreen, so switching does not change the display mode. The window
    // itself is moved over the whole display as well, so that it fills the screen also
    // where no window manager acts on the fullscreen request; leaving fullscreen gives
    // back the windowed size and place.
    void SetFullscreen(bool fullscreen);
    // The picture the window system shows for the window (title bar, task switcher);
    // false when the image is empty or the window system refuses it.
    bool SetIcon(const RgbaImage& icon);
    // The window's size while not fullscreen.
    [[nodiscard]] Size WindowedSize() const { return windowedSize_; }
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // Whether the window is on the screen (always, unless hiddenUntilFirstPresent holds
    // it back until its first frame).
    [[nodiscard]] bool IsShown() const { return !hidden_; }
    // Runs once the window is shown: after the present of its first frame (or when it is
    // shown anyway), or at once when it is shown already.
    void WhenShown(std::function<void()> work);

protected:
    void Present() override;

private:
    static int WatchEvents(void* self, SDL_Event* event);
    bool AttachSoftware(std::string& failure);
    bool AttachAccelerated(bool vsync, std::string& failure);
    void CoverDisplay();
    void Show();
    void RunShownWork();

    SdlVideoSubsystem video_;
    SDL_Window* window_ = nullptr;
    bool accelerated_ = false;
    bool vsync_ = false;
    std::string path_;
    Size windowedSize_{};
    int windowedX_ = 0;
    int windowedY_ = 0;
    std::atomic<bool> exposed_{false};
    std::chrono::nanoseconds displayPeriod_{0};  // 0 when the display's rate is unknown
    std::chrono::steady_clock::time_point lastPresent_{};
    bool hidden_ = false;
    std::optional<Rect> presentArea_;
    SDL_Rect lastPresentArea_{0, 0, 0, 0};
    std::chrono::steady_clock::time_point created_{};
    std::vector<std::function<void()>> shownWork_;

public:
    static constexpr std::chrono::milliseconds ShowAnywayAfter{1500};
};

} // namespace Engine
