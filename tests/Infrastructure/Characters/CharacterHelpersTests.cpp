// The scene helpers around the characters: a follower on chosen axes, the camera shake
// switched by activation, a character faded through a local variable, and a walk along
// a path with its stepping rhythm.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/App/Variables/Bindings/BindSkeletonAnimationColorAlphaChannelToLocalVariable.h"
#include "Infrastructure/Characters/ObjectFollower.h"
#include "Infrastructure/Characters/ShakeCamera.h"
#include "Infrastructure/Characters/SkeletonDirection.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Timeline/Characters/CharacterTracks.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Infrastructure::Characters::ObjectFollower;

class CharacterHelpersTest : public ::testing::Test {
protected:
    Engine::Application app;
};

TEST_F(CharacterHelpersTest, FollowerOnXKeepsItsYAndZAndEasesTowardsTheTargetPlusOffset) {
    auto& target = Engine::CreateObject("Koala");
    target.GetTransform().SetPosition({10, 5, 2});
    auto& follower = Engine::CreateObject("Balloon");
    follower.GetTransform().SetPosition({0, -3, 7});
    auto& follow = follower.AddComponent<ObjectFollower>();
    follow.targetToFollow = &target;
    // The large y and z values would show at once if the follower took over an axis other than x.
    // Along x the place aimed at is 10 + 1 = 11.
    follow.offset = {1, 100, 100};
    // High enough that the easing, and not the speed limit, shapes the movement.
    follow.maxSpeed = 1000;
    follow.smoothTime = 0.3f;
    app.RunFrame();
    EXPECT_NEAR(follower.GetTransform().Position().x, 11, 1e-3f) << "put on its place at first";
    target.GetTransform().SetPosition({20, 5, 2});
    // The place aimed at is now 21. Only the first frame may jump, so a single frame must end
    // somewhere between 11 and 21.
    app.RunFrame();
    const auto after = follower.GetTransform().Position();
    EXPECT_GT(after.x, 11);
    EXPECT_LT(after.x, 21) << "eased, not jumped";
    EXPECT_FLOAT_EQ(after.y, -3);
    EXPECT_FLOAT_EQ(after.z, 7);
    // Many times the smoothing time of 0.3 s, so what is left of the distance is negligible.
    app.RunFor(5.0);
    EXPECT_NEAR(follower.GetTransform().Position().x, 21, 1e-2f);
}

TEST(ObjectFollowerSmoothing, NeverOvershootsAndRespectsTheSpeedLimit) {
    float velocity = 0, at = 0;
    for (int i = 0; i < 120; ++i) {
        const float before = at;
        // The velocity is read and updated by the call, so the caller has to keep it from step to
        // step; a fresh zero each time would start the easing anew.
        at = ObjectFollower::SmoothDamp(at, 10, velocity, 0.5f, 4, 1.0f / 60);
        EXPECT_LE(at, 10.0f);
        // At 4 units a second a step of 1/60 s covers at most about 0.067. The factor and the
        // small addend allow for rounding.
        EXPECT_LE(at - before, 4.0f / 60 * 1.01f + 1e-4f) << "step " << i;
    }
    // 120 steps are 2 s, in which the limit allows about 8 units. More than 6 shows that the
    // movement keeps near the limit and is not held far below it.
    EXPECT_GT(at, 6.0f);
}

TEST_F(CharacterHelpersTest, ShakeTremblesTheCameraWhileActiveAndPutsItBack) {
    auto& cameraObject = Engine::CreateObject("Main Camera");
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.GetTransform().SetLocalPosition({1, 2, -10});
    auto& holder = Engine::CreateObject("Shake");
    // Switched off before the component is added, so that the first frame does not start the
    // shaking.
    holder.SetActive(false);
    auto& shake = holder.AddComponent<Infrastructure::Characters::ShakeCamera>();
    app.RunFrame();
    EXPECT_EQ(shake.AmplitudeGain(), 0);
    holder.SetActive(true);
    app.RunFrames(5);
    EXPECT_EQ(shake.AmplitudeGain(), 1);
    EXPECT_NE(cameraObject.GetTransform().LocalPosition(), (Engine::Vector3{1, 2, -10}));
    // No frame runs after this, so deactivation itself must clear the gains and restore the
    // camera's exact place.
    holder.SetActive(false);
    EXPECT_EQ(shake.FrequencyGain(), 0);
    EXPECT_EQ(cameraObject.GetTransform().LocalPosition(), (Engine::Vector3{1, 2, -10}));
}

