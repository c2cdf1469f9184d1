/*
 * Holds the program's current audio backend and swaps it between a real device, a silent one and
 * one given by the caller. Swaps end in Install, which puts a null backend object where none was
 * given and carries the pause flag over. The player loop system drives the backend with unscaled
 * time.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Audio/SdlMixerBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"

namespace Engine {
namespace {

struct DeviceState {
    std::shared_ptr<IAudioBackend> backend = std::make_shared<NullAudioBackend>();
    bool deviceOpen = false;
    bool listenerPaused = false;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

void Install(std::shared_ptr<IAudioBackend> backend, bool deviceOpen) {
    auto& state = State();
    // Drop the old backend first: SDL2_mixer can be open only once.
    state.backend.reset();
    state.backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
    // Only Open passes true, so a backend given to Use is replaced by the next Open, while a
    // repeated Open keeps the device it already has.
    state.deviceOpen = deviceOpen;
    state.backend->SetPaused(state.listenerPaused);
}

} // namespace

IAudioBackend& AudioDevice::Open() {
    auto& state = State();
    if (state.deviceOpen) return *state.backend;
    state.backend.reset(); // a test may have installed an SDL backend of its own
    std::string error;
    auto device = SdlMixerBackend::Open(error);
    if (!device) {
        Log::Warning("[AudioDevice]: no sound device could be opened (" + error + "); the game runs silent");
        Install(nullptr, false);
        return *state.backend;
    }
    Install(std::move(device), true);
    return *state.backend;
}

void AudioDevice::Close() { Install(nullptr, false); }

void AudioDevice::Use(std::shared_ptr<IAudioBackend> backend) { Install(std::move(backend), false); }

// The reference does not own the backend and can dangle after a swap; hold SharedBackend across
// one.
IAudioBackend& AudioDevice::Backend() { return *State().backend; }

std::shared_ptr<IAudioBackend> AudioDevice::SharedBackend() { return State().backend; }

void AudioDevice::Update(double unscaledDeltaSeconds) { State().backend->Update(unscaledDeltaSeconds); }

Disposable AudioDevice::AddToPlayerLoop() {
    return PlayerLoop::AddSystem(PlayerLoopTiming::PostLateUpdate, [] { Update(Time::UnscaledDeltaTime()); });
}

void AudioListener::SetPaused(bool paused) {
    auto& state = State();
    // Remembered so that Install can hand the pause on to a backend installed later.
    state.listenerPaused = paused;
    state.backend->SetPaused(paused);
}

bool AudioListener::IsPaused() { return State().listenerPaused; }

} // namespace Engine
