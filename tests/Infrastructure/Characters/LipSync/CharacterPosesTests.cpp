// Every character of Content/Skeletons can speak: it has the nine lip-sync poses, each
// keying what the rest pose keys, and a line using all nine shapes becomes its animation.
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonJson.h"
#include "Infrastructure/Characters/LipSync/LipSyncAnimationsGenerator.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

using namespace Engine::Skeletal;

// Searches the subfolders too, so a new character is covered as soon as its .json lies below the
// folder. The list is needed to register the tests, before any of them runs.
std::vector<std::string> SkeletonFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(HP_CONTENT_DIR) + "/Skeletons"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    return files;
}

class EveryCharacter : public ::testing::TestWithParam<std::string> {};

// First compares the properties each pose keys with those of the rest pose, then builds one line
// from all the shapes and checks the resulting animation against the poses themselves.
TEST_P(EveryCharacter, HasTheNinePosesAndSaysALineOfAllOfThem) {
    const auto read = SkeletonJson::ReadFile(GetParam());
    ASSERT_NE(read.data, nullptr) << read.error;
    LipSyncAnimationsGenerator generator(*read.data);
    const auto& rest = generator.Pose(MouthShape::X);
    ASSERT_NE(rest, nullptr);
    ASSERT_FALSE(rest->Timelines().empty()) << "the rest pose keys the mouth";
    // A set of property ids makes the comparison independent of the order in which a pose lists
    // its timelines.
    std::set<std::uint64_t> keyed;
    for (const auto& timeline : rest->Timelines())
        keyed.insert(timeline->PropertyId());
    std::vector<MouthCue> cues;
    float at = 0.0f;
    for (const auto shape : AllMouthShapes) {
        const auto& pose = generator.Pose(shape);
        ASSERT_NE(pose, nullptr) << LipSyncAnimationsGenerator::PoseName(shape);
        std::set<std::uint64_t> own;
        for (const auto& timeline : pose->Timelines())
            own.insert(timeline->PropertyId());
        EXPECT_EQ(own, keyed) << LipSyncAnimationsGenerator::PoseName(shape) << " keys what the rest pose keys";
        // The end is the same float sum that becomes the next cue's start, so the cues join
        // without gap or overlap. After the loop `at` is the end of the last cue and serves as the
        // line's duration.
        cues.push_back({at, at + 0.1f, shape});
        at += 0.1f;
    }
    LipSyncAnimationReferenceAsset line;
    line.SetAnimationName("Every.Shape");
    line.lipSyncTimeline = LipSyncTimeline(at, cues);
    ASSERT_TRUE(generator.AddAnimationForLipSyncTimeline(line));
    const auto animation = read.data->FindAnimation("Every.Shape");
    ASSERT_NE(animation, nullptr);
    // Each shape's pose shows in its tenth of a second.
    for (std::size_t i = 0; i < cues.size(); ++i) {
        // Both skeletons are new for each cue, so nothing carries over from the one before. The
        // line is sampled exactly at the cue's start, because bone values move on towards the next
        // pose after it.
        Skeleton spoken(read.data);
        spoken.SetBonesToSetupPose();
        animation->Apply(spoken, -1, cues[i].start, false, nullptr, {});
        Skeleton posed(read.data);
        posed.SetBonesToSetupPose();
        generator.Pose(cues[i].shape)->Apply(posed, -1, 0, false, nullptr, {});
        for (std::size_t slot = 0; slot < posed.Slots().size(); ++slot)
            EXPECT_EQ(spoken.Slots()[slot].attachment, posed.Slots()[slot].attachment) << Letter(cues[i].shape);
        for (std::size_t bone = 0; bone < posed.Bones().size(); ++bone) {
            EXPECT_NEAR(spoken.Bones()[bone].scaleY, posed.Bones()[bone].scaleY, 1e-5f) << Letter(cues[i].shape);
            EXPECT_NEAR(spoken.Bones()[bone].rotation, posed.Bones()[bone].rotation, 1e-4f) << Letter(cues[i].shape);
        }
    }
}

// Test names may hold only letters, digits and underscores and must be unique, so "koala-2"
// becomes "koala_2". Two files whose stems come out alike, even in different folders, would clash.
INSTANTIATE_TEST_SUITE_P(Content, EveryCharacter, ::testing::ValuesIn(SkeletonFiles()), [](const auto& info) {
    auto name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace
} // namespace Hollowpine::Infrastructure::Characters::LipSync
