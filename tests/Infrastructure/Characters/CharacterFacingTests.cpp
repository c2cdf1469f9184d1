// Which way a character faces: a facing state mirrors the skeleton without changing its
// size, and the walkers turn the character through its facing states and take the sign
// of x from them. A walk between two markers keeps its rhythm in both directions and
// goes up or down as its markers say; coinciding markers move nothing and turn nothing.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/Characters/Movement/SplineMovementController.h"
#include "Infrastructure/Characters/Movement/WalkController.h"
#include "Infrastructure/Characters/SkeletonDirection.h"
#include "Infrastructure/Characters/TimelineSkeletonAnimation.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Skeletal::SkeletonRenderer;
using Infrastructure::Characters::AddFacingStates;
using Infrastructure::Characters::FacingStates;
using Infrastructure::Characters::SkeletonDirection;

class FacingTest : public ::testing::Test {
protected:
    FacingTest() {
        renderer = &koala.AddComponent<SkeletonRenderer>();
        renderer->Initialize(SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json"));
    }
    // Asks the right state for the machine, which the left state shares. The facing must have been
    // filled by AddFacingStates before, as facing.right is used unchecked.
    [[nodiscard]] Infrastructure::State* Current() const { return facing.right->GetStateMachine()->CurrentState(); }

    // The application comes first because the koala below is created inside it.
    Engine::Application app;
    Engine::SceneObject& koala = Engine::CreateObject("Koala");
    SkeletonRenderer* renderer = nullptr;
    // Empty until a test or a derived fixture fills it from AddFacingStates.
    FacingStates facing;
};

struct MirrorCase {
    float scaleBefore;
    bool flipX;
    float scaleAfter;
};

class SkeletonDirectionMirror : public FacingTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(SkeletonDirectionMirror, KeepsTheSizeAndTakesTheFacingsSign) {
    const auto& [before, flip, after] = GetParam();
    renderer->GetSkeleton()->scaleX = before;
    renderer->GetSkeleton()->scaleY = 2;
    auto& direction = koala.AddComponent<SkeletonDirection>();
    direction.skeletonRenderer = renderer;
    direction.flipX = flip;
    // Called directly, with no state machine, so the check covers the mirroring alone.
    direction.OnEnterState();
    EXPECT_EQ(renderer->GetSkeleton()->scaleX, after);
    EXPECT_EQ(renderer->GetSkeleton()->scaleY, 2) << "only x is mirrored";
}

INSTANTIATE_TEST_SUITE_P(Facings, SkeletonDirectionMirror,
                         ::testing::Values(MirrorCase{1.5f, false, 1.5f}, MirrorCase{-1.5f, false, 1.5f},
                                           MirrorCase{1.5f, true, -1.5f}, MirrorCase{-1.5f, true, -1.5f}));

TEST_F(FacingTest, MirrorShowsInTheSameFrameOnAHeldPose) {
    // The head's part must exist and have its place before its x can be compared.
    app.RunFrames(2);
    const float before = renderer->PartFor("head")->GetTransform().LocalPosition().x;
    auto& direction = koala.AddComponent<SkeletonDirection>();
    direction.skeletonRenderer = renderer;
    direction.flipX = true;
    // No frame follows, so entering the state must itself move the drawn parts; nothing else would
    // refresh a pose that is being held.
    direction.OnEnterState();
    EXPECT_NEAR(renderer->PartFor("head")->GetTransform().LocalPosition().x, -before, 1e-3f);
}

TEST_F(FacingTest, FacingStatesStartAsTheSkeletonFacesAndCarryTheirSigns) {
    // Mirrored before the states are added, because the starting state follows the sign the
    // skeleton already has.
    renderer->GetSkeleton()->scaleX = -1;
    facing = AddFacingStates(koala, *renderer);
    app.RunFrame();
    EXPECT_EQ(Current(), facing.left) << "a character drawn mirrored starts facing left";
    EXPECT_EQ(SkeletonDirection::Of(facing.right)->Multiplier(), 1);
    EXPECT_EQ(SkeletonDirection::Of(facing.left)->Multiplier(), -1);
    // Takes effect at once: the scale is read without a frame in between.
    facing.right->Set();
    EXPECT_EQ(renderer->GetSkeleton()->scaleX, 1);
    EXPECT_EQ(SkeletonDirection::Of(nullptr), nullptr);
}

class WalkFacingTest : public FacingTest {
protected:
    WalkFacingTest() {
        clock = &koala.AddComponent<Infrastructure::Characters::TimelineSkeletonAnimation>();
        walker = &koala.AddComponent<Infrastructure::Characters::Movement::WalkController>();
        walker->animationManager = clock;
        facing = AddFacingStates(koala, *renderer);
        walker->right = facing.right;
        walker->left = facing.left;
        // Lets the facing states start, so that the machine has a current state before the first
        // walk.
        app.RunFrame();
    }
    // Places both markers and starts a walk between them. A walk still going is stopped with
    // StopCurrentTransition before the tests call this again.
    void Walk(Engine::Vector3 from, Engine::Vector3 to, float seconds) {
        start.GetTransform().SetPosition(from);
        end.GetTransform().SetPosition(to);
        walker->Duration = seconds;
        walker->From = &start;
        walker->To = &end;
        walker->OnStart();
    }
    // Moves the koala to where it is t seconds after the start and returns that place. The time is
    // absolute and not a step: in a 2 s walk over 4 units, 0.5 gives a quarter of the way, 1 unit.
    [[nodiscard]] Engine::Vector3 At(float t) {
        walker->UpdateCurrentTransition(t);
        return koala.GetTransform().Position();
    }

