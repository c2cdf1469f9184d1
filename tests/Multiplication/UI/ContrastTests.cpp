/*
 * Checks the colour arithmetic behind readable text: the contrast ratio of two colours, the laying
 * of a translucent colour over an opaque one, and the darkening of a background until given text
 * colours read on it. The ratio cases run from a table, while the darkening tests use
 * ContrastRatio itself to judge the result.
 */
#include "Multiplication/UI/Contrast.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using namespace Hollowpine::Multiplication::UI;

struct Pair {
    const char* name;
    Color a, b;
    float ratio;
};

class ContrastRatioTest : public ::testing::TestWithParam<Pair> {};

// Ratios as the usual WCAG calculators give them (and as docs/art.md lists the palette's).
TEST_P(ContrastRatioTest, MatchesTheKnownRatioEitherWayRound) {
    const auto& pair = GetParam();
    EXPECT_NEAR(ContrastRatio(pair.a, pair.b), pair.ratio, 0.01f);
    EXPECT_NEAR(ContrastRatio(pair.b, pair.a), pair.ratio, 0.01f);
}

// The first two rows are the ends of the scale. White has luminance 1 and black 0, so the ratio is
// (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
INSTANTIATE_TEST_SUITE_P(Pairs, ContrastRatioTest,
                         ::testing::Values(Pair{"BlackOnWhite", Color::Black(), Color::White(), 21.0f},
                                           Pair{"Same", Color::Rgb(0x7BC96F), Color::Rgb(0x7BC96F), 1.0f},
                                           Pair{"InkOnPaper", Color::Rgb(0x2B3A55), Color::Rgb(0xFFF8EC), 10.82f},
                                           Pair{"InkOnGoDeep", Color::Rgb(0x2B3A55), Color::Rgb(0x6CBC60), 4.89f},
                                           Pair{"WaterDeepOnSkyLight", Color::Rgb(0x2A6F9E), Color::Rgb(0xE3F3FA),
                                                4.78f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Composite, HalfInkOverWhiteLiesBetweenAndAlphaOneIsTheColourItself) {
    const Color ink = Color::Rgb(0x2B3A55);
    const Color half = Composite(ink.WithAlpha(0.5f), Color::White());
    // White is 1 in each channel, so at alpha 0.5 the result is the plain mean of the channel and
    // 1.
    EXPECT_NEAR(half.r, (ink.r + 1.0f) / 2, 1e-5f);
    EXPECT_NEAR(half.b, (ink.b + 1.0f) / 2, 1e-5f);
    EXPECT_EQ(Composite(ink, Color::White()), ink);
    EXPECT_EQ(Composite(ink.WithAlpha(0.0f), Color::White()), Color::White());
}

TEST(DarkenUntilReadable, TheExplanationsThreeColoursAllReadOnTheDarkenedNight) {
    const Color night = Color::Rgb(0x1D2345);
    const std::vector<Color> kinds{Color::Rgb(0xb0e757), Color::Rgb(0xee4061), Color::Rgb(0xffac1d)};
    // A precondition of the test: if all three colours already read, the night would come back
    // unchanged and the comparison of luminances below would fail.
    ASSERT_LT(ContrastRatio(kinds[1], night), MinimumTextContrast) << "the red does not read on the night itself";
    const Color card = DarkenUntilReadable(night, kinds);
    for (const auto& kind : kinds)
        EXPECT_GE(ContrastRatio(kind, card), MinimumTextContrast);
    EXPECT_LT(RelativeLuminance(card), RelativeLuminance(night));
    // Black would pass the contrast checks above as well, so this is what shows that the darkening
    // stops early.
    EXPECT_GT(RelativeLuminance(card), 0.0f) << "darkened no further than needed";
}

TEST(DarkenUntilReadable, AColourThatAlreadyReadsIsKept) {
    const Color paper = Color::Rgb(0xFFF8EC);
    // Compared exactly, not within a tolerance. This is the pair with ratio 10.82 in the table
    // above.
    EXPECT_EQ(DarkenUntilReadable(paper, {Color::Rgb(0x2B3A55)}), paper);
}

} // namespace
