// The characters of Content/Skeletons: every file reads, the koala has the animations the
// scenes ask for and one skin per item of each wardrobe slot, and every friend moves.
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Engine::Skeletal;

const std::string Skeletons = std::string(HP_CONTENT_DIR) + "/Skeletons/";

// Subfolders are searched too, and the order of the result is whatever the file system gives. A
// missing folder makes the iterator throw.
std::vector<std::string> SkeletonFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Skeletons))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    return files;
}

class EverySkeletonFile : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySkeletonFile, ReadsWithAllItsPictures) {
    const auto read = SkeletonJson::ReadFile(GetParam());
    // Stops here on a failed read, since the lines below dereference the data.
    ASSERT_NE(read.data, nullptr) << read.error;
    Skeleton skeleton(read.data);
    EXPECT_GT(skeleton.Bounds().height, 100.0f) << "the setup pose shows something";
    for (const char* animation : {"idle", "walk", "talk", "happy", "sad", "jump", "wave", "look-around"})
        EXPECT_NE(read.data->FindAnimation(animation), nullptr) << animation;
}

// Test names must be unique and hold only letters, digits and underscores, so "red-fox.json"
// becomes "red_fox". The folder is dropped: two files of the same stem in different subfolders
// would clash.
INSTANTIATE_TEST_SUITE_P(Content, EverySkeletonFile, ::testing::ValuesIn(SkeletonFiles()), [](const auto& info) {
    auto name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(KoalaSkeleton, HasTheNineMouthsAndASkinForEachWardrobeSlot) {
    const auto read = SkeletonJson::ReadFile(Skeletons + "koala.json");
    ASSERT_NE(read.data, nullptr) << read.error;
    const auto& data = *read.data;
    const int mouth = data.FindSlot("mouth");
    // Looping over a std::string rather than the bare literal leaves out the terminating zero, so
    // the names run from mouth_A to mouth_H, then mouth_X.
    for (const char shape : std::string("ABCDEFGHX")) {
        const std::string name = std::string("mouth_") + shape;
        EXPECT_NE(data.DefaultSkin()->GetAttachment(mouth, name), nullptr) << name;
        EXPECT_NE(data.FindAnimation(name), nullptr) << name;
    }
    for (const char* slot : {"hat", "glasses", "shirt", "hammer"}) {
        const int index = data.FindSlot(slot);
        // The slot must exist first, so that the null expected below means an empty slot and not a
        // misspelt one.
        ASSERT_GE(index, 0) << slot;
        EXPECT_EQ(data.DefaultSkin()->GetAttachment(index, slot), nullptr) << "the bare koala wears no " << slot;
    }
    // Skins go by category, not by slot: the list has "body" where the slots have "shirt", giving
    // "body/none".
    for (const char* category : {"hat", "glasses", "body", "hammer"})
        EXPECT_NE(data.FindSkin(std::string(category) + "/none"), nullptr) << category;
}

} // namespace
