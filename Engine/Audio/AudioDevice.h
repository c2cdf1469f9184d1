#pragma once
// The one audio backend of the run. Until Open succeeds (and in tests) it is a null
// backend, so code that plays sounds never has to ask whether there is a sound card.
#include <memory>

#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Reactive/Disposable.h"

namespace Engine {

class AudioDevice {
public:
    // Opens the sound device through SDL2_mixer. Without one the game runs silent: the
    // null backend takes over and exactly one warning is logged. Opening again while the
    // device is open keeps it.
    static IAudioBackend& Open();
    // Closes the device (if open) and falls back to a fresh null backend.
    static void Close();
    // Replaces the backend (tests, headless runs); empty means a fresh null backend.
    // The listener's pause state carries over.
    static void Use(std::shared_ptr<IAudioBackend> backend);

    [[nodiscard]] static IAudioBackend& Backend();
    // The backend as a shared handle, for voices that must not outlive it.
    [[nodiscard]] static std::shared_ptr<IAudioBackend> SharedBackend();

    // Once per frame, with the real time that passed.
    static void Update(double unscaledDeltaSeconds);
    // Ticks Update every frame at the end of the frame, with the unscaled delta (a fixed
    // step in tests). The player loop forgets its systems when a run starts, so call this
    // after creating the Application.
    [[nodiscard]] static Disposable AddToPlayerLoop();
};

} // namespace Engine
