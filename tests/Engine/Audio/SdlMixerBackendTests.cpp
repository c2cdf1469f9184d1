/*
 * Plays sounds and streamed music through SDL2_mixer on SDL's dummy and disk drivers, which need
 * no sound card. A test sets SDL_AUDIODRIVER before it opens the device, since SDL reads the
 * variable when its audio starts. It then loads clips from files and follows a voice through play,
 * gain, pause and stop. Music samples arrive some time after an update, so those tests poll with
 * WaitFor, which keeps updating the device meanwhile. The device and the listener's pause are
 * shared by the whole process, so the fixtures reset them between tests.
 */
#include "Engine/Audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioPlayback.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/FrameRequests.h"

namespace Engine {
namespace {

using AudioTests::RenderedMusic;
using AudioTests::RenderedSound;
using AudioTests::LogRecorder;

// Sets an environment variable for one test and puts the old value back.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that had no value is unset again, not left empty. Nested scopes unwind in
    // reverse: "no-such-driver" inside a fixture's "dummy" gives back "dummy", and the outer scope
    // then gives back what was there before.
    ~EnvironmentScope() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // A copy would put the old value back a second time, at the end of its own life.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::string name_;
    // Empty when the variable was not set at all, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

// SDL_AUDIODRIVER for one test.
class AudioDriverScope : public EnvironmentScope {
public:
    explicit AudioDriverScope(const char* driver) : EnvironmentScope("SDL_AUDIODRIVER", driver) {}
};

// Polls the backend for up to `seconds` of real time until done() holds.
template <class Done> bool WaitFor(double seconds, Done done) {
    // Milliseconds of SDL's clock: 5.0 seconds gives an end 5000 ticks from now.
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    // The condition is tested before the deadline, so one that already holds returns without an
    // update, and one met by a last, slow update still counts.
    while (!done()) {
        if (SDL_GetTicks64() > end) return false;
        SDL_Delay(5);
        // The backend moves its music on in Update, so sleeping alone could wait in vain. The step
        // matches the 5 ms slept.
        AudioDevice::Update(0.005);
    }
    return true;
}

// The driver member is built before SetUp and destroyed after TearDown, so the variable holds from
// before a test opens the device until after it is closed.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override { AudioListener::SetPaused(false); }
    // A pause left by a test that stopped at a failed ASSERT would otherwise carry over to the
    // next one.
    void TearDown() override {
        AudioListener::SetPaused(false);
        AudioDevice::Close();
    }
    // No sound card on the test machines: the dummy driver mixes into nothing.
    AudioDriverScope driver{"dummy"};
};

TEST_F(SdlMixerBackendTest, OpensWithTheDummyDriverWithoutWarnings) {
    LogRecorder log;
    IAudioBackend& backend = AudioDevice::Open();
    EXPECT_EQ(backend.Name(), "SDL2_mixer");
    EXPECT_EQ(&AudioDevice::Backend(), &backend);
    EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    // Opening again keeps the open device.
    EXPECT_EQ(&AudioDevice::Open(), &backend);
}

// The decoded samples last as long as the file says: the framing read by the null backend
// and SDL2_mixer's decoder agree on the rendered sounds.
TEST_F(SdlMixerBackendTest, PlaysARenderedClipAndStopsIt) {
    const auto framed = NullAudioBackend().LoadClip(RenderedSound("coin.ogg"));
    ASSERT_NE(framed, nullptr);
    AudioDevice::Open();
    ASSERT_EQ(AudioDevice::Backend().Name(), "SDL2_mixer");
    const auto clip = AudioClip::Load(RenderedSound("coin.ogg"));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), framed->Length(), 0.01);

    AudioPlayback source;
    source.SetClip(clip);
    // Looping keeps the short clip from ending by itself between Play and the checks.
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Neither mute nor the listener's pause ends a sound: it still counts as playing after an
    // update under both.
    source.SetMute(true);
    AudioListener::SetPaused(true);
    AudioDevice::Update(1.0 / 60.0);
    EXPECT_TRUE(source.IsPlaying());
    AudioListener::SetPaused(false);
    // The one-shot plays beside the looping clip, and a single Stop has to end both before
    // IsPlaying turns false.
    source.PlayOneShot(clip);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

