// Cut-scene tracks over a real character: the animation's time follows the clip (also
// when scrubbed back), two clips cross-fade on the timeline's clock, a clip without an
// animation fades the track out, tearing the timeline down gives the character back to
// its lower tracks; a walk between two markers keeps its stepping rhythm and faces the
// way it goes; skins come and go with their clips; the gaze follows the look-at clips.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Characters/Skins/SkinableObject.h"
#include "Infrastructure/Timeline/Characters/CharacterTracks.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using namespace Hollowpine::Timeline::Characters;
using Engine::Skeletal::SkeletonRenderer;

// Gives the tests one koala, two markers and a director to evaluate timelines with. The renderer,
// the animation manager and the walker all sit on the koala, so a track bound to that object acts
// on components the test can read back through the pointers kept here.
class CharacterTracksTest : public ::testing::Test {
protected:
    // The manager is handed to the walker by hand, and one frame runs before any test body starts.
    // A component that a test adds later has not had that frame.
    CharacterTracksTest() {
        auto data = SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json");
        EXPECT_NE(data, nullptr);
        renderer = &koala.AddComponent<SkeletonRenderer>();
        renderer->Initialize(data);
        manager = &koala.AddComponent<Infrastructure::Characters::TimelineSkeletonAnimation>();
        walker = &koala.AddComponent<Infrastructure::Characters::Movement::WalkController>();
        walker->animationManager = manager;
        // The markers lie 400 units apart, from -300 to 100. A two-second walk clip between them
        // therefore goes 200 units a second, the number the position and time-scale checks are
        // built on.
        start.GetTransform().SetPosition({-300, 0, 0});
        end.GetTransform().SetPosition({100, 0, 0});
        app.RunFrame();
    }
    // Binds by name: the strings must equal the track names given to AddTrack and the exposedName
    // of a clip's references. Both character tracks are bound even when the asset has just one of
    // them; a test with a "Skin" or "Look" track adds that binding itself.
    Engine::TimelinePlayer& Player(std::shared_ptr<Engine::TimelineAsset> asset) {
        auto& player = Engine::CreateObject("Director").AddComponent<Engine::TimelinePlayer>(std::move(asset));
        player.SetBinding("Animation", &koala);
        player.SetBinding("Walk", &koala);
        player.SetReferenceValue("Start", &start);
        player.SetReferenceValue("End", &end);
        return player;
    }
    // Jumps the timeline to a time without running a frame. The order matters: Evaluate works at
    // the time just set, and Refresh comes last so that bones and scale read afterwards belong to
    // that evaluation.
    void At(Engine::TimelinePlayer& player, double time) {
        player.SetTime(time);
        player.Evaluate();
        renderer->Refresh();
    }
    // The second number is a length, not an end: Clip(track, 1, 1, "happy") covers seconds 1 to 2.
    // The returned reference lets a test change further settings before the asset goes to a
    // player.
    static SkeletonAnimationClip& Clip(SkeletonAnimationTrack& track, double from, double length, const char* name) {
        auto& clip = track.AddClip(from, length);
        clip.settings.animation.AnimationName = name;
        clip.settings.animation.Loop = true;
        return clip;
    }

    // Members are initialised in the order they are declared, so the application exists before the
    // CreateObject calls below it run. Keep it first.
    Engine::Application app;
    Engine::SceneObject& koala = Engine::CreateObject("Koala");
    Engine::SceneObject& start = Engine::CreateObject("Start");
    Engine::SceneObject& end = Engine::CreateObject("End");
    SkeletonRenderer* renderer = nullptr;
    Infrastructure::Characters::TimelineSkeletonAnimation* manager = nullptr;
    Infrastructure::Characters::Movement::WalkController* walker = nullptr;
};

TEST_F(CharacterTracksTest, AnimationTimeFollowsTheClipAlsoBackwards) {
    auto asset = std::make_shared<Engine::TimelineAsset>("Wave");
    auto& track = asset->AddTrack<SkeletonAnimationTrack>("Animation");
    Clip(track, 0, 2, "wave");
    auto& player = Player(asset);
    At(player, 0.9);
    // Animation clips are looked up on track 10 throughout, above the walk on track 5 and the idle
    // animation on track 0.
    const auto entry = renderer->State()->GetCurrent(10);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->Name(), "wave");
    EXPECT_NEAR(entry->trackTime, 0.9f, 1e-4f);
    // Copied as a number, since the next evaluation poses the same bone again and a reference
    // would compare the new value with itself.
    const float raised = renderer->GetSkeleton()->FindBone("arm_right")->rotation;
    At(player, 0.6);
    EXPECT_NEAR(renderer->State()->GetCurrent(10)->trackTime, 0.6f, 1e-4f);
    EXPECT_NE(renderer->GetSkeleton()->FindBone("arm_right")->rotation, raised) << "the earlier pose is shown";
    // The player was never started, so the timeline stays at 0.6 while frames pass. An entry that
    // also advanced with the frame loop would have moved beyond it.
    app.RunFrames(3);
    EXPECT_NEAR(renderer->State()->GetCurrent(10)->trackTime, 0.6f, 1e-4f) << "the frame loop leaves its clock alone";
}

