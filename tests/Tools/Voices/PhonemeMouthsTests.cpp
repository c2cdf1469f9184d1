/*
 * Checks the path from a synthesiser's sounds to the mouth shapes shown while a line is spoken.
 * Two table-driven suites pin the shape of single sounds, one spelt in IPA and the other in
 * Festival's phone names. The other tests take timed shapes through CuesFromShapes, which turns
 * start times into intervals that join up, and through CuesToJson, which writes such intervals as
 * JSON. No synthesiser runs here: the inputs are all literals.
 */
#include "tools/voices/PhonemeMouths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Hollowpine::Tools::Voices {
namespace {

// One row of either table. In the second suite ipa holds Festival's phone names instead, such as
// "iy" or "pau".
struct PhonemeCase {
    const char* ipa;
    MouthShape shape;
};

class ShapeOfPhonemeTest : public ::testing::TestWithParam<PhonemeCase> {};

TEST_P(ShapeOfPhonemeTest, GivesTheMouthOfTheSound) { EXPECT_EQ(ShapeOfPhoneme(GetParam().ipa), GetParam().shape); }

INSTANTIATE_TEST_SUITE_P(
    Sounds, ShapeOfPhonemeTest,
    ::testing::Values(
        PhonemeCase{"m", MouthShape::A}, PhonemeCase{"b", MouthShape::A}, PhonemeCase{"s", MouthShape::B},
        PhonemeCase{"ˈiː", MouthShape::B}, PhonemeCase{"ɛ", MouthShape::C}, PhonemeCase{"ə", MouthShape::C},
        // A diphthong opens like its first vowel; stress marks come first in espeak-ng's spelling.
        PhonemeCase{"ˈaɪ", MouthShape::D}, PhonemeCase{"ɑː", MouthShape::D}, PhonemeCase{"ɔ", MouthShape::E},
        PhonemeCase{"uː", MouthShape::F}, PhonemeCase{"w", MouthShape::F}, PhonemeCase{"f", MouthShape::G},
        PhonemeCase{"v", MouthShape::G}, PhonemeCase{"l", MouthShape::H},
        // Thai tone numbers and Arabic pharyngealisation do not change the lips.
        PhonemeCase{"u2", MouthShape::F}, PhonemeCase{"dˤ", MouthShape::B}, PhonemeCase{"_", MouthShape::X},
        PhonemeCase{"", MouthShape::X}, PhonemeCase{"ˈ", MouthShape::X}));

// Needs a fixture type of its own: the rows of an instantiation go to every TEST_P of the suite it
// names, so a shared type would send IPA spellings through ShapeOfArpabet too.
class ShapeOfArpabetTest : public ::testing::TestWithParam<PhonemeCase> {};

TEST_P(ShapeOfArpabetTest, GivesTheMouthOfFestivalsPhone) { EXPECT_EQ(ShapeOfArpabet(GetParam().ipa), GetParam().shape); }

INSTANTIATE_TEST_SUITE_P(
    Phones, ShapeOfArpabetTest,
    ::testing::Values(PhonemeCase{"m", MouthShape::A}, PhonemeCase{"p", MouthShape::A}, PhonemeCase{"s", MouthShape::B},
                      PhonemeCase{"iy", MouthShape::B}, PhonemeCase{"eh", MouthShape::C}, PhonemeCase{"ax", MouthShape::C},
                      PhonemeCase{"ay", MouthShape::D}, PhonemeCase{"aa1", MouthShape::D}, PhonemeCase{"ow", MouthShape::E},
                      PhonemeCase{"uw", MouthShape::F}, PhonemeCase{"w", MouthShape::F}, PhonemeCase{"v", MouthShape::G},
                      PhonemeCase{"l", MouthShape::H}, PhonemeCase{"pau", MouthShape::X}, PhonemeCase{"", MouthShape::X},
                      PhonemeCase{"#", MouthShape::X}));

TEST(CuesFromShapes, CoverTheWholeLineInOrderWithRestAroundTheSounds) {
    // An entry is a start time and a shape, and it lasts until the next one starts: A from 0.1 to
    // 0.3, D from 0.3 to 0.6. The first sound starts late, so an X cue fills 0 to 0.1, and the
    // last entry runs to the line's length, 0.8.
    const auto cues = CuesFromShapes({{0.1, MouthShape::A}, {0.3, MouthShape::D}, {0.6, MouthShape::X}}, 0.8);
    const std::vector<MouthCue> expected{{0.0f, 0.1f, MouthShape::X},
                                         {0.1f, 0.3f, MouthShape::A},
                                         {0.3f, 0.6f, MouthShape::D},
                                         {0.6f, 0.8f, MouthShape::X}};
    EXPECT_EQ(cues, expected);
}

TEST(CuesFromShapes, JoinsEqualShapesAndFoldsSoundsTooShortToSee) {
    // B, B is one cue; the 20 ms C is too short for a mouth and stays B.
    const auto cues =
        CuesFromShapes({{0.0, MouthShape::B}, {0.1, MouthShape::B}, {0.2, MouthShape::C}, {0.22, MouthShape::D}}, 0.5);
    // C would last only 0.22 - 0.20 = 0.02 s, so the B before it is stretched to 0.22, where D
    // begins, and no gap is left.
    const std::vector<MouthCue> expected{{0.0f, 0.22f, MouthShape::B}, {0.22f, 0.5f, MouthShape::D}};
    EXPECT_EQ(cues, expected);
}

TEST(CuesFromShapes, KeepsTimesInsideTheLineWhenTheSynthesiserReportsThemOutOfOrder) {
    // 0.1 comes after 0.3, and 2.0 lies beyond the end of a line of 1.0 s. The checks below leave
    // open which shapes survive and hold the result to the rules of a cue list.
    const auto cues = CuesFromShapes({{0.3, MouthShape::A}, {0.1, MouthShape::D}, {2.0, MouthShape::C}}, 1.0);
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(cues.front().start, 0.0f);
    EXPECT_FLOAT_EQ(cues.back().end, 1.0f);
    // Neighbours must touch, have a length above zero and differ in shape.
    for (std::size_t i = 1; i < cues.size(); ++i) {
        EXPECT_FLOAT_EQ(cues[i].start, cues[i - 1].end);
        EXPECT_LT(cues[i].start, cues[i].end);
        EXPECT_NE(cues[i].shape, cues[i - 1].shape);
    }
}

TEST(CuesFromShapes, ALineWithoutSoundsRests) {
    const std::vector<MouthCue> expected{{0.0f, 0.4f, MouthShape::X}};
    EXPECT_EQ(CuesFromShapes({}, 0.4), expected);
}

TEST(CuesToJson, WritesTheFieldsTheGameReads) {
    // 0.25 and 0.5 are exact in binary, so they compare equal as doubles after passing through
    // float and text.
    const auto document =
        nlohmann::json::parse(CuesToJson({{0.0f, 0.25f, MouthShape::X}, {0.25f, 0.5f, MouthShape::G}}, 0.5));
    EXPECT_DOUBLE_EQ(document["metadata"]["duration"].get<double>(), 0.5);
    ASSERT_EQ(document["mouthCues"].size(), 2u);
    EXPECT_EQ(document["mouthCues"][1]["value"], "G");
    EXPECT_DOUBLE_EQ(document["mouthCues"][1]["start"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(document["mouthCues"][1]["end"].get<double>(), 0.5);
}

} // namespace
} // namespace Hollowpine::Tools::Voices