// Adds a koala with a loaded skeleton. The application sits in the base fixture, so it exists
// before the koala is created.
class SkeletonHelpersTest : public CharacterHelpersTest {
protected:
    SkeletonHelpersTest() {
        renderer = &koala.AddComponent<Engine::Skeletal::SkeletonRenderer>();
        renderer->Initialize(
            Engine::Skeletal::SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json"));
    }
    Engine::SceneObject& koala = Engine::CreateObject("Koala");
    Engine::Skeletal::SkeletonRenderer* renderer = nullptr;
};

TEST_F(SkeletonHelpersTest, LocalVariableFadesTheWholeCharacterAndKeepsItsTint) {
    renderer->GetSkeleton()->color = Engine::Color(1, 0.5f, 0.5f, 1);
    auto& fade = koala.AddComponent<Infrastructure::Variables::LocalFloatVariable>();
    // Given before the first frame, which must carry it through the binding into the skeleton's
    // alpha. Red, green and blue keep the tint set above.
    fade.runtimeInitialValue = 0.25f;
    auto& bind = koala.AddComponent<Infrastructure::App::Variables::Bindings::BindSkeletonAnimationColorAlphaChannelToLocalVariable>();
    bind.skeletonAnimation = renderer;
    bind.variable = &fade;
    app.RunFrame();
    EXPECT_EQ(renderer->GetSkeleton()->color, Engine::Color(1, 0.5f, 0.5f, 0.25f));
    fade.SetValue(0.0f);
    // The drawn parts follow the skeleton's colour when a frame runs, so the missing head can only
    // be checked after one.
    app.RunFrame();
    EXPECT_EQ(renderer->PartFor("head"), nullptr) << "a character faded out draws nothing";
    koala.SetActive(false);
    // Alpha is still 0 from the fade. A binding that outlived the deactivation would set it to 1.
    fade.SetValue(1.0f);
    EXPECT_EQ(renderer->GetSkeleton()->color.a, 0.0f) << "not bound while inactive";
}

TEST_F(SkeletonHelpersTest, PathWalkKeepsItsRhythmAndTurnsTheWayItGoes) {
    auto& path = Engine::CreateObject("Road").AddComponent<Hollowpine::Timeline::Tweens::SplinePathComponent>();
    path.path = Engine::SplinePath({{0, 0, 0}, {1000, 0, 0}});
    auto& clock = koala.AddComponent<Infrastructure::Characters::TimelineSkeletonAnimation>();
    auto& walker = koala.AddComponent<Infrastructure::Characters::Movement::SplineWithCycleMovementController>();
    walker.animationManager = &clock;
    const auto facing = Infrastructure::Characters::AddFacingStates(koala, *renderer);
    walker.right = facing.right;
    walker.left = facing.left;
    app.RunFrame();
    auto asset = std::make_shared<Engine::TimelineAsset>("Along");
    // The clip runs from 0 to 2 s. Its track name is the key by which the player binds the koala
    // below.
    auto& clip = asset->AddTrack<Hollowpine::Timeline::Characters::CharacterPathPositionTrack>("Walk").AddClip(0, 2);
    // The clip keeps a name instead of the path itself; the player's SetReferenceValue supplies
    // the object for it.
    clip.settings.spline.exposedName = "Road";
    clip.settings.startLocation = 0.8f;
    clip.settings.endLocation = 0.2f;
    auto& player = Engine::CreateObject("Director").AddComponent<Engine::TimelinePlayer>(asset);
    // The koala is bound and not its walker, so the track has to reach the walker through the
    // character.
    player.SetBinding("Walk", &koala);
    player.SetReferenceValue("Road", &path);
    // Halfway through the clip: 0.8 - 0.3 = 0.5 of the road, which is 500 of its 1000 units.
    player.SetTime(1.0);
    // The time is set first and Evaluate then applies it, so no frames need to run for the koala
    // to move.
    player.Evaluate();
    EXPECT_NEAR(koala.GetTransform().Position().x, 500, 1.0f) << "one second covers 0.3 of the road";
    EXPECT_EQ(renderer->GetSkeleton()->scaleX, -1.0f) << "faces left, the way it goes";
    EXPECT_EQ(facing.left->GetStateMachine()->CurrentState(), facing.left);
    EXPECT_EQ(walker.DirectionMultiplier, -1);
    EXPECT_TRUE(walker.Moving());
    // Past the clip's end at 2 s, so this evaluation has to stop the walker.
    player.SetTime(2.5);
    player.Evaluate();
    EXPECT_FALSE(walker.Moving());
}

// A path clip's facing is entered after the walker's own: backwards along the road,
// still facing right.
TEST_F(SkeletonHelpersTest, PathClipsFacingWinsOverTheWalkersOwn) {
    auto& path = Engine::CreateObject("Road").AddComponent<Hollowpine::Timeline::Tweens::SplinePathComponent>();
    path.path = Engine::SplinePath({{0, 0, 0}, {1000, 0, 0}});
    auto& clock = koala.AddComponent<Infrastructure::Characters::TimelineSkeletonAnimation>();
    auto& walker = koala.AddComponent<Infrastructure::Characters::Movement::SplineWithCycleMovementController>();
    walker.animationManager = &clock;
    const auto facing = Infrastructure::Characters::AddFacingStates(koala, *renderer);
    walker.right = facing.right;
    walker.left = facing.left;
    app.RunFrame();
    auto asset = std::make_shared<Engine::TimelineAsset>("Backwards");
    auto& clip = asset->AddTrack<Hollowpine::Timeline::Characters::CharacterPathPositionTrack>("Walk").AddClip(0, 2);
    clip.settings.spline.exposedName = "Road";
    // A second named reference, for the facing state the clip asks for. The test before leaves it
    // unset, and there the walker picks the left facing by itself.
    clip.settings.direction.exposedName = "Facing";
    clip.settings.startLocation = 0.8f;
    clip.settings.endLocation = 0.2f;
    auto& player = Engine::CreateObject("Director").AddComponent<Engine::TimelinePlayer>(asset);
    player.SetBinding("Walk", &koala);
    player.SetReferenceValue("Road", &path);
    // The name must match the clip's exposedName, and the state must belong to the koala's own
    // facing machine, where the check below looks for it.
    player.SetReferenceValue("Facing", facing.right);
    player.SetTime(1.0);
    player.Evaluate();
    EXPECT_EQ(facing.right->GetStateMachine()->CurrentState(), facing.right);
    EXPECT_GT(renderer->GetSkeleton()->scaleX, 0);
    // The clip's facing changes only how the koala is drawn. The position still comes from the
    // path: 0.5 of 1000 units.
    EXPECT_NEAR(koala.GetTransform().Position().x, 500, 1.0f) << "still going back along the road";
}

} // namespace
} // namespace Hollowpine::Tests

