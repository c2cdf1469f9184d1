// The skeleton runtime: poses of a two-bone chain, cross-fades, the update that leaves
// some entries alone, skins put together and the default-skin fallback, events once per
// turn of a loop, curves, and the files it refuses.
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/AnimationState.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Engine::Skeletal {
namespace {

// A shoulder at the origin with an arm 100 units along its x axis; "swing" turns the
// shoulder 0 -> 90 and the arm 0 -> 90 over a second; "reach" holds the shoulder at 90
// and moves it up by 40; "rest" keys the shoulder at 0 only.
constexpr const char* ChainJson = R"({
  "skeleton": {"images": "pictures", "defaultMix": 0.5},
  "bones": [
    {"name": "arm", "parent": "shoulder", "x": 100},
    {"name": "shoulder"}
  ],
  "slots": [
    {"name": "body", "bone": "shoulder", "attachment": "body"},
    {"name": "mouth", "bone": "arm", "attachment": "mouth"},
    {"name": "hat", "bone": "arm"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"width": 10, "height": 10}},
      "mouth": {"mouth": {"path": "mouth_X", "width": 4, "height": 2}}}},
    {"name": "cap", "attachments": {"hat": {"hat": {"path": "cap", "width": 8, "height": 8}}}},
    {"name": "crown", "attachments": {"hat": {"hat": {"path": "crown", "width": 8, "height": 8}}}},
    {"name": "smile", "attachments": {"mouth": {"mouth": {"path": "mouth_D", "width": 4, "height": 2}}}}
  ],
  "events": {"step": {"int": 1}},
  "animations": {
    "swing": {"bones": {
      "shoulder": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
      "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "reach": {"bones": {"shoulder": {
      "rotate": [{"time": 0, "angle": 90}],
      "translate": [{"time": 0, "x": 0, "y": 40}]}}},
    "rest": {"bones": {"shoulder": {"rotate": [{"time": 0, "angle": 0}]}}},
    "walk": {"duration": 1, "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "step", "int": 2}]},
    "shuffle": {"drawOrder": [{"time": 0, "offsets": [{"slot": "body", "offset": 2}]}, {"time": 1}],
                "slots": {"hat": {"attachment": [{"time": 0, "name": "hat"}, {"time": 0.5, "name": null}]}}}
  }
})";

// Each test gets a newly built fixture, so tracks, skins and entry times do not carry over from
// one test to the next. A test sets animations on the state, moves time with Update, and calls
// Pose before it reads a bone or slot, since Update alone does not write to the skeleton.
class SkeletonTest : public ::testing::Test {
protected:
    SkeletonTest() {
        // The test JSON names pictures under /art that no test creates, so the reader must not
        // look for them. The flag is static and has to be set before Read runs.
        SkeletonJson::checkPictures = false;
        auto read = SkeletonJson::Read(ChainJson, "chain.json", "/art");
        // The ASSERT macros return from the enclosing function and cannot be used in a
        // constructor, so a failed read is reported with EXPECT and the reader's message.
        EXPECT_TRUE(read.error.empty()) << read.error;
        data = read.data;
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
    }
    // The flag outlives the fixture, and RefusedPicture below depends on the check being on again,
    // whatever the order the tests run in.
    ~SkeletonTest() override { SkeletonJson::checkPictures = true; }

    // The order matters: Apply writes the local values of the animations into the bones, and
    // UpdateWorldTransform then works out the world positions from them. Swapped, WorldX and
    // WorldRotationX would still describe the pose before.
    void Pose() {
        state->Apply(*skeleton);
        skeleton->UpdateWorldTransform();
    }
    // The result of the search is dereferenced at once, so the name must be a bone of ChainJson,
    // "shoulder" or "arm".
    Bone& BoneNamed(const char* name) { return *skeleton->FindBone(name); }

