/*
 * Checks that a spoken line, given as timed mouth cues, becomes one skeleton animation put
 * together from the skeleton's mouth poses. Cue text is parsed into a line, the generator or the
 * modifier adds the animation to the shared skeleton data, and the tests apply it to a fresh
 * skeleton at chosen times to compare picture and jaw. Lines that cannot be made are checked
 * through a log recorder, which has to exist before the generator does. The skeletons are read
 * from inline JSON with the static picture check switched off for the length of the read.
 */
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonJson.h"
#include "Infrastructure/Characters/LipSync/LipSyncAnimationsGenerator.h"
#include "Infrastructure/Characters/LipSync/LipSyncSkeletonDataModifier.h"
#include "tests/Engine/Audio/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

using namespace Engine::Skeletal;
using Engine::AudioTests::LogRecorder;

// A head with a jaw and a mouth. The rest pose keys the mouth's picture, the jaw's turn,
// offset and scale, and a colour (no part of a mouth pose); A opens a little, D wide
// (without a scale of its own), B and C only change the picture; there is no pose for
// E to H.
constexpr const char* Head = R"({
  "bones": [{"name": "root"}, {"name": "jaw", "parent": "root", "rotation": 5, "y": 10}],
  "slots": [{"name": "mouth", "bone": "jaw", "attachment": "mouth_X"}],
  "skins": [{"name": "default", "attachments": {"mouth": {
    "mouth_X": {"width": 4, "height": 2}, "mouth_A": {"width": 4, "height": 2},
    "mouth_B": {"width": 4, "height": 2}, "mouth_C": {"width": 4, "height": 2},
    "mouth_D": {"width": 4, "height": 2}}}}],
  "animations": {
    "pose_lip_sync_X": {"bones": {"jaw": {"rotate": [{"time": 0, "angle": 0}],
                                          "translate": [{"time": 0, "x": 0, "y": 0}],
                                          "scale": [{"time": 0, "x": 1, "y": 1}]}},
                        "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_X"}],
                                            "color": [{"time": 0, "color": "ffffffff"}]}}},
    "pose_lip_sync_A": {"bones": {"jaw": {"rotate": [{"time": 0, "angle": 10}],
                                          "translate": [{"time": 0, "x": 0, "y": -4}],
                                          "scale": [{"time": 0, "x": 1, "y": 0.8}]}},
                        "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_A"}]}}},
    "pose_lip_sync_D": {"bones": {"jaw": {"rotate": [{"time": 0, "angle": -20}],
                                          "translate": [{"time": 0, "x": 2, "y": 6}]}},
                        "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_D"}]}}},
    "pose_lip_sync_B": {"slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_B"}]}}},
    "pose_lip_sync_C": {"slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_C"}]}}}
  }})";

// The line's name also makes its voice path, as in "Voices/en/Level.One.ogg", and is passed to the
// parser with the cues. The skeleton is given as "head.json", the name the error checks look for.
std::shared_ptr<LipSyncAnimationReferenceAsset> Line(const std::string& name, const std::string& cues) {
    auto line = LipSyncAnimationReferenceAsset::CreateWith("head.json", name, "Voices/en/" + name + ".ogg");
    line->lipSyncTimeline = LipSyncTimeline::Parse(cues, name);
    return line;
}

// Rest, A, rest: the line of the lip-sync example.
constexpr const char* RestOpenRest = R"({"metadata": {"duration": 0.7}, "mouthCues": [
    {"start": 0.0, "end": 0.2, "value": "X"}, {"start": 0.2, "end": 0.5, "value": "A"},
    {"start": 0.5, "end": 0.7, "value": "X"}]})";

