#include "Engine/Render/SdlWindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/GlProbe.h"

namespace Engine {
namespace {

// Which way to draw, and why (for the one line of the log).
struct PathChoice {
    bool software = false;
    std::string reason;
};

// The first test that matches decides, so an explicit request skips all probing, and GL is asked
// for its renderer only when a GPU device was found and the video driver has a screen.
PathChoice Choose(RendererChoice choice) {
    if (choice == RendererChoice::Software) return {true, "asked for"};
    if (choice == RendererChoice::Accelerated) return {false, "asked for"};
    if (!GlProbe::HasGpuDevice()) return {true, "no GPU device, GL would draw in software"};
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // Drivers without a screen have no GL worth asking about.
    if (name == "dummy" || name == "offscreen") return {true, "the '" + name + "' video driver"};
    if (const auto gl = GlProbe::AskRenderer()) {
        if (GlProbe::IsSoftwareRenderer(*gl)) return {true, "the GL renderer is " + *gl + ", which draws in software"};
        return {false, "the GL renderer is " + *gl};
    }
    // GL gave no answer although a GPU device exists, so acceleration is still tried; the
    // constructor draws in software if that fails.
    return {false, "the GL renderer could not be asked"};
}

// The usable area of the display the window opens on (the first one) and its scale.
Size UsableArea(float& scale) {
    scale = 1.0f;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        if (SDL_GetDisplayBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {1280, 720};
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) scale = std::clamp(dpi / 96.0f, 1.0f, 4.0f);
    return {usable.w, usable.h};
}

} // namespace

Size WindowSizeForDisplay(Size usable, float scale) {
    if (usable.width <= 0 || usable.height <= 0) return {1280, 720};
    // 16 : 9 inside the area, then two thirds of it.
    double width = std::min<double>(usable.width, usable.height * 16.0 / 9.0);
    width = width * 2.0 / 3.0;
    // Large enough to read where the display allows it.
    const double smallest = 1280.0 * std::max(scale, 1.0f);
    width = std::max(width, smallest);
    width = std::min({width, static_cast<double>(usable.width), usable.height * 16.0 / 9.0});
    const int w = std::max(1, static_cast<int>(width));
    const int h = std::max(1, static_cast<int>(width * 9.0 / 16.0));
    return {w, h};
}

SdlWindowRenderer::SdlWindowRenderer(WindowOptions options) {
    if (options.width <= 0 || options.height <= 0) {
        float scale = 1.0f;
        const Size area = UsableArea(scale);
        const Size chosen = WindowSizeForDisplay(area, scale);
        options.width = chosen.width;
        options.height = chosen.height;
    }
    windowedSize_ = {std::max(options.width, 1), std::max(options.height, 1)};
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hiddenUntilFirstPresent) flags |= SDL_WINDOW_HIDDEN;
    hidden_ = options.hiddenUntilFirstPresent;
    created_ = std::chrono::steady_clock::now();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowedSize_.width, windowedSize_.height, flags);
    if (!window_) throw InvalidOperationException(std::string("Window could not be created: ") + SDL_GetError());
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_AddEventWatch(&SdlWindowRenderer::WatchEvents, this);
    if (options.fullscreen) SetFullscreen(true);

    const PathChoice choice = Choose(options.renderer);
    std::string failure;
    bool attached = false;
    if (choice.software) {
        attached = AttachSoftware(failure);
        if (attached) path_ = "software onto the window surface (" + choice.reason + ")";
        else Log::Warning("[SdlWindowRenderer]: the window surface cannot be drawn on (" + failure + "), trying the accelerated renderer");
    }
    if (!attached) {
        attached = AttachAccelerated(options.vsync, failure);
        if (attached) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(Handle(), &info);
            path_ = std::string(info.name ? info.name : "accelerated") + " (" + (choice.software ? "no window surface" : choice.reason) + ")";
        }
    }
    if (!attached && !choice.software) {
        Log::Warning("[SdlWindowRenderer]: no accelerated renderer (" + failure + "), drawing in software");
        attached = AttachSoftware(failure);
        if (attached) path_ = "software (no accelerated renderer)";
    }
    if (!attached) {
        SDL_DelEventWatch(&SdlWindowRenderer::WatchEvents, this);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw InvalidOperationException("Renderer could not be created: " + failure);
    }
    Log::Information("[SdlWindowRenderer]: drawing with " + path_);

    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        displayPeriod_ = std::chrono::nanoseconds(1'000'000'000LL / mode.refresh_rate);
    lastPresent_ = std::chrono::steady_clock::now();
}

SdlWindowRenderer::~SdlWindowRenderer() {
    // The SDL renderer draws into the window, so it goes first; leaving it to the base destructor
    // would destroy it after its window.
    Detach();
    if (window_) {
        SDL_DelEventWatch(&SdlWindowRenderer::WatchEvents, this);
        SDL_DestroyWindow(window_);
    }
}

