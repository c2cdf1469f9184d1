#pragma once
// The window's sleep on a still screen: SDL's event wait, which blocks on the window
// system's connection until an event comes, the wake time passes or another thread posts
// work for the frame loop (an event of our own then ends the wait). A hidden or minimised
// window has no connection SDL waits on (SDL would poll every millisecond): it sleeps in
// steps instead, and looks at the events between them.
#include "Engine/Core/Application.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

struct SDL_Window;

namespace Engine {

class SdlIdleWait final : public IIdleWait {
public:
    explicit SdlIdleWait(SDL_Window* window);
    ~SdlIdleWait() override;
    SdlIdleWait(const SdlIdleWait&) = delete;
    SdlIdleWait& operator=(const SdlIdleWait&) = delete;

    bool WaitUntil(IClock& clock, std::optional<double> until) override;

    // The step of a sleep while the window shows nothing.
    static constexpr int HiddenStepMs = 250;

private:
    void Wake();

    SDL_Window* window_;
    std::uint32_t wakeEvent_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wakeRequested_ = false;
};

} // namespace Engine