class LipSyncGeneratorTest : public ::testing::Test {
  protected:
    // The picture check is a static switch, so it is turned back on right after the read; left
    // off, it would stay off for whatever reads a skeleton next. A failed read leaves `data` null,
    // which is why the tests begin by asserting on it.
    LipSyncGeneratorTest() {
        SkeletonJson::checkPictures = false;
        auto read = SkeletonJson::Read(Head, "head.json", ".");
        data = read.data;
        SkeletonJson::checkPictures = true;
    }
    // Counts by name over the whole list, since FindAnimation gives a single result and would not
    // reveal a second animation of the same name.
    [[nodiscard]] int Count(const std::string& name) const {
        int count = 0;
        for (const auto& animation : data->animations)
            count += animation->Name() == name;
        return count;
    }
    // The pose the line's animation gives at `time`.
    struct Pose {
        std::string mouth;
        float rotation, x, y, scaleY;
    };
    // Starts from a new skeleton in its setup pose, bones and slots both, so the result depends on
    // the given time alone and not on earlier calls. The line's animation must already be in
    // `data`.
    [[nodiscard]] Pose At(const std::string& line, float time) const {
        Skeleton skeleton(data);
        skeleton.SetBonesToSetupPose();
        skeleton.SetSlotsToSetupPose();
        data->FindAnimation(line)->Apply(skeleton, -1, time, false, nullptr, {});
        const auto* jaw = skeleton.FindBone("jaw");
        return {skeleton.FindSlot("mouth")->attachment, jaw->rotation, jaw->x, jaw->y, jaw->scaleY};
    }

    // The generator and the modifier work on this object directly, so the animations they add are
    // found here afterwards.
    std::shared_ptr<SkeletonData> data;
};

// Pictures and bones behave differently: a picture switches at its cue's start and holds, while
// the jaw is already on its way to the next pose. The times are chosen at a cue's start, halfway
// between two starts, and after the last one.
TEST_F(LipSyncGeneratorTest, RestOpenRestHoldsEachPictureFromItsCueAndMovesTheJawLinearlyBetweenThePoses) {
    ASSERT_NE(data, nullptr);
    LipSyncAnimationsGenerator generator(*data);
    ASSERT_TRUE(generator.AddAnimationForLipSyncTimeline(*Line("Level.Example", RestOpenRest)));
    const auto animation = data->FindAnimation("Level.Example");
    ASSERT_NE(animation, nullptr);
    // Comes from the line's full length, not from its last cue's start at 0.5, so the closing rest
    // is part of the animation.
    EXPECT_FLOAT_EQ(animation->Duration(), 0.7f);
    // Picture, turn, offset and scale; the rest pose's colour is no part of a mouth.
    EXPECT_EQ(animation->Timelines().size(), 4u);

    // Bone values are the setup's (turned 5, 10 up) plus the pose's.
    const auto rest = At("Level.Example", 0.0f);
    EXPECT_EQ(rest.mouth, "mouth_X");
    EXPECT_FLOAT_EQ(rest.rotation, 5.0f);
    const auto before = At("Level.Example", 0.1f);
    EXPECT_EQ(before.mouth, "mouth_X") << "the rest picture until 0.2";
    EXPECT_NEAR(before.rotation, 5.0f + 5.0f, 1e-4f) << "halfway from rest to A";
    // A moves the jaw by -4, and halfway there it has moved by -2, so y is 10 - 2 = 8.
    EXPECT_NEAR(before.y, 10.0f - 2.0f, 1e-4f);
    const auto open = At("Level.Example", 0.2f);
    EXPECT_EQ(open.mouth, "mouth_A");
    EXPECT_NEAR(open.rotation, 15.0f, 1e-4f);
    EXPECT_NEAR(open.scaleY, 0.8f, 1e-4f);
    // 0.35 is the middle between A's start at 0.2 and the rest's at 0.5. The turn is then 5 + 10 /
    // 2 = 10 and the scale (0.8 + 1) / 2 = 0.9.
    const auto closing = At("Level.Example", 0.35f);
    EXPECT_EQ(closing.mouth, "mouth_A") << "A until 0.5";
    EXPECT_NEAR(closing.rotation, 10.0f, 1e-4f) << "halfway from A back to rest";
    EXPECT_NEAR(closing.scaleY, 0.9f, 1e-4f);
    // No cue follows the one at 0.5, so the jaw has arrived at rest and stays there.
    const auto after = At("Level.Example", 0.6f);
    EXPECT_EQ(after.mouth, "mouth_X");
    EXPECT_NEAR(after.rotation, 5.0f, 1e-4f);
    EXPECT_NEAR(after.y, 10.0f, 1e-4f);
}

