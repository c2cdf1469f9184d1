// How long a sound that starts waits before it is mixed into a buffer for the device, at
// several buffer sizes, while a theme plays: the time from Play to the first buffer that
// holds the sound. A buffer that ends the wait at a random moment leaves half a buffer on
// average and a whole one at worst; the device's own queue (on a real card one or two
// buffers more) comes on top. The larger the buffer, the fewer times a second the audio
// thread wakes (44100 / frames). SDL2_mixer on the dummy driver.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SdlMixerBackend.h"
#include "Engine/Core/Log.h"

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The first buffer with a sample that is not silence, after the start was armed.
std::atomic<bool> armed{false};
std::atomic<std::int64_t> heardAt{0};

void SDLCALL Watch(void*, Uint8* stream, int length) {
    if (!armed.load()) return;
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (samples[i] != 0) {
            heardAt.store(Clock::now().time_since_epoch().count());
            armed.store(false);
            return;
        }
    }
}

void EffectLatency(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Log::SetConsoleEnabled(false);
    std::string error;
    auto backend = Engine::SdlMixerBackend::Open(error, static_cast<int>(state.range(0)));
    if (!backend) {
        state.SkipWithError(("no sound device: " + error).c_str());
        return;
    }
    const std::string content = HP_GENERATED_CONTENT_DIR;
    // The theme plays on at no level, so the device runs as it does under music, and only
    // the effect makes a sample that is not silence.
    const auto theme = backend->LoadStreamedClip(content + "/Music/title_theme.ogg");
    const auto tap = backend->LoadClip(content + "/Audio/ui_tap.ogg");
    if (!theme || !tap) {
        state.SkipWithError("the rendered sounds are missing");
        return;
    }
    backend->Play(theme, 0.0f, true);
    Mix_SetPostMix(&Watch, nullptr);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, 100000);  // microseconds before the next start
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
        heardAt.store(0);
        armed.store(true);
        const auto start = Clock::now();
        const Engine::VoiceId voice = backend->Play(tap, 1.0f, false);
        while (heardAt.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        const auto heard = Clock::time_point(Clock::duration(heardAt.load()));
        state.SetIterationTime(std::chrono::duration<double>(heard - start).count());
        backend->Stop(voice);
        // The rest of the tap's buffer passes before the next start.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * state.range(0) * 1000 / 44100 + 5));
    }
    Mix_SetPostMix(nullptr, nullptr);
    state.counters["wakes/s"] = 44100.0 / static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(EffectLatency)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192)->UseManualTime()->Iterations(40)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