bool SdlWindowRenderer::AttachSoftware(std::string& failure) {
    // The plain surface of the window system, not one backed by a GL texture (which
    // would bring software GL back by another door).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    SDL_Surface* surface = renderer ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface) {
        // The error text is copied before the renderer is destroyed, since later SDL calls may
        // replace it.
        failure = SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        return false;
    }
    // The renderer now belongs to the base class, while the surface stays the window's own and is
    // never freed here.
    Attach(renderer, surface);
    accelerated_ = false;
    if (!DrawsDirectly())
        Log::Warning(std::string("[SdlWindowRenderer]: the window surface (") + SDL_GetPixelFormatName(surface->format->format) +
                     ") is not drawn on directly; SDL draws everything");
    return true;
}

bool SdlWindowRenderer::AttachAccelerated(bool vsync, std::string& failure) {
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!renderer) {
        failure = SDL_GetError();
        return false;
    }
    Attach(renderer);
    accelerated_ = true;
    vsync_ = vsync;
    return true;
}

// SDL may call this on whichever thread adds the event, hence the atomic flag. The return value of
// a watch is ignored, so the event still reaches the queue.
int SdlWindowRenderer::WatchEvents(void* self, SDL_Event* event) {
    auto* renderer = static_cast<SdlWindowRenderer*>(self);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(renderer->window_)) return 0;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        renderer->exposed_ = true;
        break;
    default:
        break;
    }
    return 0;
}

void SdlWindowRenderer::BeginFrame() {
    // A resized window has a new surface.
    if (!accelerated_) Retarget(SDL_GetWindowSurface(window_));
    SdlRendererBase::BeginFrame();
}

void SdlWindowRenderer::Show() {
    if (!hidden_) return;
    hidden_ = false;
    SDL_ShowWindow(window_);
}

void SdlWindowRenderer::WhenShown(std::function<void()> work) {
    if (!work) return;
    if (!hidden_) {
        work();
        return;
    }
    shownWork_.push_back(std::move(work));
}

void SdlWindowRenderer::RunShownWork() {
    // Taken first: the work may ask for more, which then runs at once.
    auto work = std::exchange(shownWork_, {});
    for (auto& item : work) item();
}

void SdlWindowRenderer::EndFrame() {
    const bool first = hidden_;
    Show();
    SdlRendererBase::EndFrame();
    lastPresent_ = std::chrono::steady_clock::now();
    // After the present, so that nothing waiting for the window delays its first frame.
    if (first) RunShownWork();
}

void SdlWindowRenderer::SkipFrame() {
    if (hidden_) {
        if (std::chrono::steady_clock::now() - created_ > ShowAnywayAfter) {
            Show();
            RunShownWork();
        }
        // A hidden window has no display pace to keep: the frames before its first only
        // load what it will show.
        return;
    }
    // Presents wait for the display here; a frame without one waits until about when
    // the display would have shown it, so that the frame loop keeps the display's pace.
    if (!accelerated_ || !vsync_ || displayPeriod_.count() <= 0) return;
    const auto now = std::chrono::steady_clock::now();
    const auto periods = (now - lastPresent_) / displayPeriod_ + 1;
    const auto next = lastPresent_ + periods * displayPeriod_;
    std::this_thread::sleep_until(next);
    lastPresent_ = next;
}

// Reading and clearing are one atomic step, so an event that arrives in between is not lost.
// Several events before a call count as one.
bool SdlWindowRenderer::TakeExposed() { return exposed_.exchange(false); }

void SdlWindowRenderer::Present() {
    const auto area = std::exchange(presentArea_, std::nullopt);
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (accelerated_ || !area) {
        SdlRendererBase::Present();
        lastPresentArea_ = SDL_Rect{0, 0, width, height};
        return;
    }
    // Only the changed pixels go to the screen (for X11, a smaller shared-memory copy).
    const int x0 = std::clamp(static_cast<int>(std::floor(area->x)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(area->y)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(area->x + area->width)), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(area->y + area->height)), 0, height);
    lastPresentArea_ = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFlush(Handle());
    if (x1 > x0 && y1 > y0) SDL_UpdateWindowSurfaceRects(window_, &lastPresentArea_, 1);
}

bool SdlWindowRenderer::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlWindowRenderer::SetIcon(const RgbaImage& icon) {
    if (icon.Empty()) return false;
    // The surface only borrows the pixels; SDL copies them into the window's property.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("[SdlWindowRenderer]: the window icon cannot be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

void SdlWindowRenderer::CoverDisplay() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void SdlWindowRenderer::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) {
        // Remembered to come back to; then the window itself covers the display, which is
        // all there is to fullscreen where no window manager answers the request.
        SDL_GetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        CoverDisplay();
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("[SdlWindowRenderer]: fullscreen could not be changed: ") + SDL_GetError());
        return;
    }
    if (!fullscreen) {
        SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    exposed_ = true;
}

} // namespace Engine