TEST_F(CharacterTracksTest, ConsecutiveClipsCrossFadeOnTheTimelinesClock) {
    auto asset = std::make_shared<Engine::TimelineAsset>("WaveThenHappy");
    auto& track = asset->AddTrack<SkeletonAnimationTrack>("Animation");
    Clip(track, 0, 1, "wave");
    // Starts exactly where the first clip ends, so the clips do not overlap and the fade comes
    // from the mix duration set below.
    auto& second = Clip(track, 1, 1, "happy");
    second.settings.animation.CustomDuration = true;
    second.settings.animation.MixDuration = 0.4f;
    auto& player = Player(asset);
    // Puts "wave" on the track first. Going straight to 1.2 would never evaluate the first clip,
    // and there would be nothing to mix from.
    At(player, 0.5);
    At(player, 1.2);
    const auto entry = renderer->State()->GetCurrent(10);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->Name(), "happy");
    ASSERT_NE(entry->mixingFrom, nullptr);
    // At 1.2 the second clip has run 0.2 s of its 0.4 s fade, so the ratio is 0.2 / 0.4 = 0.5.
    EXPECT_NEAR(entry->mixTime / entry->mixDuration, 0.5f, 1e-3f) << "half way through its fade";
}

// An empty animation name still leaves an entry on the track, one holding the empty animation.
// That differs from a stopped timeline, after which the track has no entry at all.
TEST_F(CharacterTracksTest, ClipWithoutAnimationFadesTheTrackOut) {
    auto asset = std::make_shared<Engine::TimelineAsset>("Pause");
    auto& track = asset->AddTrack<SkeletonAnimationTrack>("Animation");
    Clip(track, 0, 1, "wave");
    Clip(track, 1, 1, "");
    auto& player = Player(asset);
    At(player, 0.5);
    At(player, 1.5);
    const auto entry = renderer->State()->GetCurrent(10);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsEmptyAnimation());
}

TEST_F(CharacterTracksTest, RevertedTrackFallsBackToTheLowerTracks) {
    // Played outside the timeline on the lowest track, so there is something to fall back to once
    // track 10 is cleared.
    renderer->Play(0, "idle", true);
    auto asset = std::make_shared<Engine::TimelineAsset>("Wave");
    Clip(asset->AddTrack<SkeletonAnimationTrack>("Animation"), 0, 1, "wave");
    auto& player = Player(asset);
    // Runs through real frames instead of At, because emptying the track after Stop takes time to
    // pass. The first ten frames have to stay inside the one-second clip, and the second ten have
    // to outlast the fade.
    player.Play();
    app.RunFrames(10);
    EXPECT_NE(renderer->State()->GetCurrent(10), nullptr);
    player.Stop();
    app.RunFrames(10);
    EXPECT_EQ(renderer->State()->GetCurrent(10), nullptr) << "emptied after 0.05 s";
    EXPECT_EQ(renderer->State()->GetCurrent(0)->animation->Name(), "idle");
}

TEST_F(CharacterTracksTest, WalkKeepsItsRhythmAndFacesTheWayItGoes) {
    // One step cycle: the curve takes the share of a second to the share of that second's
    // distance. The ease is symmetrical, so 0.5 gives 0.5, while the speed inside the step still
    // varies.
    walker->cycleConfiguration.curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto asset = std::make_shared<Engine::TimelineAsset>("WalkIn");
    auto& clip = asset->AddTrack<CharacterPositionTrack>("Walk").AddClip(0, 2);
    clip.settings.startLocation.exposedName = "Start";
    clip.settings.endLocation.exposedName = "End";
    auto& player = Player(asset);
    At(player, 0.0);
    EXPECT_TRUE(walker->Walking());
    EXPECT_EQ(renderer->GetSkeleton()->scaleX, 1.0f) << "to the right";
    At(player, 1.0);
    EXPECT_NEAR(koala.GetTransform().Position().x, -100.0f, 1e-3f) << "each whole second covers 200 units";
    // One whole cycle gives 200 units and half of the next gives 100, so the koala stands at -300
    // + 300 = 0.
    At(player, 1.5);
    EXPECT_NEAR(koala.GetTransform().Position().x, 0.0f, 1e-3f) << "an even ease is half way at half a second";
    const auto walk = renderer->State()->GetCurrent(5);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->animation->Name(), "walk");
    // The walk animation is sped up with the pace: 200 units a second gives 200 / 10 + 1 = 21.
    EXPECT_NEAR(walk->timeScale, 200.0f / 10 + 1, 1e-3f);
    At(player, 2.5);  // past the clip
    EXPECT_FALSE(walker->Walking());
    // No evaluation fell on the clip's end at 2.0, so leaving the clip has to put the koala on the
    // marker itself.
    EXPECT_NEAR(koala.GetTransform().Position().x, 100.0f, 1e-3f) << "ends on its marker";
}

