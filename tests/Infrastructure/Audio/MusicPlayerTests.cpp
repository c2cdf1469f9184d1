/*
 * Plays short test clips through the music player and checks what the audio backend was given and
 * how loud it is at each moment. A request for another theme fades the current one out before the
 * next starts silently and fades in, while a jingle starts at once and holds back the theme
 * requested after it. Tests step the application through fractions of the fade lengths, so their
 * timing follows the player's constants. The records of started clips show what was played and
 * how; the current gain shows the progress of a fade.
 */
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/MusicPlayer.h"
#include "MusicTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Infrastructure::Audio::Tests {
namespace {

using Engine::LogLevel;
using Engine::AudioTests::LogRecorder;

// Three seconds cover the 1 s clip three times, so it can only still be playing because it loops.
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
    // Exactly zero, not merely very quiet: a group that is switched off contributes no sound at
    // all, though the clip keeps running.
    EXPECT_EQ(Gain("theme_a"), 0.0f);
    EXPECT_TRUE(Playing("theme_a")) << "switched off, the music goes on silently";
    // The sound switch is another matter.
    audio.musicOnOffState->SetValue(true);
    audio.sfxOnOffState->SetValue(false);
    app->RunFrame();
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
    audio.musicVolume->SetValue(0.5f);
    app->RunFrame();
    // -43 dB is the midpoint between -80 and -6, the result of interpolating a volume of 0.5 in
    // decibels.
    EXPECT_NEAR(Gain("theme_a"), Engine::Decibels::ToLinear(-43.0f), 1e-5f);
}

TEST_F(MusicTest, TheSwitchIsKeptBetweenRuns) {
    GameAudio::Get().musicOnOffState->SetValue(false);
    // The old application has to be gone before the new one is built; assigning directly would
    // construct the second while the first still exists. The audio settings are then fetched anew.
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
    // Long enough for a fade-out and much of a fade-in, so a restart would show up as a second
    // record.
    app->RunFor(2 * MusicPlayer::FadeSeconds);
    EXPECT_EQ(backend->Played().size(), 1u);
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
}

TEST_F(MusicTest, AnotherThemeFadesInOnceTheOldOneHasFadedOut) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayTheme("theme_b");
    app->RunFor(MusicPlayer::FadeSeconds / 2);
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_GT(Gain("theme_a"), 0.0f);
    // Halfway through the fade the gain should be near half; the limit of three quarters leaves
    // room for frame steps.
    EXPECT_LT(Gain("theme_a"), musicGroupGain * 0.75f);
    EXPECT_EQ(Started("theme_b"), nullptr);
    app->RunFor(MusicPlayer::FadeSeconds / 2 + 0.05);
    EXPECT_FALSE(Playing("theme_a"));
    ASSERT_TRUE(Playing("theme_b"));
    // This gain is the one recorded when the clip started, whereas Gain reads the present one,
    // which has already begun to rise.
    EXPECT_EQ(Started("theme_b")->gain, 0.0f) << "it starts silent";
    EXPECT_GT(Gain("theme_b"), 0.0f);
    EXPECT_LT(Gain("theme_b"), musicGroupGain * 0.5f);
    app->RunFor(MusicPlayer::FadeInSeconds);
    EXPECT_NEAR(Gain("theme_b"), musicGroupGain, 1e-4f);
}

// Themes are streamed, one at a time: the new one must not cut off the old one while it is heard.
TEST_F(MusicTest, TheOldThemeIsSilentBeforeTheNextOneTakesItsStream) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayTheme("theme_b");
    float lastGainOfOld = Gain("theme_a");
    // Reads the gain before each frame, so on leaving the loop it holds the last value before the
    // new theme started. The limit of 120 frames keeps the test from hanging if that never
    // happens.
    for (int frame = 0; frame < 120 && Started("theme_b") == nullptr; ++frame) {
        lastGainOfOld = Gain("theme_a");
        app->RunFrame();
    }
    ASSERT_NE(Started("theme_b"), nullptr);
    EXPECT_TRUE(Started("theme_a")->clip->IsStreamed());
    EXPECT_TRUE(Started("theme_b")->clip->IsStreamed());
    EXPECT_GE(lastGainOfOld, 0.0f);
    EXPECT_LT(lastGainOfOld, musicGroupGain * 0.05f);
}

// A theme ends with a jingle: nothing should hold its stream until another theme is asked for.
TEST_F(MusicTest, AThemeThatGaveWayIsLetGo) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    // A weak pointer watches the clip without keeping it alive, and it is taken before the records
    // are cleared.
    const std::weak_ptr<Engine::AudioClip> theme = Started("theme_a")->clip;
    backend->ClearPlayed(); // the records hold their clips
    app->RunFor(2.0);
    EXPECT_FALSE(theme.expired()) << "held while it is heard";
    player.PlayJingle("jingle");
    app->RunFrame();
    EXPECT_FALSE(theme.expired()) << "held while it fades out";
    // The fade is over but the jingle is still sounding, so the theme's clip is released without
    // waiting for the jingle to end.
    app->RunFor(MusicPlayer::JingleFadeSeconds);
    EXPECT_TRUE(player.IsJinglePlaying());
    EXPECT_TRUE(theme.expired());
}

