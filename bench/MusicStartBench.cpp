// What starting a theme costs the main thread on a sound device: loading it and the Play
// that follows, as the music player does when a scene asks for it. Decoded as a clip, the
// file is turned into samples at once; as music ("streamed"), it is only opened, and a
// thread of its own decodes it whole while the frame goes on. SDL2_mixer on the dummy driver.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioPlayback.h"
#include "Engine/Core/Log.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

std::string ThemePath(const benchmark::State& state) {
    static const char* const themes[] = {"title_theme", "map_theme", "level_theme"};
    return std::string(HP_GENERATED_CONTENT_DIR) + "/Music/" + themes[state.range(0)] + ".ogg";
}

class MusicStartFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Engine::Log::SetConsoleEnabled(false);
        if (Engine::AudioDevice::Open().Name() != "SDL2_mixer") state.SkipWithError("no sound device");
    }
    void TearDown(benchmark::State&) override { Engine::AudioDevice::Close(); }
};

void Start(benchmark::State& state, bool streamed) {
    const std::string path = ThemePath(state);
    for (auto _ : state) {
        Engine::AudioPlayback music;
        music.SetLoop(true);
        music.SetClip(streamed ? Engine::AudioClip::LoadStreamed(path) : Engine::AudioClip::Load(path));
        music.Play();
        if (!music.IsPlaying()) state.SkipWithError("the theme did not start");
        state.PauseTiming(); // stopping and freeing are not part of the start
        music.Stop();
        music.SetClip(nullptr);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_DEFINE_F(MusicStartFixture, DecodedTheme)(benchmark::State& state) { Start(state, false); }
BENCHMARK_DEFINE_F(MusicStartFixture, StreamedTheme)(benchmark::State& state) { Start(state, true); }
BENCHMARK_REGISTER_F(MusicStartFixture, DecodedTheme)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(MusicStartFixture, StreamedTheme)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
