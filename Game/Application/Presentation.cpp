#include "Game/Application/Presentation.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/SdlIdleWait.h"
#include "Engine/Render/SdlLibraries.h"
#include "Engine/Render/SdlWindowRenderer.h"
#include "Engine/Render/SvgRasterizer.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/SceneRenderer.h"
#include "Multiplication/Localization/FontsRegistry.h"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace Hollowpine::Game {
namespace {

// Used for three failures in Open: no video subsystem, a driver without a screen, and a window
// that could not be made.
constexpr const char* NoDisplayMessage = "No display was found. To run without a window, use --headless.";

// Not an owner: the caller of Start owns the object, and the destructor resets this pointer.
Presentation* current = nullptr;

// The frame rate when the display does not tell its own.
constexpr int UsualFrameRate = 60;

// Whether SDL's video driver shows windows on a screen. The drivers without one count
// only when asked for by name (the tests run windowed code on the dummy driver).
bool HasDisplay() {
    // SDL may settle on a screenless driver by itself when no other works, so a started video
    // subsystem does not prove there is a screen. The request is searched as a substring because
    // SDL_VIDEODRIVER may be a list: with "x11,dummy" and the driver "dummy" in use, the result is
    // true.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return requested && std::string(requested).find(name) != std::string::npos;
}

// The koala head of the desktop entry on the window too, drawn like every other picture.
void ShowWindowIcon(Engine::SdlWindowRenderer& window) {
    const std::string path = (std::filesystem::path(Engine::ContentFolders::Generated()) / WindowIconPicture).string();
    std::string error;
    const auto icon = Engine::SvgRasterizer::Rasterize(path, WindowIconPixels, WindowIconPixels, &error);
    if (!icon || !window.SetIcon(*icon))
        Engine::Log::Warning("[Presentation]: the window has no icon: " + (icon ? std::string("refused") : error));
}

} // namespace

// Disposes its subscriptions in the order they were added. Two of them are input callbacks, and
// one of those holds a raw pointer to the Presentation.
struct Presentation::Subscriptions {
    std::vector<Engine::Disposable> items;
    ~Subscriptions() {
        for (auto& item : items) item.Dispose();
    }
};

// The comparison is exact and case-sensitive. An unknown value is not reported: "Software" gives
// Automatic, just as an empty string does.
Engine::RendererChoice RendererChoiceFor(const std::string& value) {
    if (value == "software") return Engine::RendererChoice::Software;
    if (value == "accelerated") return Engine::RendererChoice::Accelerated;
    return Engine::RendererChoice::Automatic;
}

// Both slash kinds are refused on every platform, and ".." is refused anywhere in the name, so
// "a..b" fails too.
bool IsSafeScreenshotName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would read as -61, fall below
    // 0x20 and wrongly reject an accented name.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

Presentation::Presentation(PresentationOptions options)
    : options_(std::move(options)), subscriptions_(std::make_unique<Subscriptions>()) {}

Presentation::~Presentation() {
    subscriptions_.reset();
    events_.reset();
    scenes_.reset();
    if (!options_.headless) Engine::AudioDevice::Close();
    if (auto* app = Engine::Application::Current(); app && window_) app->SetIdleWait(nullptr);
    window_.reset();
    video_.reset();
    headless_.reset();
    if (current == this) current = nullptr;
}

Presentation* Presentation::Current() { return current; }

// The object becomes current only once Open has succeeded. After a failure the half-opened one is
// destroyed on return, and the caller gets null with the reason in error.
std::unique_ptr<Presentation> Presentation::Start(const PresentationOptions& options, std::string& error) {
    error.clear();
    std::unique_ptr<Presentation> presentation(new Presentation(options));
    if (!presentation->Open(error)) return nullptr;
    current = presentation.get();
    return presentation;
}