// Applying the modifier again must replace a line's animation and not add another beside it, so
// both the total and the count per name are checked.
TEST_F(LipSyncGeneratorTest, ApplyingTheModifierTwiceLeavesOneAnimationPerLine) {
    ASSERT_NE(data, nullptr);
    LipSyncSkeletonDataModifier modifier;
    modifier.lipSyncAnimations = {Line("Level.One", RestOpenRest), Line("Level.Two", RestOpenRest)};
    // Taken before the first Apply, so the poses the skeleton came with are not counted as lines.
    const auto before = data->animations.size();
    EXPECT_EQ(modifier.Apply(*data), 2);
    // Replaced lines count as much as new ones in the result, so the second call returns 2 again
    // although the list does not grow.
    EXPECT_EQ(modifier.Apply(*data), 2);
    EXPECT_EQ(data->animations.size(), before + 2);
    EXPECT_EQ(Count("Level.One"), 1);
    EXPECT_EQ(Count("Level.Two"), 1);

    // A line said again with other cues (another language) replaces its animation.
    modifier.lipSyncAnimations = {Line("Level.One", R"({"metadata": {"duration": 1.5}, "mouthCues": [
        {"start": 0.0, "end": 1.5, "value": "D"}]})")};
    modifier.Apply(*data);
    EXPECT_EQ(Count("Level.One"), 1);
    // The earlier version lasted 0.7 s, so 1.5 shows that the new cues took its place and the old
    // animation was not simply kept.
    EXPECT_FLOAT_EQ(data->FindAnimation("Level.One")->Duration(), 1.5f);
    EXPECT_EQ(At("Level.One", 0.1f).mouth, "mouth_D");
}

TEST_F(LipSyncGeneratorTest, APoseWithoutOneOfTheRestTimelinesHoldsTheRestValueThere) {
    ASSERT_NE(data, nullptr);
    LipSyncAnimationsGenerator generator(*data);
    ASSERT_TRUE(generator.AddAnimationForLipSyncTimeline(*Line("Level.Wide", R"({"metadata": {"duration": 1}, "mouthCues": [
        {"start": 0.0, "end": 0.4, "value": "A"}, {"start": 0.4, "end": 0.8, "value": "D"},
        {"start": 0.8, "end": 1.0, "value": "B"}]})")));
    // D has no scale: the jaw goes from A's 0.8 back to the rest's 1, then keeps it for B.
    EXPECT_NEAR(At("Level.Wide", 0.2f).scaleY, 0.9f, 1e-4f);
    // At D's own start the scale has fully reached 1. Had D's missing scale been skipped instead,
    // the jaw would still be at A's 0.8 here.
    EXPECT_NEAR(At("Level.Wide", 0.4f).scaleY, 1.0f, 1e-4f);
    const auto wide = At("Level.Wide", 0.4f);
    EXPECT_EQ(wide.mouth, "mouth_D");
    // D's turn of -20 on top of the setup's 5 gives -15, and its x offset of 2 on top of the
    // setup's 0 gives 2.
    EXPECT_NEAR(wide.rotation, 5.0f - 20.0f, 1e-4f);
    EXPECT_NEAR(wide.x, 2.0f, 1e-4f);
    // B keys only its picture: its bone values are the rest's.
    const auto last = At("Level.Wide", 0.9f);
    EXPECT_EQ(last.mouth, "mouth_B");
    EXPECT_NEAR(last.rotation, 5.0f, 1e-4f);
    EXPECT_NEAR(last.y, 10.0f, 1e-4f);
}

// One line that cannot be made. `what` doubles as the test's name, so it has to be unique and hold
// only letters, digits and underscores.
struct UnmadeLine {
    const char* what;
    const char* cues;
    const char* named; // what the error names
};