TEST_F(CharacterTracksTest, SkinClipDressesOnlyWhileFullyIn) {
    auto& skins = koala.AddComponent<Infrastructure::Characters::SkinableObject>();
    // The fixture's frame ran before this component was added, so it gets one of its own.
    app.RunFrame();
    auto asset = std::make_shared<Engine::TimelineAsset>("Dress");
    auto& clip = asset->AddTrack<SkeletonSkinTrack>("Skin").AddClip(1, 1);
    clip.settings.skin = renderer->GetSkeleton()->Data().FindSkin("hat/crown");
    auto& player = Player(asset);
    player.SetBinding("Skin", &koala);
    // Looks the slot up again at each call, so it reports what the skeleton wears after the latest
    // evaluation.
    const auto hat = [&] { return renderer->GetSkeleton()->AttachmentOf(renderer->GetSkeleton()->Data().FindSlot("hat")); };
    At(player, 0.5);
    EXPECT_EQ(hat(), nullptr);
    At(player, 1.5);
    EXPECT_NE(hat(), nullptr);
    At(player, 2.5);
    EXPECT_EQ(hat(), nullptr) << "taken off as the clip is left";
    EXPECT_EQ(skins.Skins().size(), 0u);
}

// The clips cover seconds 0 to 1 and 2 to 3, so 1.5 falls in the gap. The target has to be cleared
// there and not held over until the next clip.
TEST_F(CharacterTracksTest, GazeFollowsTheClipsAndIsNoneBetweenThem) {
    auto& look = koala.AddComponent<Infrastructure::Characters::LookAtTargetController>();
    look.skeletonAnimation = renderer;
    auto& board = Engine::CreateObject("Board");
    auto asset = std::make_shared<Engine::TimelineAsset>("Look");
    auto& track = asset->AddTrack<LookAtTargetTrack>("Look");
    track.AddClip(0, 1).settings.Target.exposedName = "Board";
    track.AddClip(2, 1).settings.Target.exposedName = "Board";
    auto& player = Player(asset);
    player.SetBinding("Look", &koala);
    player.SetReferenceValue("Board", &board);
    At(player, 0.5);
    EXPECT_EQ(look.LookAtTarget(), &board);
    At(player, 1.5);
    EXPECT_EQ(look.LookAtTarget(), nullptr);
}

} // namespace
} // namespace Hollowpine::Tests

#include "Infrastructure/Characters/SkeletonDirection.h"
#include "Infrastructure/StateMachine.h"

namespace Hollowpine::Tests {
namespace {

// A clip's facing wins over the walker's own once the walk has begun: the koala steps
// backwards to the right, facing left, and still ends on its marker.
TEST_F(CharacterTracksTest, WalkClipsFacingStateIsEnteredAfterTheWalkersOwn) {
    // The states are given to the walker as well, so it has a facing of its own to choose and the
    // clip's choice has something to win over.
    const auto facing = Infrastructure::Characters::AddFacingStates(koala, *renderer);
    walker->right = facing.right;
    walker->left = facing.left;
    auto asset = std::make_shared<Engine::TimelineAsset>("Backwards");
    auto& clip = asset->AddTrack<CharacterPositionTrack>("Walk").AddClip(0, 2);
    clip.settings.startLocation.exposedName = "Start";
    clip.settings.endLocation.exposedName = "End";
    clip.settings.direction.exposedName = "Facing";
    auto& player = Player(asset);
    player.SetReferenceValue("Facing", facing.left);
    At(player, 0.0);
    // The way from -300 to 100 leads right, so the walker alone would pick the right-facing state.
    // Finding the left one current shows that the clip's state was entered later.
    EXPECT_EQ(facing.left->GetStateMachine()->CurrentState(), facing.left);
    EXPECT_LT(renderer->GetSkeleton()->scaleX, 0);
    At(player, 1.0);
    EXPECT_NEAR(koala.GetTransform().Position().x, -100.0f, 1e-3f) << "the walk itself still goes right";
    At(player, 2.5);
    EXPECT_NEAR(koala.GetTransform().Position().x, 100.0f, 1e-3f);
}

TEST_F(CharacterTracksTest, WalkClipWithoutFacingLetsTheWalkerFaceItsWay) {
    const auto facing = Infrastructure::Characters::AddFacingStates(koala, *renderer);
    walker->right = facing.right;
    walker->left = facing.left;
    // Swaps the markers' places before the first evaluation, so the same two-second walk now leads
    // from 100 to -300.
    start.GetTransform().SetPosition({100, 0, 0});
    end.GetTransform().SetPosition({-300, 0, 0});
    auto asset = std::make_shared<Engine::TimelineAsset>("Back");
    auto& clip = asset->AddTrack<CharacterPositionTrack>("Walk").AddClip(0, 2);
    clip.settings.startLocation.exposedName = "Start";
    clip.settings.endLocation.exposedName = "End";
    auto& player = Player(asset);
    // Enters the clip in its middle, with no evaluation at its start, and the facing must be right
    // all the same.
    At(player, 0.5);
    EXPECT_EQ(facing.left->GetStateMachine()->CurrentState(), facing.left);
    EXPECT_LT(renderer->GetSkeleton()->scaleX, 0);
}

} // namespace
} // namespace Hollowpine::Tests