// The cast is unchecked and relies on the dummy driver having opened: AudioDevice::Open falls back
// to the null backend when no device can be had.
SdlMixerBackend& Opened() { return static_cast<SdlMixerBackend&>(AudioDevice::Open()); }

// A theme plays through the music group; pulling the group down silences it without
// stopping it, as the music switch does. Its samples are decoded when it starts and held
// only while it plays.
TEST_F(SdlMixerBackendTest, ARenderedThemePlaysThroughTheMusicGroup) {
    const auto framed = NullAudioBackend().LoadClip(RenderedMusic("level_theme.ogg"));
    ASSERT_NE(framed, nullptr);
    auto& backend = Opened();
    ASSERT_EQ(backend.Name(), "SDL2_mixer");
    const auto theme = AudioClip::LoadStreamed(RenderedMusic("level_theme.ogg"));
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->IsStreamed());
    EXPECT_EQ(theme->Chunk(), nullptr) << "no samples are held";
    EXPECT_NEAR(theme->Length(), framed->Length(), 0.01);
    EXPECT_FALSE(backend.HoldsMusicSamples()) << "loading decodes nothing";

    AudioMixer mixer;
    // -6 dB is a gain of 10^(-6/20) = 0.501, the value expected of the backend below.
    mixer.AddGroup("Music", AudioMixer::MasterGroupName, -6.0f);
    mixer.ExposeVolume("Music.Volume", "Music");
    AudioPlayback music;
    music.SetClip(theme);
    music.SetLoop(true);
    music.SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    music.Play();
    ASSERT_TRUE(music.IsPlaying()) << "playing while its samples are decoded";
    EXPECT_NEAR(backend.MusicGain(), 0.501f, 0.001f); // -6 dB
    EXPECT_TRUE(backend.MusicWaitsToBeHeard()) << "decoded from the next update on";
    AudioDevice::Update(1.0 / 60.0);
    EXPECT_TRUE(WaitFor(5.0, [&] { return backend.HoldsMusicSamples(); }));
    // By the formula -80 dB would still be a gain of 0.0001, but the check below wants exactly 0:
    // the bottom of the range counts as silence.
    ASSERT_TRUE(mixer.SetFloat("Music.Volume", -80.0f));
    music.Refresh();
    AudioDevice::Update(1.0 / 60.0);
    EXPECT_EQ(backend.MusicGain(), 0.0f);
    EXPECT_TRUE(music.IsPlaying());
    ASSERT_TRUE(mixer.SetFloat("Music.Volume", -6.0f));
    // Refresh alone carries the mixer's new level to the playing voice: the gain is read right
    // after it, with no update between.
    music.Refresh();
    EXPECT_NEAR(backend.MusicGain(), 0.501f, 0.001f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(backend.HoldsMusicSamples()) << "a theme that stopped is let go";
}

// The parameter picks why the start is unheard: true starts at gain 0.5 under a paused listener,
// false starts at gain 0 with the listener running.
class UnheardStart : public SdlMixerBackendTest, public ::testing::WithParamInterface<bool> {};

