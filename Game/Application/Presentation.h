#pragma once
// What the player sees and hears: the window (or the headless renderer), the scene
// renderer, the pointer and key input with its event system, and the sound device.
// Start it right after creating the Engine::Application (a new run clears the frame
// loop's systems) and keep it until the run ends.
//
// Windowed: an SDL window "Hollowpine Tables" with the koala icon (resizable, sized
// from the display, F11 switches fullscreen),
// SDL's events pumped into the input every frame, the window's close button quits the
// application, and the sound device opened (without one the game runs silent).
// Headless: no window and no sound; with a screenshot folder the frames are drawn into a
// software surface so that SaveScreenshot can write them.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Render/SdlWindowRenderer.h"

namespace Engine {
class IRenderer;
class SceneRenderer;
class EventSystem;
class HeadlessRenderer;
class SdlVideoSubsystem;
} // namespace Engine

namespace Hollowpine::Game {

// The window's icon: the picture of the generated content and the size it is drawn at.
inline constexpr const char* WindowIconPicture = "Art/window_icon.svg";
inline constexpr int WindowIconPixels = 128;

// The frames a second while the window waits for its first frame (see Presentation::Open).
inline constexpr int StartUpFrameRate = 500;

struct PresentationOptions {
    bool headless = false;
    bool fullscreen = false;
    std::string screenshotDir;  // empty: no screenshots (headless runs then keep no pixels)
    // The headless surface's size in pixels; the window's is chosen from the display.
    int width = 1280;
    int height = 720;
    // How the window draws: chosen for the machine (software where GL would draw in
    // software anyway), or as asked for.
    Engine::RendererChoice renderer = Engine::RendererChoice::Automatic;
};

// The renderer choice for a --renderer value ("software", "accelerated"; empty: automatic).
[[nodiscard]] Engine::RendererChoice RendererChoiceFor(const std::string& value);

class Presentation {
public:
    // The presentation of this run, or null with the reason in error. Without a display
    // the reason is "No display was found. To run without a window, use --headless."
    static std::unique_ptr<Presentation> Start(const PresentationOptions& options, std::string& error);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // The presentation of the run, or null.
    [[nodiscard]] static Presentation* Current();

    // Draws the current frame and writes it to <screenshotDir>/<name>.png. The name may
    // not leave the folder (no separators, no "..", no empty name); false (and a warning)
    // when there is no folder, no pixels or the file cannot be written.
    bool SaveScreenshot(const std::string& name);

    [[nodiscard]] bool IsHeadless() const { return options_.headless; }
    [[nodiscard]] bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // Brings the window to the front (restored when minimised); nothing when headless.
    void RaiseWindow();

    // Runs the work once the window shows its first frame, right after that frame is on
    // the screen (at once when it is there already, and when headless): for what the
    // first screen does not need, so that it does not hold the window back.
    void WhenFirstFrameShown(std::function<void()> work);

    [[nodiscard]] Engine::IRenderer& Renderer() const;
    [[nodiscard]] Engine::SceneRenderer& Scenes() const { return *scenes_; }
    [[nodiscard]] Engine::EventSystem& Events() const { return *events_; }

private:
    struct Subscriptions;
    explicit Presentation(PresentationOptions options);
    bool Open(std::string& error);

    PresentationOptions options_;
    // Held from the display check to the end, so that the window is made on the driver
    // that was checked (a fresh start of SDL's video could fall back to one without a
    // screen).
    std::unique_ptr<Engine::SdlVideoSubsystem> video_;
    std::unique_ptr<Engine::SdlWindowRenderer> window_;
    std::unique_ptr<Engine::HeadlessRenderer> headless_;
    std::unique_ptr<Engine::SceneRenderer> scenes_;
    std::unique_ptr<Engine::EventSystem> events_;
    std::unique_ptr<Subscriptions> subscriptions_;
};

// Whether a screenshot name stays inside its folder.
[[nodiscard]] bool IsSafeScreenshotName(const std::string& name);

} // namespace Hollowpine::Game
