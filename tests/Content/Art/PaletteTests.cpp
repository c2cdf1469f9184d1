// The palette as data: every colour is well formed, and every pair the palette allows
// text on reaches the 4.5 : 1 contrast of WCAG 2; the type scale's font is installed.
#include "Engine/Render/FontLibrary.h"
#include "tests/Content/Art/ArtTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace ArtTests;

// Read once, on first use, and shared by the tests and by the list of text pairs. An unreadable
// file gives a value that is not an object, which callers test for.
const nlohmann::json& Palette() {
    static const nlohmann::json palette = ReadJson(OwnArt + "palette.json");
    return palette;
}

// WCAG 2 relative luminance and contrast ratio of two "#RRGGBB" colours.
double Luminance(const std::string& hex) {
    // The argument is the offset of the channel's two digits, 1, 3 or 5, as position 0 holds the
    // "#". Each value is scaled to 0..1 and made linear before weighting; "77" is 119, or 0.467,
    // and becomes about 0.184.
    const auto channel = [&](int at) {
        const double c = std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}
// The lighter colour is always divided by the darker, so the order of the arguments doesn't
// matter. Black on white gives 1.05 / 0.05 = 21, and equal colours give 1.
double Contrast(const std::string& a, const std::string& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, MatchesKnownRatios) {
    EXPECT_NEAR(Contrast("#000000", "#FFFFFF"), 21.0, 1e-9);
    EXPECT_NEAR(Contrast("#FFFFFF", "#FFFFFF"), 1.0, 1e-9);
    EXPECT_NEAR(Contrast("#777777", "#FFFFFF"), 4.48, 0.01); // the grey that just fails
}

TEST(Palette, ColoursAreSixDigitHex) {
    ASSERT_TRUE(Palette().is_object()) << "Content/Art/palette.json cannot be read";
    const std::regex hex("#[0-9A-F]{6}");
    ASSERT_FALSE(Palette()["colors"].empty());
    for (const auto& [name, value] : Palette()["colors"].items()) {
        // The type is tested first because get would throw on a value that is no string. The whole
        // string must match, so lower-case digits or an added alpha pair fail.
        EXPECT_TRUE(value.is_string() && std::regex_match(value.get<std::string>(), hex)) << name << ": " << value;
    }
}

struct TextPair {
    std::string text;
    std::string background;
};

// Each rule pairs one text colour with a list of backgrounds, and every combination becomes a test
// of its own. An unreadable palette gives no pairs here; ColoursAreSixDigitHex is what reports it.
std::vector<TextPair> TextPairs() {
    std::vector<TextPair> pairs;
    if (!Palette().is_object()) return pairs;
    for (const auto& rule : Palette()["text"])
        for (const auto& background : rule["on"])
            pairs.push_back({rule.value("color", ""), background.get<std::string>()});
    return pairs;
}

class TextContrastTest : public ::testing::TestWithParam<TextPair> {};

TEST_P(TextContrastTest, IsAtLeastFourAndAHalfToOne) {
    const auto& colours = Palette()["colors"];
    // Both names are looked up before use, since indexing a constant JSON object needs a key that
    // exists.
    ASSERT_TRUE(colours.contains(GetParam().text)) << "unknown colour " << GetParam().text;
    ASSERT_TRUE(colours.contains(GetParam().background)) << "unknown colour " << GetParam().background;
    EXPECT_GE(Contrast(colours[GetParam().text], colours[GetParam().background]), 4.5);
}

INSTANTIATE_TEST_SUITE_P(Allowed, TextContrastTest, ::testing::ValuesIn(TextPairs()),
                         [](const ::testing::TestParamInfo<TextPair>& info) {
                             // Colour names end up in the test name, so they must consist of
                             // letters, digits or underscores, and a pair listed twice would give
                             // a duplicate name.
                             return info.param.text + "On" + info.param.background;
                         });

TEST(TypeScale, FontIsInstalledAndTheTaskNumbersAreTheLargest) {
    const auto& type = Palette()["type"];
    const std::string family = type.value("font", "");
    const auto face = Engine::FontLibrary::FindFamily(family, Engine::FontWeight::Regular);
    ASSERT_TRUE(face) << family << " is not found through fontconfig";
    // Fontconfig can answer with a substitute for a missing font, so finding a face isn't enough;
    // its family must be the one asked for.
    EXPECT_EQ(face->family, family);
    ASSERT_TRUE(type["sizes"].is_object() && type["sizes"].contains("task"));
    // The task size is the upper limit for every entry, itself included, and 34 is the lower one.
    const double task = type["sizes"]["task"].get<double>();
    for (const auto& [name, size] : type["sizes"].items()) {
        EXPECT_LE(size.get<double>(), task) << name << ": the numbers of a task are the heroes of the screen";
        EXPECT_GE(size.get<double>(), 34.0) << name << ": smaller than a child reads easily";
    }
}

} // namespace
