/*
 * Checks how rendered clips are found, shared and reported, using the silent files that the
 * fixture writes to a temporary folder. Decoded music is shared for as long as one audio device is
 * in use, a streamed theme lives only while somebody holds it, and a missing file gives null with
 * a single warning per run. Some tests swap the device or the application midway to show what
 * makes the library start afresh. One test works without the fixture and looks at the build's own
 * content folder.
 */
#include "Infrastructure/Audio/RenderedAudio.h"
#include "MusicTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Infrastructure::Audio::Tests {
namespace {

using Engine::LogLevel;
using Engine::AudioTests::LogRecorder;

TEST_F(MusicTest, ARenderedClipIsLoadedOncePerBackend) {
    const auto first = RenderedAudio::Music("theme_a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "theme_a");
    EXPECT_NEAR(first->Length(), 1.0, 1e-6);
    // Comparing the pointers shows that the second request returns the same object and not an
    // equal copy.
    EXPECT_EQ(RenderedAudio::Music("theme_a"), first);
    // Samples decoded for one device do not fit another.
    Engine::AudioDevice::Use(std::make_shared<Engine::NullAudioBackend>());
    const auto again = RenderedAudio::Music("theme_a");
    ASSERT_NE(again, nullptr);
    // The first clip is still held here, so its address cannot be reused and a different pointer
    // proves a new object.
    EXPECT_NE(again, first);
}

TEST_F(MusicTest, AThemeIsStreamedAndHeldOnlyByItsUsers) {
    auto theme = RenderedAudio::Theme("theme_a");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->IsStreamed());
    EXPECT_EQ(theme->StreamPath(), (folder / "Music" / "theme_a.ogg").string());
    EXPECT_NEAR(theme->Length(), 1.0, 1e-6);
    EXPECT_EQ(RenderedAudio::Theme("theme_a"), theme) << "one clip while it is held";
    // A weak pointer adds no owner, so once the test drops its own reference the expiry tells
    // whether the library kept one.
    const std::weak_ptr<Engine::AudioClip> held = theme;
    theme.reset();
    EXPECT_TRUE(held.expired()) << "the library does not keep it";
    const auto again = RenderedAudio::Theme("theme_a");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsStreamed());
    // The decoded clip of the same file is another matter, kept for the run.
    const std::weak_ptr<Engine::AudioClip> jingle = RenderedAudio::Music("theme_a");
    // The pointer returned by Music was a temporary that died with its statement, so a clip that
    // is still alive must be held by the library.
    EXPECT_FALSE(jingle.expired());
    EXPECT_FALSE(jingle.lock()->IsStreamed());
}

TEST_F(MusicTest, AMissingFileIsNamedInOneWarningPerRun) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        LogRecorder log;
        EXPECT_EQ(RenderedAudio::Sound("no_such_sound"), nullptr);
        EXPECT_EQ(RenderedAudio::Sound("no_such_sound"), nullptr);
        const auto warnings = log.At(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].message.find((folder / "Audio" / "no_such_sound.ogg").string()), std::string::npos)
            << warnings[0].message;
        EXPECT_TRUE(log.At(LogLevel::Error).empty());
        // The old application is destroyed before the next one is built. Assigning the new one
        // directly would let both exist for a moment.
        app.reset(); // the end of a run
        app = std::make_unique<Engine::Application>();
    }
}

TEST(RenderedAudio, TheBuildsOwnFolderHoldsEveryThemeAndSoundTheGamePlays) {
    Engine::AudioDevice::Use(std::make_shared<Engine::NullAudioBackend>());
    LogRecorder log;
    EXPECT_EQ(RenderedAudio::Folder(), HP_GENERATED_CONTENT_DIR);
    for (const char* theme : {"title_theme", "map_theme", "level_theme"})
        EXPECT_NE(RenderedAudio::Theme(theme), nullptr) << theme;
    EXPECT_NE(RenderedAudio::Music("win_jingle"), nullptr);
    for (const char* sound : {"correct", "wrong", "coin", "ui_tap", "digit"})
        EXPECT_NE(RenderedAudio::Sound(sound), nullptr) << sound;
    EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    // No application ends a run here, so the clips are dropped by hand while the device is still
    // open.
    RenderedAudio::Clear();
    Engine::AudioDevice::Close();
}

// A theme the sound device cannot read is reported by it once, not on every scene that asks.
TEST_F(MusicTest, AnUnreadableThemeIsReportedOnce) {
    std::ofstream(folder / "Music" / "broken.ogg") << "not music at all";
    if (Engine::AudioDevice::Open().Name() != "SDL2_mixer") GTEST_SKIP() << "no dummy sound device here";
    LogRecorder log;
    EXPECT_EQ(RenderedAudio::Theme("broken"), nullptr);
    EXPECT_EQ(RenderedAudio::Theme("broken"), nullptr);
    // The file exists, so two failed requests give one error from the device and no warning about
    // a missing file.
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    EXPECT_NE(RenderedAudio::Theme("theme_a"), nullptr) << "the others still stream";
}

} // namespace
} // namespace Hollowpine::Infrastructure::Audio::Tests