// A theme started with the music switched off, or while the game is paused, takes no
// memory until it is heard; then it is decoded and plays from its start.
TEST_P(UnheardStart, AThemeStartedUnheardIsDecodedOnlyOnceItIsHeard) {
    const bool paused = GetParam();
    auto& backend = Opened();
    const auto theme = backend.LoadStreamedClip(RenderedMusic("title_theme.ogg"));
    ASSERT_NE(theme, nullptr);
    AudioListener::SetPaused(paused);
    const VoiceId voice = backend.Play(theme, paused ? 0.5f : 0.0f, true);
    // 0 is the id of no voice; an unheard start still has to give a real one that counts as
    // playing.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_TRUE(backend.MusicWaitsToBeHeard());
    EXPECT_FALSE(backend.HoldsMusicSamples());
    // An update while the theme is still unheard must not set off the decoding.
    backend.Update(1.0 / 60.0);
    EXPECT_TRUE(backend.MusicWaitsToBeHeard());
    // Begins a new frame, so that the request found below comes from the resume or the gain change
    // and not from the calls before it.
    FrameRequests::BeginFrame();
    if (paused)
        AudioListener::SetPaused(false);
    else
        backend.SetGain(voice, 0.5f);
    EXPECT_TRUE(FrameRequests::FrameRequested()) << "heard now, it needs the next update for its samples";
    // This update ends the waiting, but the samples may come later, hence the poll for them.
    backend.Update(1.0 / 60.0);
    EXPECT_FALSE(backend.MusicWaitsToBeHeard());
    EXPECT_TRUE(WaitFor(5.0, [&] { return backend.HoldsMusicSamples(); }));
    backend.Stop(voice);
    EXPECT_FALSE(backend.HoldsMusicSamples());
}

