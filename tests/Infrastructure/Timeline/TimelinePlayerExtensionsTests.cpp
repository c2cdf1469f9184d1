/*
 * Awaits timelines through PlayAsync and PlaySequentiallyAsync and checks when the waiting code
 * goes on: after a normal end, a stop, a cancellation, or the destruction of the player or its
 * scene. The fixture makes players with a single fade over a fake canvas group, and the frame loop
 * is advanced by hand between the checks. A direct Stop releases its callers at once, whereas
 * destruction lets them go on in a later frame.
 */
#include "Engine/Async/Cancellation.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "TimelineFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;
using namespace Hollowpine::Timeline;

namespace {

using AlphaTrack = CanvasGroup::CanvasGroupAlphaTweenTrackFor<TimelineFakes::FakeCanvasGroup>;

class PlayAsyncTest : public ::testing::Test {
protected:
    // In the active scene unless another one is given.
    TimelinePlayer& MakePlayer(const std::string& name, double seconds, TimelineEndMode mode = TimelineEndMode::Stop,
                               Scene* scene = nullptr) {
        auto timeline = std::make_shared<TimelineAsset>(name);
        auto& track = timeline->AddTrack<AlphaTrack>("Fade");
        auto& settings = track.AddClip(0, seconds).settings;
        // Both ends are custom, so the fade runs from 0.25 to 1 whatever the group holds. The
        // group starts with alpha 1, which makes the first applied frame visible as a jump to
        // 0.25.
        settings.From = settings.To = Tweens::ValueSource::CustomValue;
        settings.FromValue = 0.25f;
        settings.ToValue = 1;
        auto& object = scene ? scene->CreateObject(name) : CreateObject(name);
        auto& player = object.AddComponent<TimelinePlayer>(timeline);
        player.endMode = mode;
        // Binds the component itself. The group is added to the player's own object, so destroying
        // that object takes both away.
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
    // The call has applied the start pose, but playback begins with the next frame.
    EXPECT_FALSE(player.IsPlaying());
    app.RunFrame();
    EXPECT_TRUE(player.IsPlaying());
    // 0.4 s is still inside the clip of 0.5 s; the further 0.2 s goes past its end, where the Stop
    // mode completes the task.
    app.RunFor(0.4);
    EXPECT_FALSE(task.IsCompleted());
    app.RunFor(0.2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(PlayAsyncTest, ADestroyedPlayerCompletesAfterOneFrame) {
    auto& player = MakePlayer("Gone", 1);
    // The reference is taken while the player is alive, so PlayAsync later receives one whose
    // target has been destroyed.
    Ref<TimelinePlayer> gone(&player);
    DestroyImmediate(&player.GetSceneObject());
    auto task = TimelinePlayerExtensions::PlayAsync(gone);
    // Even with nothing to play, the task does not complete within the call but takes one frame.
    EXPECT_FALSE(task.IsCompleted());
    app.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// Adds the parameter to the existing fixture, so MakePlayer is reused and the tests without a
// parameter stay plain TEST_F.
class PlayAsyncEndlessTest : public PlayAsyncTest, public ::testing::WithParamInterface<TimelineEndMode> {};

TEST_P(PlayAsyncEndlessTest, StoppingReleasesEveryAwaitingCallerInTheSameFrame) {
    // Holding or looping never ends by itself: awaiting it only ends because Stop() is called.
    auto& player = MakePlayer("Endless", 0.2, GetParam());
    auto first = TimelinePlayerExtensions::PlayAsync(&player);
    auto second = TimelinePlayerExtensions::PlayAsync(&player);
    // Five times the length of the clip, so a player that ended by itself would have done so by
    // now.
    app.RunFor(1.0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(first.IsCompleted());
    // Taken before Stop and compared afterwards. No frame is run in between, so both tasks must
    // have completed inside the Stop call.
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
    // Cancelling does not cut off the timeline that is playing. The second one runs to its end,
    // then the sequence finishes as successful, not as cancelled, without starting the third.
    cancellation.Cancel();
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 2));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(two.State(), TimelinePlayState::Stopped);
    EXPECT_EQ(threePlayed, 0);
    // Some more frames, to catch a third timeline that would start late.
    app.RunFrames(10);
    EXPECT_EQ(threePlayed, 0);
}

// Plays a timeline as a member task, then moves its own object.
class Cutscene : public Component {
public:
    bool movedAfterTimeline = false;
    // The code after the wait uses this object, so it must not run once the object is destroyed.
    // The flag tells the tests whether that code was reached.
    Task<void> PlayThenMove(Ref<TimelinePlayer> player) {
        co_await TimelinePlayerExtensions::PlayAsync(player);
        movedAfterTimeline = true;
        GetTransform().SetLocalPosition({3, 0, 0});
    }
};

TEST_F(PlayAsyncTest, MemberTaskStopsWhenItsObjectIsDestroyedWithTheTimelineItAwaits) {
    auto& player = MakePlayer("Intro", 0.2, TimelineEndMode::Hold);
    auto& cutscene = player.GetSceneObject().AddComponent<Cutscene>();
    // Keeps the component's memory alive past the destruction, so that reading movedAfterTimeline
    // afterwards is valid.
    auto cutsceneMemory = cutscene.shared_from_this(); // read after its object is gone
    auto task = cutscene.PlayThenMove(&player);
    app.RunFor(0.5);
    ASSERT_TRUE(player.IsPlaying());

    DestroyImmediate(&player.GetSceneObject()); // stops the player on the way
    EXPECT_FALSE(cutscene.movedAfterTimeline) << "nothing goes on in the middle of the destruction";
    app.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    // Player and Cutscene share one object here, so the task ends as cancelled instead of going on
    // with a destroyed component.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(cutscene.movedAfterTimeline);
}

TEST_F(PlayAsyncTest, MemberTaskGoesOnInTheNextUpdateWhenOnlyTheTimelinesObjectIsDestroyed) {
    auto& player = MakePlayer("Intro", 0.2, TimelineEndMode::Hold);
    // The Cutscene sits on an object of its own and survives the player. Its task therefore goes
    // on and moves the object, one frame after the destruction.
    auto& cutscene = CreateObject("Director").AddComponent<Cutscene>();
    auto task = cutscene.PlayThenMove(&player);
    app.RunFor(0.5);

    DestroyImmediate(&player.GetSceneObject());
    EXPECT_FALSE(cutscene.movedAfterTimeline);
    app.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(cutscene.movedAfterTimeline);
    EXPECT_FLOAT_EQ(cutscene.GetTransform().LocalPosition().x, 3);
}

// The coroutine writes through these references after the wait, so the caller's variables must
// live until the task has completed.
Task<void> PlayThenSpawn(Ref<TimelinePlayer> player, std::string& sceneSeen, Ref<SceneObject>& spawned) {
    co_await TimelinePlayerExtensions::PlayAsync(player);
    sceneSeen = SceneManager::ActiveScene().Name();
    spawned = &CreateObject("AfterIntro");
}

TEST_F(PlayAsyncTest, CallerOfATimelineStoppedByASceneUnloadGoesOnInTheNewScene) {
    Ref<TimelinePlayer> intro;
    // The player is created in the scene passed in, not in the active one, so that unloading Intro
    // destroys it. The lambda writes to the local intro, which must outlive the load.
    SceneManager::Register("Intro", [&](Scene& scene) { intro = &MakePlayer("Intro", 0.2, TimelineEndMode::Hold, &scene); });
    SceneManager::Register("Map", [](Scene& scene) { scene.CreateObject("MapRoot"); });
    auto first = SceneManager::LoadSceneAsync("Intro");
    ASSERT_TRUE(app.RunUntil([&] { return first->IsDone(); }, 1));
    std::string sceneSeen;
    Ref<SceneObject> spawned;
    auto task = PlayThenSpawn(intro, sceneSeen, spawned);
    app.RunFor(0.5);
    ASSERT_TRUE(intro->IsPlaying());

    // Loading Map unloads Intro and with it the awaited player, although its Hold mode would never
    // end by itself.
    auto next = SceneManager::LoadSceneAsync("Map");
    ASSERT_TRUE(app.RunUntil([&] { return next->IsDone(); }, 1));
    EXPECT_FALSE(task.IsCompleted()) << "the unload stopped the timeline; its caller waits for the next update";
    app.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(sceneSeen, "Map");
    ASSERT_TRUE(spawned);
    // The object must have been created in the new scene. Had the caller gone on during the
    // unload, it could have landed in the one being removed.
    EXPECT_EQ(spawned->GetScene(), &SceneManager::ActiveScene());
}

TEST_F(PlayAsyncTest, AnEmptySequenceCompletesAtOnce) {
    // With no player to wait for, the task is complete on return and no frame is needed, unlike
    // the case of a destroyed player above.
    auto task = TimelinePlayerExtensions::PlaySequentiallyAsync({});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

} // namespace