#include "Infrastructure/Characters/SkeletonBoneFollower.h"

namespace Hollowpine::Tests {
namespace {

TEST_F(SkeletonHelpersTest, FollowerStaysOnItsBoneAsTheAnimationMovesIt) {
    auto& sparkle = koala.CreateChild("Sparkle");
    auto& follow = sparkle.AddComponent<Infrastructure::Characters::SkeletonBoneFollower>();
    follow.SkeletonRenderer = renderer;
    follow.BoneName = "arm_right";
    // Called once the renderer and the bone's name are set, as it works from those two.
    follow.Initialize();
    renderer->Play(0, "wave", true);
    app.RunFrames(10);
    // The sparkle is a child of the koala, so its local place can be compared directly with the
    // bone's coordinates, which are relative to the skeleton.
    const auto* arm = renderer->GetSkeleton()->FindBone("arm_right");
    EXPECT_NEAR(sparkle.GetTransform().LocalPosition().x, arm->WorldX(), 1e-3f);
    EXPECT_NEAR(sparkle.GetTransform().LocalEulerAngles().z, arm->WorldRotationX(), 1e-3f);
    // A bone that is not found gives false and keeps the old name, so the follower stays on the
    // arm.
    EXPECT_FALSE(follow.SetBone("tail"));
    EXPECT_EQ(follow.BoneName, "arm_right") << "a bone the koala lacks changes nothing";
}

} // namespace
} // namespace Hollowpine::Tests

#include "Infrastructure/Characters/Movement/WalkWhileMoving.h"

namespace Hollowpine::Tests {
namespace {

TEST_F(SkeletonHelpersTest, MovedCharacterWalksFacingItsWayAndRestsWhenItStops) {
    renderer->Play(0, "idle", true);
    auto& walker = koala.AddComponent<Infrastructure::Characters::Movement::WalkWhileMoving>();
    walker.skeleton = renderer;
    const auto facing = Infrastructure::Characters::AddFacingStates(koala, *renderer);
    walker.right = facing.right;
    walker.left = facing.left;
    // The koala stands still for two frames, which must leave the idle animation alone.
    app.RunFrames(2);
    // Looks the animation up anew at each call, since the entry on track 0 changes when the walker
    // switches. Something must be playing there, as the entry is used unchecked.
    const auto current = [&] { return renderer->State()->GetCurrent(0)->animation->Name(); };
    EXPECT_EQ(current(), "idle");
    for (int i = 1; i <= 10; ++i) {
        // Moved from outside in equal steps of 4 units to the left; the walker has only the change
        // of position to tell speed and direction from.
        koala.GetTransform().SetLocalPosition({-4.0f * static_cast<float>(i), 0, 0});
        app.RunFrame();
    }
    EXPECT_EQ(current(), "walk");
    EXPECT_FALSE(walker.FacingRight());
    EXPECT_EQ(renderer->GetSkeleton()->scaleX, -1.0f) << "turned by its Left state";
    EXPECT_EQ(facing.left->GetStateMachine()->CurrentState(), facing.left);
    // At 240 units a second the koala covers 1.5 stretches of 160 units. Each takes one 0.8 s
    // walk, so the animation runs at 1.2 times its speed.
    EXPECT_NEAR(renderer->State()->GetCurrent(0)->timeScale, 240.0f * 0.8f / 160.0f, 1e-3f)
        << "4 units a frame is 240 a second: 1.2 turns of the 0.8 s walk per 160 units";
    // With the position unchanged, three frames are enough for the walk to give way to idle.
    app.RunFrames(3);
    EXPECT_EQ(current(), "idle");
    EXPECT_EQ(renderer->GetSkeleton()->scaleX, -1.0f) << "it keeps facing the way it went";
}

} // namespace
} // namespace Hollowpine::Tests