bool Presentation::Open(std::string& error) {
    if (options_.headless) {
        Engine::HeadlessOptions headless;
        headless.width = options_.width;
        headless.height = options_.height;
        headless.softwareSurface = !options_.screenshotDir.empty();
        try {
            headless_ = std::make_unique<Engine::HeadlessRenderer>(headless);
        } catch (const std::exception& failure) {
            error = failure.what();
            return false;
        }
        Engine::AudioDevice::Use(nullptr);
        Engine::Input::Install();
    } else {
        // A failing video subsystem means there is no display to open a window on; so does
        // SDL's fallback to a driver without a screen, unless that driver was asked for.
        try {
            video_ = std::make_unique<Engine::SdlVideoSubsystem>();
            if (!HasDisplay()) {
                Engine::Log::Warning(std::string("[Presentation]: only the '") + SDL_GetCurrentVideoDriver() +
                                     "' video driver is available");
                error = NoDisplayMessage;
                return false;
            }
        } catch (const std::exception& failure) {
            Engine::Log::Warning(std::string("[Presentation]: ") + failure.what());
            error = NoDisplayMessage;
            return false;
        }
        Engine::WindowOptions window;
        window.fullscreen = options_.fullscreen;
        window.renderer = options_.renderer;
        try {
            window_ = std::make_unique<Engine::SdlWindowRenderer>(window);
        } catch (const std::exception& failure) {
            Engine::Log::Warning(std::string("[Presentation]: ") + failure.what());
            const std::string what = failure.what();
            error = what.rfind("Window could not", 0) == 0 ? std::string(NoDisplayMessage) : what;
            return false;
        }
        ShowWindowIcon(*window_);
        if (auto* app = Engine::Application::Current()) {
            // Frames at the display's rate: vsync holds them where it works, and where it
            // does not, the application spaces them to that rate itself.
            SDL_DisplayMode mode{};
            const int displayRate = SDL_GetWindowDisplayMode(window_->Window(), &mode) == 0 && mode.refresh_rate > 0
                                        ? mode.refresh_rate
                                        : UsualFrameRate;
            // Until the window shows, the frames only load the first screen and draw
            // nothing: held to the display's rate, each step of that loading would keep
            // the window back a display period. They follow one another closely instead,
            // a short pause apart, so that a load waiting for the rasterizer does not keep
            // a core busy.
            app->SetTargetFrameRate(StartUpFrameRate);
            window_->WhenShown([displayRate, accelerated = window_->IsAccelerated()] {
                auto* running = Engine::Application::Current();
                if (!running) return;
                running->SetTargetFrameRate(displayRate);
                if (accelerated) running->SetPacedExternally(true);
            });
            // A still screen sleeps on the window's events instead of running frames.
            app->SetIdleWait(std::make_unique<Engine::SdlIdleWait>(window_->Window()));
        }
        Engine::AudioDevice::Open();
        Engine::InputOptions input;
        input.pollSdlEvents = true;
        Engine::Input::Install(input);
        subscriptions_->items.push_back(Engine::Input::QuitRequested().Subscribe([](const Engine::Unit&) {
            if (auto* app = Engine::Application::Current()) app->Quit(0);
        }));
        subscriptions_->items.push_back(
            Engine::Input::FullscreenToggleRequested().Subscribe([this](const Engine::Unit&) { ToggleFullscreen(); }));
    }
    subscriptions_->items.push_back(Engine::AudioDevice::AddToPlayerLoop());
    Engine::SceneRendererOptions drawing;
    drawing.fonts = Multiplication::Localization::FontsRegistry::Load();
    scenes_ = std::make_unique<Engine::SceneRenderer>(Renderer(), std::move(drawing));
    events_ = std::make_unique<Engine::EventSystem>();
    return true;
}

// Valid after a successful Open, which sets exactly one of the two pointers.
Engine::IRenderer& Presentation::Renderer() const {
    if (window_) return *window_;
    return *headless_;
}

void Presentation::WhenFirstFrameShown(std::function<void()> work) {
    if (!work) return;
    if (!window_) {
        work();
        return;
    }
    window_->WhenShown(std::move(work));
}

bool Presentation::IsFullscreen() const { return window_ && window_->IsFullscreen(); }

// Does nothing in a headless run. IsFullscreen reports false there, so a toggle has no effect
// either.
void Presentation::SetFullscreen(bool fullscreen) {
    if (window_) window_->SetFullscreen(fullscreen);
}

void Presentation::RaiseWindow() {
    if (!window_ || !window_->Window()) return;
    SDL_RestoreWindow(window_->Window());
    SDL_RaiseWindow(window_->Window());
}

bool Presentation::SaveScreenshot(const std::string& name) {
    if (options_.screenshotDir.empty()) {
        Engine::Log::Warning("[Presentation]: no screenshot folder was given; '" + name + "' is not saved");
        return false;
    }
    if (!IsSafeScreenshotName(name)) {
        Engine::Log::Warning("[Presentation]: '" + name + "' is not a usable screenshot name");
        return false;
    }
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code failure;
    std::filesystem::create_directories(options_.screenshotDir, failure);
    if (failure) {
        Engine::Log::Warning("[Presentation]: the screenshot folder '" + options_.screenshotDir +
                             "' could not be made: " + failure.message());
        return false;
    }
    // Draws anew, so that the picture shows the state at this call and not that of an earlier
    // frame.
    scenes_->RenderFrame();
    // The extension is added to whatever name was given: "menu" becomes menu.png, and "menu.png"
    // becomes menu.png.png.
    const std::string path = (std::filesystem::path(options_.screenshotDir) / (name + ".png")).string();
    if (!scenes_->SaveFramePng(path)) {
        Engine::Log::Warning("[Presentation]: the screenshot '" + path + "' could not be written");
        return false;
    }
    Engine::Log::Information("[Presentation]: screenshot saved to '" + path + "'");
    return true;
}

} // namespace Hollowpine::Game