// A fade runs at a steady rate from where the volume is, so turning back never jumps.
TEST_F(MusicTest, AThemeFadingInGivesWayFromWhereItIs) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayTheme("theme_b");
    app->RunFor(MusicPlayer::FadeSeconds + 0.05);
    ASSERT_TRUE(Playing("theme_b"));
    // Barely into its fade-in, so the fade-out has only this much to cover.
    const float reached = Gain("theme_b");
    ASSERT_LT(reached, musicGroupGain * 0.5f);
    player.PlayTheme("theme_a");
    app->RunFrame();
    EXPECT_LT(Gain("theme_b"), reached);
    // A full fade-out would take FadeSeconds; from under half of full it takes under half as long.
    app->RunFor(MusicPlayer::FadeSeconds / 2);
    EXPECT_FALSE(Playing("theme_b"));
    EXPECT_TRUE(Playing("theme_a"));
}

TEST_F(MusicTest, AThemeAskedForAgainWhileGivingWayStays) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayTheme("theme_b");
    // After a third of the fade about two thirds of the gain is left. Asking again turns the fade
    // around from there and drops the waiting theme, which therefore never gets a record.
    app->RunFor(MusicPlayer::FadeSeconds / 3);
    const float faded = Gain("theme_a");
    player.PlayTheme("theme_a");
    app->RunFrame();
    EXPECT_GT(Gain("theme_a"), faded);
    EXPECT_LT(Gain("theme_a"), musicGroupGain * 0.9f) << "it comes back without a jump";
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
    // Looked up without running a frame: the jingle does not wait for the theme to fade.
    const auto* jingle = Started("jingle");
    ASSERT_NE(jingle, nullptr);
    EXPECT_FALSE(jingle->loop);
    EXPECT_FALSE(jingle->clip->IsStreamed()) << "decoded, so that it plays over the theme's stream";
    EXPECT_TRUE(player.IsJinglePlaying());
    app->RunFor(MusicPlayer::JingleFadeSeconds + 0.05);
    EXPECT_FALSE(Playing("theme_a")) << "the theme gives way quickly";
    player.PlayTheme("theme_b"); // the next scene's theme
    // Still within the jingle's 0.5 s although the old theme is already silent, so only the jingle
    // can be holding the new theme back.
    app->RunFor(0.1);
    EXPECT_EQ(Started("theme_b"), nullptr);
    app->RunFor(0.3); // the jingle lasts 0.5 s
    EXPECT_FALSE(player.IsJinglePlaying());
    EXPECT_TRUE(Playing("theme_b"));
    app->RunFor(MusicPlayer::FadeInSeconds);
    EXPECT_NEAR(Gain("theme_b"), musicGroupGain, 1e-4f);
}

TEST_F(MusicTest, TheThemeEndsWithAJingleUntilAnotherIsAskedFor) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    player.PlayJingle("jingle");
    // Twice the length of the jingle, enough for the theme to have come back if the jingle only
    // interrupted it.
    app->RunFor(1.0);
    EXPECT_FALSE(player.IsJinglePlaying());
    EXPECT_EQ(backend->PlayingCount(), 0u);
    EXPECT_EQ(player.RequestedTheme(), "");
    player.PlayTheme("theme_a");
    // With nothing left to fade out, the theme starts inside PlayTheme, before any frame.
    EXPECT_TRUE(Playing("theme_a"));
}

TEST_F(MusicTest, AMissingThemeIsNamedInOneWarningAndTheGameGoesOnSilently) {
    LogRecorder log;
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("no_such_theme");
    app->RunFor(0.2);
    // A real theme in between makes the second request for the missing one a fresh one, not a
    // repeat that would be ignored; the warning must still appear only once.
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
    // The missing theme counts as the current one even though nothing is playing.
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
    // The gain is back at, or never left, its full level: a jingle that cannot be played must not
    // cost the scene its theme.
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
}

TEST_F(MusicTest, FadesRunOnUnscaledTime) {
    auto& player = MusicPlayer::Instance();
    player.PlayTheme("theme_a");
    app->RunFrame();
    // At a tenth of the speed, a fade on scaled time would be only about a tenth done when theme_b
    // is checked.
    Engine::Time::SetTimeScale(0.1f); // a slowed cut-scene
    player.PlayTheme("theme_b");
    app->RunFor(MusicPlayer::FadeSeconds + 0.05);
    // The time scale is global, so it is put back before the check for the sake of later tests.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(Playing("theme_b"));
}

} // namespace
} // namespace Hollowpine::Infrastructure::Audio::Tests
