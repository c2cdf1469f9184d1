#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/MusicPlayer.h"
#include "MusicTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Infrastructure::Audio::Tests {
namespace {

using Engine::LogLevel;
using Engine::AudioTests::LogRecorder;

TEST_F(MusicTest, AThemeLoopsThroughTheMusicGroupPastItsLength) {
    MusicPlayer::Instance().PlayTheme("theme_a");
    const auto* started = Started("theme_a");
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->loop);
    app->RunFor(3.0); // the clip lasts 1 s
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
    EXPECT_EQ(MusicPlayer::Instance().CurrentTheme(), "theme_a");
}

TEST_F(MusicTest, TheMusicFollowsItsSwitchAndVolume) {
    MusicPlayer::Instance().PlayTheme("theme_a");
    app->RunFrames(2);
    const auto audio = GameAudio::Get();
    audio.musicOnOffState->SetValue(false);
    app->RunFrame();
    EXPECT_EQ(Gain("theme_a"), 0.0f);
    EXPECT_TRUE(Playing("theme_a")) << "switched off, the music goes on silently";
    // The sound switch is another matter.
    audio.musicOnOffState->SetValue(true);
    audio.sfxOnOffState->SetValue(false);
    app->RunFrame();
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
    audio.musicVolume->SetValue(0.5f);
    app->RunFrame();
    EXPECT_NEAR(Gain("theme_a"), Engine::Decibels::ToLinear(-43.0f), 1e-5f);
}

TEST_F(MusicTest, TheSwitchIsKeptBetweenRuns) {
    GameAudio::Get().musicOnOffState->SetValue(false);
    app.reset();
    app = std::make_unique<Engine::Application>();
    EXPECT_FALSE(GameAudio::Get().musicOnOffState->Value());
    EXPECT_TRUE(GameAudio::Get().sfxOnOffState->Value()) << "on until switched off";
}

TEST_F(MusicTest, AskingForThePlayingThemeAgainLeavesItUndisturbed) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFor(0.5);
    player.PlayTheme("theme_a");
    app->RunFor(2 * MusicPlayer::FadeSeconds);
    EXPECT_EQ(backend->Played().size(), 1u);
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
}

TEST_F(MusicTest, AnotherThemeStartsOnceTheOldOneHasFadedOut) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayTheme("theme_b");
    app->RunFor(MusicPlayer::FadeSeconds / 2);
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_GT(Gain("theme_a"), 0.0f);
    EXPECT_LT(Gain("theme_a"), musicGroupGain * 0.75f);
    EXPECT_EQ(Started("theme_b"), nullptr);
    app->RunFor(MusicPlayer::FadeSeconds / 2 + 0.05);
    EXPECT_FALSE(Playing("theme_a"));
    EXPECT_TRUE(Playing("theme_b"));
    EXPECT_NEAR(Gain("theme_b"), musicGroupGain, 1e-4f);
}

TEST_F(MusicTest, AThemeAskedForAgainWhileGivingWayStays) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayTheme("theme_b");
    app->RunFor(MusicPlayer::FadeSeconds / 3);
    player.PlayTheme("theme_a");
    app->RunFor(MusicPlayer::FadeSeconds);
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
    EXPECT_EQ(Started("theme_b"), nullptr);
    EXPECT_EQ(backend->Played().size(), 1u);
}

TEST_F(MusicTest, AJinglePlaysAtOnceAndTheNextThemeWaitsForItsEnd) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayJingle("jingle");
    const auto* jingle = Started("jingle");
    ASSERT_NE(jingle, nullptr);
    EXPECT_FALSE(jingle->loop);
    EXPECT_TRUE(player.IsJinglePlaying());
    app->RunFor(MusicPlayer::JingleFadeSeconds + 0.05);
    EXPECT_FALSE(Playing("theme_a")) << "the theme gives way quickly";
    player.PlayTheme("theme_b"); // the next scene's theme
    app->RunFor(0.1);
    EXPECT_EQ(Started("theme_b"), nullptr);
    app->RunFor(0.3); // the jingle lasts 0.5 s
    EXPECT_FALSE(player.IsJinglePlaying());
    EXPECT_TRUE(Playing("theme_b"));
    EXPECT_NEAR(Gain("theme_b"), musicGroupGain, 1e-4f);
}

TEST_F(MusicTest, TheThemeEndsWithAJingleUntilAnotherIsAskedFor) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayJingle("jingle");
    app->RunFor(1.0);
    EXPECT_FALSE(player.IsJinglePlaying());
    EXPECT_EQ(backend->PlayingCount(), 0u);
    EXPECT_EQ(player.RequestedTheme(), "");
    player.PlayTheme("theme_a");
    EXPECT_TRUE(Playing("theme_a"));
}

TEST_F(MusicTest, AMissingThemeIsNamedInOneWarningAndTheGameGoesOnSilently) {
    LogRecorder log;
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("no_such_theme");
    app->RunFor(0.2);
    player.PlayTheme("theme_a");
    app->RunFor(MusicPlayer::FadeSeconds + 0.1);
    player.PlayTheme("no_such_theme");
    app->RunFor(MusicPlayer::FadeSeconds + 0.1);
    const auto warnings = log.At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find((folder / "Music" / "no_such_theme.ogg").string()), std::string::npos)
        << warnings[0].message;
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
    EXPECT_EQ(backend->PlayingCount(), 0u);
    EXPECT_EQ(player.CurrentTheme(), "no_such_theme");
    EXPECT_NE(Started("theme_a"), nullptr) << "the theme between them played";
}

TEST_F(MusicTest, AMissingJingleLeavesTheThemePlaying) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayJingle("no_such_jingle");
    app->RunFor(1.0);
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
}

TEST_F(MusicTest, FadesRunOnUnscaledTime) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    Engine::Time::SetTimeScale(0.1f); // a slowed cut-scene
    player.PlayTheme("theme_b");
    app->RunFor(MusicPlayer::FadeSeconds + 0.05);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(Playing("theme_b"));
}

} // namespace
} // namespace Hollowpine::Infrastructure::Audio::Tests