// The fixture already derives from ::testing::Test, so just the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LipSyncUnmadeLineTest : public LipSyncGeneratorTest, public ::testing::WithParamInterface<UnmadeLine> {};

TEST_P(LipSyncUnmadeLineTest, GetsNoAnimationAndOneErrorNamingTheLineAndTheFault) {
    ASSERT_NE(data, nullptr);
    // Set up before the generator, so errors from its construction would count towards the single
    // one allowed.
    LogRecorder log;
    LipSyncAnimationsGenerator generator(*data);
    EXPECT_FALSE(generator.AddAnimationForLipSyncTimeline(*Line("Level.Broken", GetParam().cues)));
    EXPECT_EQ(data->FindAnimation("Level.Broken"), nullptr);
    const auto errors = log.At(Engine::LogLevel::Error);
    // An assertion and not an expectation, because the checks below index the first error and need
    // it to be there.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("Level.Broken"), std::string::npos) << errors[0].message;
    EXPECT_NE(errors[0].message.find("head.json"), std::string::npos) << errors[0].message;
    EXPECT_NE(errors[0].message.find(GetParam().named), std::string::npos) << errors[0].message;
    // The lines that can be made still are.
    EXPECT_TRUE(generator.AddAnimationForLipSyncTimeline(*Line("Level.Fine", RestOpenRest)));
}

// In the first case A has a pose and F has none: one missing shape refuses the whole line, and no
// animation with a gap is made.
INSTANTIATE_TEST_SUITE_P(
    Faults, LipSyncUnmadeLineTest,
    ::testing::Values(
        UnmadeLine{"AShapeWithoutItsPose", R"({"metadata": {"duration": 0.6}, "mouthCues": [
            {"start": 0.0, "end": 0.3, "value": "A"}, {"start": 0.3, "end": 0.6, "value": "F"}]})",
                   "pose_lip_sync_F"},
        UnmadeLine{"NoCues", R"({"metadata": {"duration": 0.6}, "mouthCues": []})", "no mouth cues"},
        // A letter outside A to H and X does not parse: the reader leaves that cue out,
        // and a line of such cues only has none.
        UnmadeLine{"OnlyAnUnknownLetter", R"({"metadata": {"duration": 0.6}, "mouthCues": [
            {"start": 0.0, "end": 0.6, "value": "J"}]})",
                   "no mouth cues"}),
    [](const auto& info) { return std::string(info.param.what); });

// The line says nothing but A, and A has its pose, yet it is still refused: the rest pose decides
// which properties a line keys, so without it no line can be built.
TEST(LipSyncGenerator, ASkeletonWithoutARestPoseGetsNoLines) {
    SkeletonJson::checkPictures = false;
    const auto read = SkeletonJson::Read(R"({"bones": [{"name": "root"}],
        "animations": {"pose_lip_sync_A": {"bones": {"root": {"rotate": [{"time": 0, "angle": 3}]}}}}})",
                                         "restless.json", ".");
    // Switched back before the assertion below, which would leave the test on failure and keep the
    // check off for later ones.
    SkeletonJson::checkPictures = true;
    ASSERT_NE(read.data, nullptr) << read.error;
    // Opened after the read, so the one error expected below can come only from the generator.
    LogRecorder log;
    LipSyncAnimationsGenerator generator(*read.data);
    EXPECT_NE(generator.Pose(MouthShape::A), nullptr);
    EXPECT_EQ(generator.Pose(MouthShape::X), nullptr);
    EXPECT_FALSE(generator.AddAnimationForLipSyncTimeline(*Line("Level.Only", R"({"metadata": {"duration": 0.3},
        "mouthCues": [{"start": 0.0, "end": 0.3, "value": "A"}]})")));
    EXPECT_EQ(read.data->FindAnimation("Level.Only"), nullptr);
    ASSERT_EQ(log.At(Engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.At(Engine::LogLevel::Error)[0].message.find("pose_lip_sync_X"), std::string::npos);
}

} // namespace
} // namespace Hollowpine::Infrastructure::Characters::LipSync