// Bool() gives false, then true, so the suite runs as SwitchedOff and then WhilePaused.
INSTANTIATE_TEST_SUITE_P(Starts, UnheardStart, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WhilePaused" : "SwitchedOff"; });

TEST_F(SdlMixerBackendTest, AStreamPausesWithTheListenerAndStartsPausedWhileItIs) {
    AudioDevice::Open();
    auto& backend = AudioDevice::Backend();
    const auto theme = backend.LoadStreamedClip(RenderedMusic("map_theme.ogg"));
    ASSERT_NE(theme, nullptr);
    const VoiceId voice = backend.Play(theme, 0.5f, true);
    ASSERT_NE(voice, 0u);
    auto& sdl = static_cast<SdlMixerBackend&>(backend);
    // The pause reaches the music at once: the state is checked with no update in between, and so
    // is the resume.
    AudioListener::SetPaused(true);
    EXPECT_TRUE(sdl.IsMusicPaused());
    EXPECT_TRUE(backend.IsPlaying(voice)) << "a paused stream still counts as playing";
    AudioListener::SetPaused(false);
    EXPECT_FALSE(sdl.IsMusicPaused());

    AudioListener::SetPaused(true);
    // The first voice was never stopped; the new stream takes its place and has to start paused,
    // because the listener already is.
    const VoiceId later = backend.Play(theme, 0.25f, true);
    ASSERT_NE(later, 0u);
    EXPECT_TRUE(sdl.IsMusicPaused());
    EXPECT_EQ(sdl.MusicGain(), 0.25f) << "its level is there for the resume";
    AudioListener::SetPaused(false);
    EXPECT_FALSE(sdl.IsMusicPaused());
    backend.Stop(later);
}

// SDL2_mixer streams one piece of music at a time; chunks go on beside it.
TEST_F(SdlMixerBackendTest, AStreamTakesThePlaceOfTheStreamThatPlays) {
    AudioDevice::Open();
    auto& backend = AudioDevice::Backend();
    const auto title = backend.LoadStreamedClip(RenderedMusic("title_theme.ogg"));
    const auto map = backend.LoadStreamedClip(RenderedMusic("map_theme.ogg"));
    const auto tap = backend.LoadClip(RenderedSound("ui_tap.ogg"));
    ASSERT_TRUE(title && map && tap);
    // The tap loops so that it is still playing when the checks after both streams have started
    // look at it.
    const VoiceId sound = backend.Play(tap, 1.0f, true);
    const VoiceId first = backend.Play(title, 1.0f, true);
    const VoiceId second = backend.Play(map, 0.5f, true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(backend.IsPlaying(first));
    EXPECT_TRUE(backend.IsPlaying(second));
    EXPECT_TRUE(backend.IsPlaying(sound));
    backend.SetGain(first, 1.0f); // the stream it had is gone: nothing changes
    EXPECT_EQ(static_cast<SdlMixerBackend&>(backend).MusicGain(), 0.5f);
    // Stopping a voice that lost its place must not stop the stream that replaced it.
    backend.Stop(first);
    EXPECT_TRUE(backend.IsPlaying(second));
    // Chunks and the stream are stopped apart: ending the tap leaves the music playing.
    backend.Stop(sound);
    EXPECT_TRUE(backend.IsPlaying(second));
    backend.Stop(second);
    EXPECT_FALSE(backend.IsPlaying(second));
}

TEST_F(SdlMixerBackendTest, AStreamPlayedOnceEndsWithItsFile) {
    const auto path = AudioTests::MakeOggTone("hollowpine-sdl-stream-test.ogg");
    if (path.empty()) GTEST_SKIP() << "sox cannot write OGG here";
    AudioDevice::Open();
    auto& backend = AudioDevice::Backend();
    const auto tone = backend.LoadStreamedClip(path);
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->Length(), 0.2, 0.01);
    // Played without looping, the 0.2 s tone has to end by itself; three seconds of real time
    // leave ample room for decoding it first.
    const VoiceId voice = backend.Play(tone, 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(WaitFor(3.0, [&] { return !backend.IsPlaying(voice); }));
    std::filesystem::remove(path);
    // The samples of a stream that ran out are checked after one more update, not at the moment it
    // ends.
    AudioDevice::Update(1.0 / 60.0);
    EXPECT_FALSE(static_cast<SdlMixerBackend&>(backend).HoldsMusicSamples()) << "its samples are let go";
    // The next stream starts as usual.
    const auto theme = backend.LoadStreamedClip(RenderedMusic("level_theme.ogg"));
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(backend.IsPlaying(backend.Play(theme, 1.0f, true)));
}

// The parameter is a file name in the temporary folder; a name containing "broken" makes the test
// write that file first.
class StreamLoadFailure : public SdlMixerBackendTest, public ::testing::WithParamInterface<const char*> {};

// A missing or broken file is one error at loading; the music goes on without it.
TEST_P(StreamLoadFailure, LogsOneErrorAndGivesNothing) {
    const auto path = (std::filesystem::temp_directory_path() / GetParam()).string();
    // The text opens with the mark of an Ogg page but holds no valid page, so a look at the first
    // four bytes is not enough to reject it.
    if (std::string(GetParam()).find("broken") != std::string::npos) std::ofstream(path) << "OggS but not really";
    AudioDevice::Open();
    // Recording starts after the device is open, so the count below covers the loading alone.
    LogRecorder log;
    EXPECT_EQ(AudioClip::LoadStreamed(path), nullptr);
    // Removing a file that does not exist is no error here, so both cases share this line.
    std::filesystem::remove(path);
    ASSERT_EQ(log.At(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.At(LogLevel::Error)[0].message.find(path), std::string::npos);
}

// The names go by index, so the order of the two values has to match them.
INSTANTIATE_TEST_SUITE_P(Files, StreamLoadFailure,
                         ::testing::Values("hollowpine-no-such-theme.ogg", "hollowpine-broken-theme.ogg"),
                         [](const auto& info) { return info.index == 0 ? "Missing" : "Broken"; });

// The output of the mixer, from the audio thread, up to a given size.
class OutputCapture {
public:
    // The callback may run on the audio thread as soon as it is set; by then both members are
    // built, as this is the constructor's body.
    explicit OutputCapture(std::size_t bytes) : data_(bytes) { Mix_SetPostMix(&OutputCapture::Take, this); }
    // Unhooked before the members are destroyed, because Take writes into them.
    ~OutputCapture() { Mix_SetPostMix(nullptr, nullptr); }
    // The mixer holds this object's address, so the object has to stay where it was made.
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Once this is true Take writes no more bytes, so Data can then be read without a lock.
    [[nodiscard]] bool Full() const { return filled_.load() == data_.size(); }
    [[nodiscard]] const std::vector<Uint8>& Data() const { return data_; }

private:
    static void SDLCALL Take(void* self, Uint8* stream, int length) {
        auto& capture = *static_cast<OutputCapture*>(self);
        const std::size_t at = capture.filled_.load();
        // Cuts the last block to the room left: with 10000 bytes wanted and 8192 filled, a block
        // of 4096 gives 1808. When full, the count is 0 and later calls copy nothing.
        const std::size_t count = std::min(static_cast<std::size_t>(length), capture.data_.size() - at);
        std::memcpy(capture.data_.data() + at, stream, count);
        // Stored after the copy, so a thread that sees the new count also sees the bytes it
        // covers.
        capture.filled_.store(at + count);
    }

    std::vector<Uint8> data_;
    std::atomic<std::size_t> filled_{0};
};

// The theme is rendered to loop exactly: the music has to play it sample for sample and
// go on from its first sample after its last, with no gap and nothing doubled. The disk
// driver mixes as fast as it can, so three passes take a fraction of a second.
TEST(SdlMixerBackendLoop, AStreamedThemeLoopsSampleForSample) {
    // The three variables have to be set before Open, and they outlive the Close at the end of the
    // test.
    AudioDriverScope driver("disk");
    EnvironmentScope file("SDL_DISKAUDIOFILE", "/dev/null");
    EnvironmentScope delay("SDL_DISKAUDIODELAY", "0");
    AudioListener::SetPaused(false);
    IAudioBackend& backend = AudioDevice::Open();
    if (backend.Name() != "SDL2_mixer") GTEST_SKIP() << "no disk audio driver here";
    // SDL2_mixer decodes the whole file once, in the device's format: the music must be the same.
    const auto decoded = backend.LoadClip(RenderedMusic("level_theme.ogg"));
    const auto streamed = backend.LoadStreamedClip(RenderedMusic("level_theme.ogg"));
    ASSERT_TRUE(decoded && decoded->Chunk() && streamed);
    const Uint8* pass = decoded->Chunk()->abuf;
    const std::size_t passBytes = decoded->Chunk()->alen;
    // At four bytes a frame this is 44100 frames, one second at 44100 Hz.
    ASSERT_GT(passBytes, 44100u * 4u);

    // Full gain leaves the samples unscaled, which a comparison byte by byte depends on.
    const VoiceId voice = backend.Play(streamed, 1.0f, true);
    ASSERT_NE(voice, 0u);
    // Silent until its samples are decoded; heard from then on, from wherever it is.
    backend.Update(1.0 / 60.0);
    ASSERT_TRUE(WaitFor(10.0, [&] { return static_cast<SdlMixerBackend&>(backend).HoldsMusicSamples(); }));
    std::optional<OutputCapture> capture;
    // Three and a half passes: finding a start may use up almost one, two are compared whole, and
    // about half a pass or more remains for the third beginning.
    capture.emplace(passBytes * 7 / 2);
    ASSERT_TRUE(WaitFor(20.0, [&] { return capture->Full(); }));
    backend.Stop(voice);
    const std::vector<Uint8> output = capture->Data();
    // The hook goes while the device is still open; the output was copied out first because the
    // buffer goes with it.
    capture.reset();
    AudioDevice::Close();

    // A pass starts somewhere in the first one heard.
    constexpr std::size_t probe = 4096;
    // The search moves four bytes, one frame, at a time and compares 4096 bytes, or 1024 frames.
    // It gives up when two whole passes would no longer fit.
    std::size_t start = 0;
    while (start + passBytes * 2 <= output.size() && std::memcmp(output.data() + start, pass, probe) != 0) start += 4;
    ASSERT_LE(start + passBytes * 2, output.size()) << "the theme's first samples never came out";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Round 1 is read exactly one pass after round 0, so a single frame added or lost at the
        // seam shifts it and shows as a difference.
        const Uint8* heard = output.data() + start + round * passBytes;
        const auto differs = std::mismatch(heard, heard + passBytes, pass);
        EXPECT_TRUE(differs.first == heard + passBytes)
            << "differs from the file at byte " << (differs.first - heard) << " of " << passBytes;
    }
    // And round 3 begins again at the first sample.
    const std::size_t third = start + 2 * passBytes;
    // The output may end less than a probe after the third start, so the comparison is cut to what
    // is there. The assertion above keeps the subtraction from going below zero.
    const std::size_t tail = std::min(output.size() - third, probe);
    EXPECT_EQ(std::memcmp(output.data() + third, pass, tail), 0);
}

TEST_F(SdlMixerBackendTest, VoiceIdsOfStoppedSoundsAreNotReused) {
    AudioDevice::Open();
    auto& backend = AudioDevice::Backend();
    const auto clip = backend.LoadClip(RenderedSound("ui_tap.ogg"));
    ASSERT_NE(clip, nullptr);
    const VoiceId first = backend.Play(clip, 1.0f, true);
    ASSERT_NE(first, 0u);
    backend.Stop(first);
    // The first sound has given up its place by now, yet the new one needs its own id: a holder of
    // the old id could otherwise stop or change a sound that is not its own.
    const VoiceId second = backend.Play(clip, 1.0f, true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(backend.IsPlaying(first));
    EXPECT_TRUE(backend.IsPlaying(second));
    backend.Stop(second);
}

TEST_F(SdlMixerBackendTest, LoadsAnOggClip) {
    const auto path = AudioTests::MakeOggTone("hollowpine-sdl-audio-test.ogg");
    if (path.empty()) GTEST_SKIP() << "sox cannot write OGG here";
    AudioDevice::Open();
    const auto clip = AudioClip::Load(path);
    // The file can go before the checks, since Load has already decoded the samples into the clip.
    std::filesystem::remove(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.2, 0.01);
}

TEST_F(SdlMixerBackendTest, LoadOfAMissingFileLogsAnError) {
    AudioDevice::Open();
    LogRecorder log;
    EXPECT_EQ(AudioClip::Load(RenderedSound("missing.ogg")), nullptr);
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
}

TEST_F(SdlMixerBackendTest, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
    // Overrides the fixture's "dummy" until the end of the test body; TearDown then runs with
    // "dummy" back in place.
    AudioDriverScope noDevice("no-such-driver");
    LogRecorder log;
    IAudioBackend& backend = AudioDevice::Open();
    EXPECT_EQ(backend.Name(), "null");
    ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.At(LogLevel::Warning)[0].message.find("silent"), std::string::npos);
    EXPECT_TRUE(log.At(LogLevel::Error).empty());

    // Sounds still "play" and last as long as their clips; nothing else is logged.
    AudioPlayback source;
    const auto wrong = AudioClip::Load(RenderedSound("wrong.ogg"));
    ASSERT_NE(wrong, nullptr);
    source.PlayOneShot(wrong);
    EXPECT_TRUE(source.IsPlaying());
    // The null backend counts time by the steps it is given, so one step just longer than the clip
    // ends it without any real waiting.
    AudioDevice::Update(wrong->Length() + 0.01);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST_F(SdlMixerBackendTest, OnlyOneBackendIsOpenAtATime) {
    std::string error;
    auto first = SdlMixerBackend::Open(error);
    ASSERT_NE(first, nullptr) << error;
    // The first backend is still alive, so this open has to fail and say why; once the first is
    // destroyed, the next open succeeds.
    auto second = SdlMixerBackend::Open(error);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(error.empty());
    first.reset();
    auto again = SdlMixerBackend::Open(error);
    EXPECT_NE(again, nullptr) << error;
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// Silence closes the device (no audio thread wakes for it); the next sound opens it again.
class SilentDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::SetPaused(false);
        AudioDevice::Open();
        // Null when Open fell back to the null backend; the tests assert on it before they use it.
        backend = dynamic_cast<SdlMixerBackend*>(&AudioDevice::Backend());
    }
    void TearDown() override { AudioDevice::Close(); }
    // Passes time to the backend in steps of 0.5 without sleeping. Lengths round up to a whole
    // step: 1.2 gives three updates, 1.5 seconds in all.
    void Silence(double seconds) {
        for (double t = 0; t < seconds; t += 0.5) AudioDevice::Update(0.5);
    }
    [[nodiscard]] static bool DeviceOpen() {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // Mix_QuerySpec returns how many times the device has been opened, so 0 means it is
        // closed.
        return Mix_QuerySpec(&frequency, &format, &channels) != 0;
    }
    AudioDriverScope driver{"dummy"};
    SdlMixerBackend* backend = nullptr;
};

TEST_F(SilentDeviceTest, ASilentDeviceClosesAndTheNextSoundOpensItAgain) {
    ASSERT_NE(backend, nullptr);
    Silence(SdlMixerBackend::SilenceBeforeSuspendSeconds - 1.0);
    EXPECT_FALSE(backend->IsSuspended()) << "a short silence keeps the device for the next tap";
    // One second short of the limit plus these 1.5 seconds goes half a second past it.
    Silence(1.5);
    ASSERT_TRUE(backend->IsSuspended());
    EXPECT_FALSE(DeviceOpen());

    const auto tap = backend->LoadClip(RenderedSound("ui_tap.ogg"));
    ASSERT_NE(tap, nullptr);
    // Play itself opens the device again: it is checked as open right after, with no update
    // between.
    const VoiceId voice = backend->Play(tap, 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_FALSE(backend->IsSuspended());
    EXPECT_TRUE(DeviceOpen());
    EXPECT_TRUE(backend->IsPlaying(voice));
    // A sound that plays, however long, keeps it open.
    const VoiceId loop = backend->Play(tap, 0.0f, true);
    // A looping chunk holds the device even at gain 0, whereas streamed music at gain 0 lets it
    // close.
    Silence(SdlMixerBackend::SilenceBeforeSuspendSeconds * 2);
    EXPECT_FALSE(backend->IsSuspended());
    backend->Stop(loop);
}

TEST_F(SilentDeviceTest, MusicSwitchedOffClosesTheDeviceAndGoesOnWhereItWasWhenSwitchedOn) {
    ASSERT_NE(backend, nullptr);
    const auto theme = backend->LoadStreamedClip(RenderedMusic("map_theme.ogg"));
    ASSERT_NE(theme, nullptr);
    const VoiceId music = backend->Play(theme, 0.5f, true);
    ASSERT_NE(music, 0u);
    Silence(SdlMixerBackend::SilenceBeforeSuspendSeconds * 2);
    EXPECT_FALSE(backend->IsSuspended()) << "music that is heard keeps the device";
    // Silence passes no real time, and the position moves on only as the audio thread plays, so
    // this has to wait on the real clock.
    ASSERT_TRUE(WaitFor(5.0, [&] { return backend->MusicPosition() > 0; })) << "the theme never played";

    backend->SetGain(music, 0.0f);
    // Taken after the gain went to 0, as the lower bound for the position after the resume.
    const std::size_t heard = backend->MusicPosition();
    Silence(SdlMixerBackend::SilenceBeforeSuspendSeconds + 0.5);
    ASSERT_TRUE(backend->IsSuspended());
    EXPECT_TRUE(backend->IsPlaying(music)) << "switched off, the music still counts as playing";
    EXPECT_FALSE(backend->HoldsMusicSamples()) << "a theme not heard is not held through the silence";

    // Raising the gain opens the device at once, but the samples were let go in the silence, so
    // they are decoded anew and polled for below.
    backend->SetGain(music, 0.5f);
    EXPECT_FALSE(backend->IsSuspended());
    EXPECT_TRUE(backend->IsPlaying(music));
    EXPECT_GE(backend->MusicPosition(), heard) << "it goes on where it was, not from its start";
    EXPECT_EQ(backend->MusicGain(), 0.5f);
    EXPECT_TRUE(WaitFor(5.0, [&] { return backend->HoldsMusicSamples(); }));
    backend->Stop(music);
    EXPECT_FALSE(backend->IsPlaying(music));
}

} // namespace
} // namespace Engine