    // Members are destroyed in reverse order, so this reference keeps the data alive until the
    // skeleton and the state, both built from it, are gone.
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

// ChainJson lists the arm before its parent on purpose. The reader has to put the shoulder at
// index 0 and the arm at 1 with parent 0, so that one pass from front to back meets a parent
// before its children.
TEST_F(SkeletonTest, ReaderKeepsParentsBeforeChildrenWhateverTheFileOrder) {
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[0].name, "shoulder");
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_EQ(data->skins.front()->Name(), "default");
    // Slot 1 is the mouth. The path is put together from the folder given to Read, the skeleton's
    // "images" entry, the attachment's own "path" and the ending: /art + pictures + mouth_X +
    // .svg.
    EXPECT_EQ(data->DefaultSkin()->GetAttachment(1, "mouth")->picture, "/art/pictures/mouth_X.svg");
}

// Expected values are in world space, so they contain the turn of both bones. At 0.5 s the
// shoulder stands at 45 degrees, which puts the arm's origin at 100 * cos 45 = 70.7107 on both
// axes, and the arm's own 45 degrees bring its direction to 90.
struct ChainPose {
    float time;
    float armX, armY;       // the arm bone's world position
    float armRotation;      // its world direction, degrees
};

// Taking both bases gives each row of the table its own chain from the fixture as well as
// GetParam.
class TwoBoneChain : public SkeletonTest, public ::testing::WithParamInterface<ChainPose> {};

TEST_P(TwoBoneChain, IsPosedAtItsTime) {
    const auto& pose = GetParam();
    state->SetAnimation(0, "swing", false);
    state->Update(pose.time);
    Pose();
    const auto& arm = BoneNamed("arm");
    EXPECT_NEAR(arm.WorldX(), pose.armX, 1e-3f);
    EXPECT_NEAR(arm.WorldY(), pose.armY, 1e-3f);
    // std::remainder brings the difference into -180 to 180, so a reading of -180 against an
    // expected 180 gives -360 and then 0, where a plain subtraction would fail.
    const float turn = std::remainder(arm.WorldRotationX() - pose.armRotation, 360.0f);  // 180 and -180 are one direction
    EXPECT_NEAR(turn, 0.0f, 1e-3f) << arm.WorldRotationX();
}

INSTANTIATE_TEST_SUITE_P(KnownTimes, TwoBoneChain,
                         ::testing::Values(ChainPose{0.0f, 100, 0, 0}, ChainPose{0.5f, 70.7107f, 70.7107f, 90},
                                           ChainPose{1.0f, 0, 100, 180},
                                           // Past its end a single play holds its last pose.
                                           ChainPose{3.0f, 0, 100, 180}));

// The swing lasts 1 s, so 2.25 s is two whole turns and a quarter: 90 * 0.25 = 22.5 degrees. The
// local rotation is read here, not the world one.
TEST_F(SkeletonTest, LoopingChainComesRoundToItsStart) {
    state->SetAnimation(0, "swing", true);
    state->Update(2.25f);
    Pose();
    EXPECT_NEAR(BoneNamed("shoulder").rotation, 22.5f, 1e-3f);
}

// One moment of the fade: seconds since "rest" was set, and the shoulder's local rotation and
// height expected then.
struct MixPoint {
    float mixTime;
    float shoulderRotation;
    float shoulderY;
};

class MixingOverDuration : public SkeletonTest, public ::testing::WithParamInterface<MixPoint> {};

