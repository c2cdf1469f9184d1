// The pictures taken from the vector set at configure time: each one listed is there and
// draws through the engine's SVG loader, mirrored icons come out mirrored, and the
// credits name the set and licence that were installed.
#include "Engine/Render/SvgRasterizer.h"
#include "tests/Content/Art/ArtTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace ArtTests;

std::vector<std::string> ListedPictures() {
    std::vector<std::string> names;
    const auto list = ReadJson(OwnArt + "pictures.json");
    if (list.is_object() && list.contains("pictures"))
        for (const auto& [name, icon] : list["pictures"].items())
            names.push_back(name + ".svg");
    return names;
}

TEST(SetPictureList, NamesPicturesOfEveryKindTheGameDrawsFrom) {
    const auto names = ListedPictures();
    ASSERT_FALSE(names.empty()) << "Content/Art/pictures.json lists no pictures";
    for (const char* kind : {"friends/", "trees/", "plants/", "rocks/", "houses/", "candies/", "coins/", "stars/",
                             "hats/", "glasses/", "crowns/"}) {
        const bool found =
            std::any_of(names.begin(), names.end(), [kind](const std::string& name) { return name.starts_with(kind); });
        EXPECT_TRUE(found) << "no picture under " << kind;
    }
}

class SetPictureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SetPictureTest, IsExtractedAndDrawsThroughTheEngine) {
    const std::string path = SetArt + GetParam();
    std::string error;
    const auto size = Engine::SvgRasterizer::NaturalSize(path, &error);
    ASSERT_TRUE(size) << path << ": " << error;
    EXPECT_FLOAT_EQ(std::max(size->x, size->y), 256.0f) << "the list asks for 256 px on the longer side";

    const auto image = Engine::SvgRasterizer::Rasterize(path, 48, 48, &error);
    ASSERT_TRUE(image) << path << ": " << error;
    // Something is drawn, and not merely a full square: the set's pictures stand free.
    const int covered = CoveredPixels(*image);
    EXPECT_GT(covered, 48 * 48 / 10);
    EXPECT_LT(covered, 48 * 48);
}

INSTANTIATE_TEST_SUITE_P(Listed, SetPictureTest, ::testing::ValuesIn(ListedPictures()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestName(info.param); });

TEST(SetPictures, MirroredAliasDrawsAsItsParentMirrored) {
    // The right hand is the left one's alias with a horizontal flip.
    const auto left = Engine::SvgRasterizer::Rasterize(SetArt + "pointers/hand_left.svg", 64, 64);
    const auto right = Engine::SvgRasterizer::Rasterize(SetArt + "pointers/hand_right.svg", 64, 64);
    ASSERT_TRUE(left && right);
    int differing = 0;
    int asymmetric = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (std::abs(left->At(x, y).a - right->At(63 - x, y).a) > 8) ++differing;
            if (std::abs(left->At(x, y).a - left->At(63 - x, y).a) > 8) ++asymmetric;
        }
    }
    // Antialiasing may round a few edge pixels differently.
    EXPECT_LE(differing, 8);
    // The hand is not symmetric itself, so the check above could tell a missing flip.
    EXPECT_GT(asymmetric, 200);
}

TEST(SetPictures, CreditsNameTheInstalledSetAndItsLicence) {
    const auto set = ReadJson(SetArt + "set.json");
    ASSERT_TRUE(set.is_object()) << "the tool writes set.json next to the pictures";
    EXPECT_EQ(set.value("license", ""), "MIT");
    EXPECT_EQ(set.value("package", ""), "@iconify-json/fluent-emoji-flat");
    EXPECT_EQ(set.value("pictures", 0u), ListedPictures().size());

    const auto credits = ReadJson(std::string(HP_CONTENT_DIR) + "/Credits/credits.json");
    ASSERT_TRUE(credits.is_object());
    bool named = false;
    for (const auto& entry : credits["entries"]) {
        std::string text = entry.value("link", "");
        for (const auto& line : entry["lines"])
            text += "\n" + line.get<std::string>();
        if (text.find(set.value("name", "?")) != std::string::npos) {
            named = true;
            EXPECT_NE(text.find("MIT"), std::string::npos) << "the set's entry names its licence";
            EXPECT_NE(text.find(set.value("link", "?")), std::string::npos) << "the set's entry links to it";
        }
    }
    EXPECT_TRUE(named) << "no credit names " << set.value("name", "?");
}

} // namespace