    // Created after the base fixture is built, so the application is already there.
    Engine::SceneObject& start = Engine::CreateObject("Start");
    Engine::SceneObject& end = Engine::CreateObject("End");
    Infrastructure::Characters::TimelineSkeletonAnimation* clock = nullptr;
    Infrastructure::Characters::Movement::WalkController* walker = nullptr;
};

TEST_F(WalkFacingTest, WalkToTheRightKeepsItsRhythmInTheRightFacing) {
    Walk({0, 0, 0}, {4, 0, 0}, 2);
    EXPECT_EQ(Current(), facing.right);
    EXPECT_EQ(walker->DirectionMultiplier(), 1);
    EXPECT_NEAR(At(0.5f).x, 1, 1e-4f);
    EXPECT_NEAR(At(1.5f).x, 3, 1e-4f);
    // The walk plays on track 5.
    const auto walk = renderer->State()->GetCurrent(5);
    ASSERT_NE(walk, nullptr);
    // 2 / 10 + 1 makes 1.2. At that rate the track stands at 1.2 * 1.5 = 1.8 s, which follows from
    // the last time asked for and not from the sum of both calls.
    EXPECT_NEAR(walk->timeScale, 2.0f / 10 + 1, 1e-5f);
    EXPECT_NEAR(walk->trackTime, 1.2f * 1.5f, 1e-5f);
}

TEST_F(WalkFacingTest, WalkToTheLeftEntersTheLeftFacingAndTakesItsSign) {
    Walk({4, 0, 0}, {0, 0, 0}, 2);
    EXPECT_EQ(Current(), facing.left);
    EXPECT_EQ(walker->DirectionMultiplier(), -1);
    EXPECT_LT(renderer->GetSkeleton()->scaleX, 0);
    EXPECT_NEAR(At(0.5f).x, 3, 1e-4f);
    EXPECT_NEAR(At(2.0f).x, 0, 1e-4f);
}

TEST_F(WalkFacingTest, TheFacingsMultiplierDecidesTheWayAlongX) {
    // A facing authored for a character drawn looking left: its "right" walk is mirrored.
    SkeletonDirection::Of(facing.right)->multiplier = -1;
    Walk({0, 0, 0}, {4, 0, 0}, 2);
    EXPECT_EQ(walker->DirectionMultiplier(), -1);
    // Half of the 4 units is 2, and the facing's sign makes it -2. Along x the markers give only
    // the distance here, so the koala moves away from the end marker.
    EXPECT_NEAR(At(1.0f).x, -2, 1e-4f);
}

// Unlike x, y takes its sign from the markers. The three walks pass y = 2 halfway, rising from 0
// or sinking from 4; had the last one risen it would be at 6.
TEST_F(WalkFacingTest, UpOrDownFollowsTheMarkersWhicheverWayItFaces) {
    Walk({0, 0, 0}, {4, 4, 0}, 2);
    EXPECT_NEAR(At(1.0f).y, 2, 1e-4f) << "up and to the right";
    walker->StopCurrentTransition();
    Walk({4, 0, 0}, {0, 4, 0}, 2);
    EXPECT_NEAR(At(1.0f).y, 2, 1e-4f) << "up and to the left";
    walker->StopCurrentTransition();
    Walk({0, 4, 0}, {4, 0, 0}, 2);
    EXPECT_NEAR(At(1.0f).y, 2, 1e-4f) << "down and to the right";
}

TEST_F(WalkFacingTest, CoincidingMarkersJumpThereTurnNothingAndWalkOnlyWhenAsked) {
    // Left is entered first, so that an unwanted turn to the right would show.
    facing.left->Set();
    // With animateWithoutMovement off, no walk starts, yet the koala must still be put on the
    // marker.
    Walk({7, 3, 0}, {7, 3, 0}, 2);
    EXPECT_EQ(koala.GetTransform().Position(), (Engine::Vector3{7, 3, 0}));
    EXPECT_EQ(Current(), facing.left) << "no facing changes";
    EXPECT_FALSE(walker->Walking());
    walker->animateWithoutMovement = true;
    // The same markers again, now with the walk allowed: the steps play, but position and facing
    // stay as they are.
    walker->OnStart();
    EXPECT_TRUE(walker->Walking());
    EXPECT_EQ(Current(), facing.left);
    EXPECT_EQ(At(1.0f), (Engine::Vector3{7, 3, 0})) << "walking on the spot";
    walker->StopCurrentTransition();
    walker->animateWithoutMovement = false;
    // One object serves as both ends, which must count as coinciding just as two markers in one
    // place do.
    walker->To = &start;  // the very same marker
    walker->OnStart();
    EXPECT_FALSE(walker->Walking());
    EXPECT_EQ(Current(), facing.left);
}

TEST_F(WalkFacingTest, CharacterWithoutFacingStatesStillReachesItsMarker) {
    walker->right = nullptr;
    walker->left = nullptr;
    Walk({4, 0, 0}, {0, 0, 0}, 2);
    EXPECT_GT(renderer->GetSkeleton()->scaleX, 0) << "nothing turns it";
    // With no facing to give a sign, the way along x comes from the markers: from 4 towards 0,
    // halfway is 2.
    EXPECT_NEAR(At(1.0f).x, 2, 1e-4f);
}

TEST_F(FacingTest, PathMovementBackwardsSelectsTheLeftFacing) {
    auto& path = Engine::CreateObject("Path").AddComponent<Hollowpine::Timeline::Tweens::SplinePathComponent>();
    path.path = Engine::SplinePath({{0, 0, 0}, {300, 0, 0}});
    auto& clock = koala.AddComponent<Infrastructure::Characters::TimelineSkeletonAnimation>();
    auto& walker = koala.AddComponent<Infrastructure::Characters::Movement::SplineWithCycleMovementController>();
    walker.animationManager = &clock;
    facing = AddFacingStates(koala, *renderer);
    walker.right = facing.right;
    walker.left = facing.left;
    app.RunFrame();
    // Locations are fractions of the path. Going from 0.8 to 0.2 in 3 s is -0.2 a second, so after
    // one second the koala is at 0.6 of 300 units, which is 180.
    walker.StartTransition(&path, 0.8f, 0.2f, 3);
    EXPECT_EQ(Current(), facing.left);
    EXPECT_EQ(walker.DirectionMultiplier, -1);
    walker.UpdateCurrentTransition(1.0f, false);
    EXPECT_NEAR(koala.GetTransform().Position().x, 0.6f * 300, 1e-2f) << "a fifth of the road a second, backwards";
    // The first movement is ended before the other way is started on the same walker.
    walker.StopCurrentTransition();
    walker.StartTransition(&path, 0.2f, 0.8f, 3);
    EXPECT_EQ(Current(), facing.right);
    EXPECT_EQ(walker.DirectionMultiplier, 1);
}

} // namespace
} // namespace Hollowpine::Tests