// From "reach" (90 degrees, raised by 40) into "rest" (0 degrees, keys no translation)
// over the default half second: the rotation both key cross-fades, the raise that only
// the old one keys fades back to the setup pose.
TEST_P(MixingOverDuration, CrossFadesAndFadesOut) {
    // "reach" has keys at time 0 only, so the shoulder stays at 90 degrees and 40 up however long
    // it plays. What changes after the next SetAnimation comes from the fade alone.
    state->SetAnimation(0, "reach", true);
    state->Update(0.1f);
    Pose();
    const auto entry = state->SetAnimation(0, "rest", true);
    // The length comes from "defaultMix" in ChainJson. The expected values all rest on it, so the
    // test stops here if it differs.
    ASSERT_FLOAT_EQ(entry->mixDuration, 0.5f);
    state->Update(GetParam().mixTime);
    // With 0.125 s of 0.5 s gone the fade is a quarter through: the rotation is 90 * 0.75 = 67.5
    // and the height 40 * 0.75 = 30. At 2 s the fade is long over and must stay at its end, not
    // run on past 0.
    Pose();
    EXPECT_NEAR(BoneNamed("shoulder").rotation, GetParam().shoulderRotation, 1e-3f);
    EXPECT_NEAR(BoneNamed("shoulder").y, GetParam().shoulderY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Times, MixingOverDuration,
                         ::testing::Values(MixPoint{0.0f, 90, 40}, MixPoint{0.125f, 67.5f, 30}, MixPoint{0.25f, 45, 20},
                                           MixPoint{0.5f, 0, 0}, MixPoint{2.0f, 0, 0}));

TEST_F(SkeletonTest, FinishedFadeLetsGoOfTheOldEntry) {
    state->SetAnimation(0, "reach", true);
    state->Update(0.1f);
    Pose();
    const auto entry = state->SetAnimation(0, "rest", true);
    EXPECT_NE(entry->mixingFrom, nullptr);
    // 0.6 s is past the 0.5 s mix, so the Pose that follows shows the finished fade.
    state->Update(0.6f);
    Pose();
    // The old entry may be held until the Update after the finished fade was posed. Zero seconds
    // gives the state that call without moving any time.
    state->Update(0.0f);
    EXPECT_EQ(entry->mixingFrom, nullptr);
}

// Nothing plays on track 0, so the empty animation on track 1 fades towards the setup pose, and
// once that track is emptied the state has nothing left to animate.
TEST_F(SkeletonTest, EmptyAnimationFadesATrackOutAndEmptiesIt) {
    state->SetAnimation(1, "reach", true);
    state->Update(0.1f);
    Pose();
    state->SetEmptyAnimation(1, 0.2f);
    state->Update(0.1f);
    Pose();
    // Half of the 0.2 s fade has passed, so half of the 90 degrees is left. The next step brings
    // the total to 0.25 s, past the end.
    EXPECT_NEAR(BoneNamed("shoulder").rotation, 45, 1e-3f);
    state->Update(0.15f);
    Pose();
    state->Update(0.0f);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    EXPECT_FALSE(state->IsAnimating());
}

TEST_F(SkeletonTest, UpdateLeavesTheSkippedEntriesTimesAlone) {
    const auto driven = state->SetAnimation(1, "swing", false);
    const auto free = state->SetAnimation(0, "walk", true);
    driven->trackTime = 0.25f;
    // The list names entries by pointer and counts for this call only. The driven entry keeps the
    // 0.25 set by hand while "walk" moves on; the next Update has no list and takes the driven
    // entry from 0.25 to 0.75.
    state->Update(0.5f, {driven.get()});
    EXPECT_FLOAT_EQ(driven->trackTime, 0.25f);
    EXPECT_FLOAT_EQ(free->trackTime, 0.5f);
    state->Update(0.5f);
    EXPECT_FLOAT_EQ(driven->trackTime, 0.75f);
}

TEST_F(SkeletonTest, QueuedEntryFollowsAtTheEndOfTheCurrentOne) {
    state->SetAnimation(0, "swing", false);
    // A delay of 0 asks the state to work out the start itself: the swing's 1 s less the 0.5 s
    // default mix gives 0.5, so the cross-fade ends as the swing does.
    const auto next = state->AddAnimation(0, data->FindAnimation("rest"), true, 0);
    EXPECT_FLOAT_EQ(next->delay, 0.5f) << "the end less the mix";
    state->Update(0.4f);
    EXPECT_NE(state->GetCurrent(0), next);
    // The total is now 0.6 s, 0.1 s past the delay. The new entry must start with that remainder,
    // or queued animations would slip by part of a frame at each change.
    state->Update(0.2f);
    EXPECT_EQ(state->GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime, 0.1f, 1e-5f);
}

// Skins by name put together in order; later ones win for the same slot and name.
std::shared_ptr<Skin> Compose(const SkeletonData& data, const std::vector<std::string>& names) {
    // Builds a new skin from those named. Each name must exist in the data, because the result of
    // FindSkin is dereferenced.
    auto skin = std::make_shared<Skin>("composed");
    for (const auto& name : names)
        skin->AddSkin(*data.FindSkin(name));
    return skin;
}

struct SkinCase {
    // Also the last part of the test's name, so it has to be unique and made of letters and digits
    // only.
    std::string name;
    std::vector<std::string> skins;  // none: no skin worn
    // Whether the default skin fills in what the worn skin lacks.
    bool fallback;
    std::string hat;    // picture shown on the hat slot, empty for none
    std::string mouth;  // on the mouth slot
};

class ComposedSkins : public SkeletonTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(ComposedSkins, ShowTheirAttachments) {
    const auto& c = GetParam();
    // With no names the skeleton is left without a skin, not given an empty composed one. The two
    // differ: without the fallback, no skin still shows the default mouth, while a worn skin that
    // has no mouth shows none.
    if (!c.skins.empty()) skeleton->SetSkin(Compose(*data, c.skins));
    skeleton->SetDefaultSkinFallback(c.fallback);
    skeleton->SetSlotsToSetupPose();
    // The hat slot has no attachment in the setup pose, so it is asked for by name, and only after
    // the reset, which would clear it again.
    skeleton->SetAttachment("hat", "hat");
    // Gives the file name alone, "/art/pictures/cap.svg" becoming "cap.svg", and an empty string
    // when the name on the slot leads to no attachment in the skins in use.
    const auto shown = [&](const char* slot) {
        const auto* attachment = skeleton->AttachmentOf(data->FindSlot(slot));
        return attachment ? attachment->picture.substr(attachment->picture.rfind('/') + 1) : std::string{};
    };
    EXPECT_EQ(shown("hat"), c.hat);
    EXPECT_EQ(shown("mouth"), c.mouth);
}

// The two rows that wear both hats differ only in their order, which shows that the skin added
// last decides and not the order in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposedSkins,
    ::testing::Values(SkinCase{"NoSkinShowsTheDefault", {}, true, "", "mouth_X.svg"},
                      SkinCase{"NoSkinShowsTheDefaultEvenWithoutFallback", {}, false, "", "mouth_X.svg"},
                      SkinCase{"OneHat", {"cap"}, true, "cap.svg", "mouth_X.svg"},
                      SkinCase{"SecondHatOnTheSameSlotWins", {"cap", "crown"}, true, "crown.svg", "mouth_X.svg"},
                      SkinCase{"SecondHatTakenOffShowsTheFirst", {"crown", "cap"}, true, "cap.svg", "mouth_X.svg"},
                      SkinCase{"OwnMouthOverTheDefault", {"cap", "smile"}, true, "cap.svg", "mouth_D.svg"},
                      SkinCase{"WithoutFallbackAMissingMouthShowsNothing", {"cap"}, false, "cap.svg", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(SkeletonTest, EventsFireOncePerTurnOfALoop) {
    std::vector<int> fired;
    state->AddListener([&](AnimationEventType type, TrackEntry&, const Event* event) {
        // The listener is told of other types as well, so the type is checked before the event is
        // read.
        if (type == AnimationEventType::Event) fired.push_back(event->intValue);
    });
    state->SetAnimation(0, "walk", true);
    for (int frame = 0; frame < 174; ++frame) {  // 2.9 s at 60 frames a second
        state->Update(1.0f / 60);
        Pose();
    }
    // The keys at 0 and 0.5 s are passed three times each in 2.9 s: at 0, 0.5, 1, 1.5, 2 and 2.5.
    // The first key takes its 1 from the event's definition, the second sets its own 2. Stopping
    // six frames short of 3 s keeps rounding of the summed frame times from adding a seventh
    // event.
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

// 150 frames are 2.5 s, so the turns that end at 1 s and 2 s are counted and the unfinished third
// is not. Pose is not called: completion is reported from Update alone.
TEST_F(SkeletonTest, CompleteIsToldOncePerTurn) {
    int completes = 0;
    state->AddListener([&](AnimationEventType type, TrackEntry&, const Event*) {
        completes += type == AnimationEventType::Complete ? 1 : 0;
    });
    state->SetAnimation(0, "walk", true);
    for (int frame = 0; frame < 150; ++frame)
        state->Update(1.0f / 60);
    EXPECT_EQ(completes, 2);
}

TEST_F(SkeletonTest, FadingOutEntryFiresNoEventsPastItsThreshold) {
    int fired = 0;
    state->AddListener([&](AnimationEventType type, TrackEntry&, const Event*) { fired += type == AnimationEventType::Event; });
    const auto walk = state->SetAnimation(0, "walk", true);
    walk->eventThreshold = 0.5f;
    state->Update(0.1f);
    Pose();
    // The key at 0 has fired in the first 0.1 s and is no part of the count.
    fired = 0;
    // The mix is changed on the returned entry before any time passes. At 1 s long, the seconds of
    // the fade are also its fraction, which makes them easy to hold against the threshold of 0.5.
    state->SetAnimation(0, "rest", true)->mixDuration = 1.0f;
    state->Update(0.45f);  // the walk's 0.5 s key passes while the fade is under half way
    Pose();
    EXPECT_EQ(fired, 1);
    // The walk is at 1.05 s and the fade at 0.95. The loop's first key has come round again, but
    // the count must stay at 1.
    state->Update(0.5f);  // its key at 1.0 s passes when the fade is past half way
    Pose();
    EXPECT_EQ(fired, 1);
}

TEST_F(SkeletonTest, DrawOrderAndAttachmentKeysTakeEffectAtTheirTimes) {
    state->SetAnimation(0, "shuffle", false);
    state->Update(0.1f);
    Pose();
    // The setup order is body 0, mouth 1, hat 2. An offset of 2 moves the body two places towards
    // the end, which leaves 1, 2, 0.
    EXPECT_EQ(skeleton->DrawOrder(), (std::vector<int>{1, 2, 0}));
    // The slot holds the name the key gave it, even though no skin worn here has a hat to show for
    // it.
    EXPECT_EQ(skeleton->Slots()[2].attachment, "hat");
    state->Update(0.5f);
    Pose();
    // At 0.6 s the key with a null name has passed, and null empties the slot.
    EXPECT_EQ(skeleton->Slots()[2].attachment, "");
    state->Update(0.5f);
    Pose();
    // The draw order key at 1 s has no offsets, which means the setup order and not "leave as it
    // is".
    EXPECT_EQ(skeleton->DrawOrder(), (std::vector<int>{0, 1, 2}));
}

// The same curve worked out independently: the Bezier's x and y sampled finely, and the
// y at the sample whose x is nearest the asked time.
float SampledBezier(float cx1, float cy1, float cx2, float cy2, float x) {
    // One coordinate of a cubic Bezier that runs from 0 to 1. The term of the start point is zero
    // and drops out; the end point's factor is 1, which leaves s * s * s.
    const auto b = [](float p1, float p2, float s) {
        return 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
    };
    // The x values asked for and sampled lie between 0 and 1, so a distance of 2 is beaten by the
    // first sample.
    float best = 0, bestDistance = 2;
    for (int i = 0; i <= 200000; ++i) {
        const float s = static_cast<float>(i) / 200000;
        const float d = std::fabs(b(cx1, cx2, s) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = b(cy1, cy2, s);
        }
    }
    return best;
}

// The controls are in the order cx1, cy1, cx2, cy2, and percent is the fraction of the time
// between the two keys.
struct CurvePoint {
    std::array<float, 4> controls;
    float percent;
};

// Needs no skeleton, as a timeline can be asked for its curve on its own.
class BezierCurve : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(BezierCurve, MatchesTheCurveAtKnownPoints) {
    const auto& [c, percent] = GetParam();
    RotateTimeline timeline(2, 0);
    timeline.SetFrame(0, 0, 0);
    // The keys are 2 s and 100 degrees apart, yet the expected value uses neither: CurvePercent
    // takes a fraction of the segment and returns a fraction.
    timeline.SetFrame(1, 2, 100);
    timeline.SetBezier(0, c[0], c[1], c[2], c[3]);
    EXPECT_NEAR(timeline.CurvePercent(0, percent), SampledBezier(c[0], c[1], c[2], c[3], percent), 2e-4f);
}

// The last row has control heights of -0.5 and 1.5, so heights outside 0 to 1 must not be cut off
// by SetBezier.
INSTANTIATE_TEST_SUITE_P(Points, BezierCurve,
                         ::testing::Values(CurvePoint{{0.25f, 0, 0.75f, 1}, 0.5f}, CurvePoint{{0.25f, 0, 0.75f, 1}, 0.2f},
                                           CurvePoint{{0.42f, 0, 1, 1}, 0.3f}, CurvePoint{{0.42f, 0, 1, 1}, 0.9f},
                                           CurvePoint{{0, 0.8f, 0.2f, 1}, 0.1f}, CurvePoint{{0.5f, -0.5f, 0.5f, 1.5f}, 0.6f}));

TEST(CurveTimeline, SymmetricEaseIsHalfWayAtHalfTimeAndSteppedHolds) {
    RotateTimeline timeline(3, 0);
    timeline.SetFrame(0, 0, 0);
    timeline.SetFrame(1, 1, 90);
    timeline.SetFrame(2, 2, 0);
    timeline.SetBezier(0, 0.25f, 0, 0.75f, 1);
    timeline.SetStepped(1);
    // At s = 0.5 this curve has x = 0.09375 + 0.28125 + 0.125 = 0.5 and y = 0.375 + 0.125 = 0.5,
    // so half the time gives half the way.
    EXPECT_NEAR(timeline.CurvePercent(0, 0.5f), 0.5f, 1e-4f);
    EXPECT_LT(timeline.CurvePercent(0, 0.1f), 0.1f) << "an ease starts slowly";
    // A stepped segment stays at its first key right up to the next one, so even 0.99 of the time
    // gives 0.
    EXPECT_FLOAT_EQ(timeline.CurvePercent(1, 0.99f), 0.0f);
}

TEST(TimelineValues, ReadKeysAndMakeEveryKeyLinear) {
    RotateTimeline rotation(3, 0);
    rotation.SetFrame(1, 0.5f, 33);
    EXPECT_FLOAT_EQ(TimelineValues::GetValueFor(rotation, 1), 33);
    TranslateTimeline translation(2, 0);
    translation.SetFrame(1, 1, 4, -6);
    EXPECT_EQ(TimelineValues::GetValueFor(translation, 1), (Vector2{4, -6}));

    // All three keys are made stepped first, so that a key the helper turns linear can be told
    // from one it left alone.
    rotation.SetStepped(0);
    rotation.SetStepped(1);
    rotation.SetStepped(2);
    TimelineValues::SetLinearInterpolationForAllKeyFrames(rotation, 1);
    EXPECT_EQ(rotation.GetCurveType(0), CurveType::Stepped) << "one key has no segment";
    // The second argument counts keys, not segments: 3 keys have the segments 0 and 1, so the
    // curve of key 2 stays as it was.
    TimelineValues::SetLinearInterpolationForAllKeyFrames(rotation, 3);
    EXPECT_EQ(rotation.GetCurveType(0), CurveType::Linear);
    EXPECT_EQ(rotation.GetCurveType(1), CurveType::Linear);
    EXPECT_EQ(rotation.GetCurveType(2), CurveType::Stepped) << "the last key starts no segment";
}

struct BadFile {
    std::string name;
    std::string json;
    std::string mentions;  // the element the message must name
};

class RefusedFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(RefusedFile, GivesNoDataAndNamesTheFileAndTheElement) {
    // With the picture check off, the row's own mistake is the one the reader reports. This class
    // does not use the skeleton fixture, so it sets the flag and puts it back itself, before any
    // expectation.
    SkeletonJson::checkPictures = false;
    const auto read = SkeletonJson::Read(GetParam().json, "friend.json", "/art");
    SkeletonJson::checkPictures = true;
    EXPECT_EQ(read.data, nullptr);
    EXPECT_NE(read.error.find("friend.json"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(GetParam().mentions), std::string::npos) << read.error;
}

// The single quotes are part of the text looked for, so 'x' cannot be matched by a letter inside
// some other word. SkinOnMissingSlot also writes its skins as an object keyed by name, where
// ChainJson has a list; the reader has to get through both forms to reach the slot name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFile,
    ::testing::Values(
        BadFile{"NotJson", R"({"bones": [)", "not a JSON object"},
        BadFile{"NoBones", R"({"slots": []})", "bones"},
        BadFile{"MissingParent", R"({"bones": [{"name": "a", "parent": "torso"}]})", "'torso'"},
        BadFile{"BoneCycle", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})", "cycle"},
        BadFile{"SlotOnMissingBone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "leg"}]})", "'leg'"},
        BadFile{"SkinOnMissingSlot",
                R"({"bones": [{"name": "a"}], "skins": {"default": {"tail": {"t": {"width": 1, "height": 1}}}}})",
                "'tail'"},
        BadFile{"SlotShowsMissingAttachment",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "ghost"}]})", "'ghost'"},
        BadFile{"AnimationOnMissingBone",
                R"({"bones": [{"name": "a"}], "animations": {"wave": {"bones": {"paw": {"rotate": []}}}}})", "'paw'"},
        BadFile{"AnimationFiresMissingEvent",
                R"({"bones": [{"name": "a"}], "animations": {"wave": {"events": [{"time": 0, "name": "boom"}]}}})",
                "'boom'"},
        BadFile{"MixOfMissingAnimation", R"({"bones": [{"name": "a"}], "mixes": [{"from": "x", "to": "y"}]})", "'x'"}),
    [](const auto& info) { return info.param.name; });

