// Our own pictures under Content/Art: every one draws through the engine's SVG loader,
// the koala's parts agree with their pictures, and every section has its place.
#include "Engine/Render/SvgRasterizer.h"
#include "tests/Content/Art/ArtTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ArtTests;
namespace fs = std::filesystem;

// Paths are relative to the art folder and use forward slashes, which the "landscapes/" check and
// the test names rely on. Directory order is unspecified, so sorting keeps the order of the tests
// stable.
std::vector<std::string> OwnPictures() {
    std::vector<std::string> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(OwnArt))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            pictures.push_back(fs::relative(entry.path(), OwnArt).generic_string());
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

class OwnPictureTest : public ::testing::TestWithParam<std::string> {};

// The natural size is read first because the raster size is derived from it; either step failing
// ends the test with the loader's own error text.
TEST_P(OwnPictureTest, DrawsThroughTheEngineAtItsOwnSize) {
    const std::string path = OwnArt + GetParam();
    std::string error;
    const auto size = Engine::SvgRasterizer::NaturalSize(path, &error);
    ASSERT_TRUE(size) << path << ": " << error;
    if (GetParam().starts_with("landscapes/")) {
        EXPECT_EQ(*size, (Engine::Vector2{1920, 1080})) << "landscapes fill the canvas";
    }
    // A quarter of each side means a sixteenth of the pixels: a 1920 by 1080 landscape is drawn at
    // 480 by 270. The lower bound of 1 keeps a picture narrower or flatter than 4 units from
    // getting a zero size.
    const int width = std::max(1, static_cast<int>(size->x / 4));
    const int height = std::max(1, static_cast<int>(size->y / 4));
    const auto image = Engine::SvgRasterizer::Rasterize(path, width, height, &error);
    ASSERT_TRUE(image) << path << ": " << error;
    // At least 2 % must be covered: for 480 by 270 the limit is 2592 pixels. Below 50 pixels in
    // total the integer division gives 0, so a single drawn pixel is enough.
    EXPECT_GT(CoveredPixels(*image), width * height / 50) << "nearly nothing is drawn";
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// TestName maps other characters to underscores, so "a-b.svg" and "a_b.svg" in one folder would
// clash.
INSTANTIATE_TEST_SUITE_P(ContentArt, OwnPictureTest, ::testing::ValuesIn(OwnPictures()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestName(info.param); });

// koala/parts.json, the data the koala's skeleton is built from.
class KoalaPartsTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can take the parts array
    // for granted. A part without a name is filed under the empty string.
    void SetUp() override {
        const auto document = ReadJson(OwnArt + "koala/parts.json");
        ASSERT_TRUE(document.is_object() && document["parts"].is_array()) << "koala/parts.json";
        for (const auto& part : document["parts"]) {
            parts.push_back(part);
            byName[part.value("name", "")] = part;
        }
    }
    // The shape is checked before the coordinates are indexed. Edges count as inside: for a size
    // of [100, 80] the point [100, 80] passes and [101, 0] does not.
    static bool Inside(const nlohmann::json& point, const nlohmann::json& size) {
        return point.is_array() && point.size() == 2 && point[0] >= 0 && point[1] >= 0 && point[0] <= size[0] &&
               point[1] <= size[1];
    }
    // Holds the parts in file order, repeated names included, while byName keeps the last part of
    // each name.
    std::vector<nlohmann::json> parts;
    std::map<std::string, nlohmann::json> byName;
};

TEST_F(KoalaPartsTest, HasEveryPartASkeletonNeeds) {
    for (const char* name : {"head", "body", "arm_left", "arm_right", "leg_left", "leg_right", "ear_left", "ear_right",
                             "eyes_open", "eyes_closed"}) {
        EXPECT_TRUE(byName.count(name)) << name;
    }
    // Comparing whole sets fails on a missing mouth and also on one that is not in the list.
    std::set<std::string> mouths;
    for (const auto& part : parts)
        if (part.value("slot", "") == "mouth") mouths.insert(part.value("name", ""));
    EXPECT_EQ(mouths, (std::set<std::string>{"mouth_A", "mouth_B", "mouth_C", "mouth_D", "mouth_E", "mouth_F",
                                             "mouth_G", "mouth_H", "mouth_X"}));
    EXPECT_EQ(byName["eyes_open"]["slot"], byName["eyes_closed"]["slot"]) << "a blink swaps one picture for the other";
}

