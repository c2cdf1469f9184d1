#include "Engine/Async/Cancellation.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "TimelineFakes.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Hollowpine::Timeline;

namespace {

using AlphaTrack = CanvasGroup::CanvasGroupAlphaTweenTrackFor<TimelineFakes::FakeCanvasGroup>;

class PlayAsyncTest : public ::testing::Test {
protected:
    TimelinePlayer& MakePlayer(const std::string& name, double seconds, TimelineEndMode mode = TimelineEndMode::Stop) {
        auto timeline = std::make_shared<TimelineAsset>(name);
        auto& track = timeline->AddTrack<AlphaTrack>("Fade");
        auto& settings = track.AddClip(0, seconds).settings;
        settings.From = settings.To = Tweens::ValueSource::CustomValue;
        settings.FromValue = 0.25f;
        settings.ToValue = 1;
        auto& object = CreateObject(name);
        auto& player = object.AddComponent<TimelinePlayer>(timeline);
        player.endMode = mode;
        player.SetBinding("Fade", &object.AddComponent<TimelineFakes::FakeCanvasGroup>());
        return player;
    }
    Application app;
};

TEST_F(PlayAsyncTest, AppliesTheFirstFrameAtOnceAndCompletesWhenThePlayerStops) {
    auto& player = MakePlayer("Show", 0.5);
    auto* group = player.GetSceneObject().GetComponent<TimelineFakes::FakeCanvasGroup>();
    auto task = TimelinePlayerExtensions::PlayAsync(&player);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f) << "start pose before the first frame is drawn";
    EXPECT_FALSE(player.IsPlaying());
    app.RunFrame();
    EXPECT_TRUE(player.IsPlaying());
    app.RunFor(0.4);
    EXPECT_FALSE(task.IsCompleted());
    app.RunFor(0.2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(PlayAsyncTest, ADestroyedPlayerCompletesAfterOneFrame) {
    auto& player = MakePlayer("Gone", 1);
    Ref<TimelinePlayer> gone(&player);
    DestroyImmediate(&player.GetSceneObject());
    auto task = TimelinePlayerExtensions::PlayAsync(gone);
    EXPECT_FALSE(task.IsCompleted());
    app.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

class PlayAsyncEndlessTest : public PlayAsyncTest, public ::testing::WithParamInterface<TimelineEndMode> {};

TEST_P(PlayAsyncEndlessTest, StoppingReleasesEveryAwaitingCallerInTheSameFrame) {
    // Holding or looping never ends by itself: awaiting it only ends because Stop() is called.
    auto& player = MakePlayer("Endless", 0.2, GetParam());
    auto first = TimelinePlayerExtensions::PlayAsync(&player);
    auto second = TimelinePlayerExtensions::PlayAsync(&player);
    app.RunFor(1.0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(first.IsCompleted());
    const auto frame = Time::FrameCount();
    player.Stop();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(Time::FrameCount(), frame);
}

INSTANTIATE_TEST_SUITE_P(Timeline, PlayAsyncEndlessTest, ::testing::Values(TimelineEndMode::Hold, TimelineEndMode::Loop),
                         [](const auto& info) { return std::string(info.param == TimelineEndMode::Hold ? "Hold" : "Loop"); });

TEST_F(PlayAsyncTest, CancellationDuringTheSecondOfThreeEndsAfterItNormally) {
    auto& one = MakePlayer("One", 0.25);
    auto& two = MakePlayer("Two", 0.25);
    auto& three = MakePlayer("Three", 0.25);
    int threePlayed = 0;
    (void)three.AddPlayedListener([&](TimelinePlayer&) { ++threePlayed; });
    CancellationTokenSource cancellation;
    auto task = TimelinePlayerExtensions::PlaySequentiallyAsync({&one, &two, &three}, cancellation.Token());
    ASSERT_TRUE(app.RunUntil([&] { return two.IsPlaying(); }, 2));
    cancellation.Cancel();
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 2));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(two.State(), TimelinePlayState::Stopped);
    EXPECT_EQ(threePlayed, 0);
    app.RunFrames(10);
    EXPECT_EQ(threePlayed, 0);
}

TEST_F(PlayAsyncTest, AnEmptySequenceCompletesAtOnce) {
    auto task = TimelinePlayerExtensions::PlaySequentiallyAsync({});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

} // namespace