// Leaves the picture check as it stands, and so relies on the other tests having switched it back
// on.
TEST(RefusedPicture, AttachmentWhosePictureIsMissingIsNamed) {
    const auto read = SkeletonJson::Read(
        R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {"hat": {"path": "no_such_hat", "width": 1, "height": 1}}}},
            "slots": [{"name": "s", "bone": "a"}]})",
        "koala.json", "/nowhere");
    EXPECT_EQ(read.data, nullptr);
    EXPECT_NE(read.error.find("no_such_hat.svg"), std::string::npos) << read.error;
}

} // namespace
} // namespace Engine::Skeletal

namespace Engine::Skeletal {
namespace {

TEST_F(SkeletonTest, HeldPosesTellWhenTheyChangeNextAndGlidesTellNow) {
    EXPECT_EQ(state->SecondsToNextChange(), std::numeric_limits<float>::infinity()) << "nothing plays";
    const auto walk = state->SetAnimation(0, "walk", true);  // events only, keys at 0 and 0.5
    state->Update(0.2f);
    // The walk is at 0.2 s and its next key at 0.5. A key that only fires an event counts as a
    // change too.
    EXPECT_NEAR(state->SecondsToNextChange(), 0.3f, 1e-5f);
    state->Update(0.5f);
    // At 0.7 s no key is left in this turn, so the time runs to the loop's start at 1 s.
    EXPECT_NEAR(state->SecondsToNextChange(), 0.3f, 1e-5f) << "round the loop to its first key";
    walk->timeScale = 2;
    // The answer is in real seconds: at double speed the 0.3 s of animation pass in 0.15.
    EXPECT_NEAR(state->SecondsToNextChange(), 0.15f, 1e-5f);
    state->SetAnimation(1, "swing", true);
    // The swing moves between its keys, so the pose differs from frame to frame. That 0 wins over
    // the 0.15 s of the other track, as the nearest change counts.
    EXPECT_EQ(state->SecondsToNextChange(), 0.0f);
}

} // namespace
} // namespace Engine::Skeletal