TEST_F(KoalaPartsTest, SizesAndPivotsAgreeWithThePictures) {
    for (const auto& part : parts) {
        const std::string name = part.value("name", "");
        SCOPED_TRACE(name);
        const auto size = Engine::SvgRasterizer::NaturalSize(OwnArt + "koala/" + part.value("picture", ""));
        ASSERT_TRUE(size);
        // The JSON library compares integers and floating-point numbers by value, so 120 in the
        // file equals 120.0 from the loader.
        EXPECT_EQ(part["size"], nlohmann::json::array({size->x, size->y}));
        EXPECT_TRUE(Inside(part["pivot"], part["size"])) << "the pivot lies on the picture";
        // A root has no parent picture to hang on, so the checks of "parent" and "at" are skipped
        // for it.
        if (part["parent"].is_null()) {
            EXPECT_EQ(name, "body") << "the body is the only root";
            continue;
        }
        const auto parent = byName.find(part.value("parent", ""));
        ASSERT_NE(parent, byName.end()) << "unknown parent " << part["parent"];
        // "at" is measured on the parent's picture, so it is held against the parent's size,
        // unlike the pivot, which is held against the part's own.
        EXPECT_TRUE(Inside(part["at"], parent->second["size"])) << "the part hangs on its parent's picture";
    }
}

// The first part met in a slot becomes the reference, and try_emplace leaves it in place when
// later ones arrive. If mouth_A comes first, each other mouth must match its four fields, or the
// picture would jump when they are swapped.
TEST_F(KoalaPartsTest, PartsOfOneSlotReplaceEachOtherInPlace) {
    std::map<std::string, nlohmann::json> first;
    for (const auto& part : parts) {
        const auto [slot, inserted] = first.try_emplace(part.value("slot", ""), part);
        if (inserted) continue;
        SCOPED_TRACE(part.value("name", ""));
        for (const char* key : {"size", "pivot", "parent", "at"})
            EXPECT_EQ(part[key], slot->second[key]) << key;
    }
}

TEST(Places, EverySectionOfBothGamesHasAPlaceWithItsLandscapeAndFriend) {
    const auto places = ReadJson(OwnArt + "places.json");
    ASSERT_TRUE(places.is_object() && places["places"].is_array());
    std::map<int, nlohmann::json> bySection;
    for (const auto& place : places["places"])
        bySection[place.value("section", 0)] = place;

    const auto list = ReadJson(OwnArt + "pictures.json");
    for (const char* configuration : {"LevelsConfiguration_x10.json", "LevelsConfiguration_x12.json"}) {
        const auto levels = ReadJson(std::string(HP_CONTENT_DIR) + "/Configuration/" + configuration);
        ASSERT_TRUE(levels.is_object()) << configuration;
        for (const auto& level : levels["levels"]) {
            const std::string id = level.value("id", "");
            // The section is the number before the dot: "2.3" gives 2. An id that doesn't start
            // with a number makes stoi throw, which fails the test.
            const int section = std::stoi(id.substr(0, id.find('.')));
            SCOPED_TRACE(std::string(configuration) + " level " + id);
            ASSERT_TRUE(bySection.count(section)) << "section " << section << " has no place";
            const auto& place = bySection[section];
            // The fallback "?" names no real picture, so a missing field fails. An empty fallback
            // would name the art folder itself, which exists.
            EXPECT_TRUE(fs::exists(OwnArt + place.value("landscape", "?")));
            const std::string friendPicture = place.value("friend", "?");
            EXPECT_TRUE(fs::exists(SetArt + friendPicture));
            // The list is keyed by path without the four characters of ".svg": "friends/river.svg"
            // is looked up as "friends/river". The landscape comes from our own art folder, but
            // the friend's file is in the generated one.
            EXPECT_TRUE(list["pictures"].contains(friendPicture.substr(0, friendPicture.size() - 4)))
                << "the friend comes from the set's list";
        }
    }
}

} // namespace