namespace Engine::Skeletal {
namespace {

// Held poses whose keys repeat what is shown already: "blink" keys the open eyes again
// at 1 s and the head's angle again at 2 s before the eyes shut at 3 s and open at 3.5 s
// (the last key, which the loop's start repeats); "hold" keys one angle twice and
// never changes; "breathe" comes round to a start that differs from its last key.
constexpr const char* RepeatsJson = R"({
  "bones": [{"name": "head"}],
  "slots": [{"name": "eyes", "bone": "head", "attachment": "open"}],
  "skins": [{"name": "default", "attachments": {"eyes": {
    "open": {"width": 4, "height": 2}, "shut": {"width": 4, "height": 1}}}}],
  "animations": {
    "blink": {"duration": 4,
      "slots": {"eyes": {"attachment": [{"time": 0, "name": "open"}, {"time": 1, "name": "open"},
                                        {"time": 3, "name": "shut"}, {"time": 3.5, "name": "open"}]}},
      "bones": {"head": {"rotate": [{"time": 0, "angle": 5, "curve": "stepped"}, {"time": 2, "angle": 5}]}}},
    "hold": {"duration": 2, "bones": {"head": {"rotate": [{"time": 0, "angle": 10}, {"time": 1, "angle": 10}]}}},
    "breathe": {"duration": 2, "bones": {"head": {
      "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 1, "x": 1.1, "y": 1}]}}}
  }
})";

struct RepeatedKeys {
    const char* animation;
    float playedFor;
    float nextChange;  // seconds, infinity for never
};

class HeldRepeats : public ::testing::TestWithParam<RepeatedKeys> {};

TEST_P(HeldRepeats, AKeyThatShowsNothingNewIsNoChange) {
    SkeletonJson::checkPictures = false;
    const auto read = SkeletonJson::Read(RepeatsJson, "repeats.json", "/art");
    SkeletonJson::checkPictures = true;
    ASSERT_TRUE(read.error.empty()) << read.error;
    AnimationState state(read.data);
    state.SetAnimation(0, GetParam().animation, true);
    state.Update(GetParam().playedFor);
    // Infinity less infinity is not a number, so EXPECT_NEAR would fail on two equal infinities;
    // they are compared directly.
    if (std::isinf(GetParam().nextChange)) EXPECT_EQ(state.SecondsToNextChange(), GetParam().nextChange);
    else EXPECT_NEAR(state.SecondsToNextChange(), GetParam().nextChange, 1e-5f);
    // Holds for "hold" as well: its keys are not stepped, but a segment from 10 to 10 degrees
    // moves nothing.
    EXPECT_FALSE(read.data->FindAnimation(GetParam().animation)->MovesContinuously());
}

// At 3.6 s "blink" has 0.4 s left in its 4 s turn, its start repeats the open eyes and the angle
// of 5, and the eyes shut 3 s later: 0.4 + 3 = 3.4. "breathe" at 1.5 s shows a width of 1.1 and
// returns to 1 when its 2 s turn ends, 0.5 s on.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeldRepeats,
    ::testing::Values(RepeatedKeys{"blink", 0.0f, 3.0f},                 // past the repeats at 1 s and 2 s
                      RepeatedKeys{"blink", 3.2f, 0.3f},                 // the eyes open again
                      RepeatedKeys{"blink", 3.6f, 3.4f},                 // round the loop to the next shut eyes
                      RepeatedKeys{"hold", 0.5f, std::numeric_limits<float>::infinity()},
                      RepeatedKeys{"breathe", 1.5f, 0.5f}));              // the loop's start is a change

} // namespace
} // namespace Engine::Skeletal
