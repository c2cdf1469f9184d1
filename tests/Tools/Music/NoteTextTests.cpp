/*
 * Checks the two word parsers of the note data, pitch names to MIDI keys and beat lengths to
 * ticks. Each parser has one table of accepted words with their values and one of words it must
 * refuse with a FormatException. The tables hold the limits as well as ordinary words, so a new
 * spelling rule belongs in both.
 */
#include "Engine/Core/Exceptions.h"
#include "tools/music/NoteText.h"

#include <gtest/gtest.h>
#include <string>

namespace Hollowpine::Tools::Music {
namespace {

struct PitchCase {
    const char* pitch;
    int key;
};

class PitchName : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchName, GivesItsMidiKey) { EXPECT_EQ(MidiKeyOf(GetParam().pitch), GetParam().key); }

// The octave goes with the letter, before the accidental is applied: Cb4 is 59, the same key as
// B3, and B#3 is 60, the same as C4. C-1 and G9 are the two ends of the key range.
INSTANTIATE_TEST_SUITE_P(Keys, PitchName,
                         ::testing::Values(PitchCase{"C4", 60}, PitchCase{"A4", 69}, PitchCase{"C#4", 61},
                                           PitchCase{"Db4", 61}, PitchCase{"Bb3", 58}, PitchCase{"B3", 59},
                                           PitchCase{"Cb4", 59}, PitchCase{"B#3", 60}, PitchCase{"E5", 76},
                                           PitchCase{"A#4", 70}, PitchCase{"C-1", 0}, PitchCase{"G9", 127},
                                           PitchCase{"A0", 21}),
                         [](const auto& info) {
                             // Test names may not contain # or -, so C#4 becomes Cs4 and C-1
                             // becomes Cm1.
                             std::string name = info.param.pitch;
                             for (char& c : name)
                                 c = c == '#' ? 's' : c == '-' ? 'm' : c;
                             return name;
                         });

class NotAPitchName : public ::testing::TestWithParam<const char*> {};

// Looks for the word in its quotes, so even the empty word must show up, as ''.
TEST_P(NotAPitchName, IsRefusedWithTheWordInTheMessage) {
    try {
        (void)MidiKeyOf(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const Engine::FormatException& error) {
        EXPECT_NE(std::string(error.what()).find(std::string("'") + GetParam() + "'"), std::string::npos)
            << error.what();
    }
}

// Most of these are misspelt, but G#9 and Cb-1 are well formed and fail because they come to keys
// 128 and -1.
INSTANTIATE_TEST_SUITE_P(Words, NotAPitchName,
                         ::testing::Values("", "C", "H4", "c4", "#4", "C10", "G#9", "Cb-1", "C-2", "C4x", "C+4", "Cbb4",
                                           "R", "60"));

struct LengthCase {
    const char* beats;
    std::int64_t ticks;
};

class BeatLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BeatLength, LandsOnWholeTicks) { EXPECT_EQ(TicksOf(GetParam().beats), GetParam().ticks); }

// A beat is 480 ticks, so 1/3 gives 160 and 1/16 gives 30. A decimal and a fraction of equal
// length, such as 1.5 and 3/2, must agree.
INSTANTIATE_TEST_SUITE_P(Lengths, BeatLength,
                         ::testing::Values(LengthCase{"1", 480}, LengthCase{"4", 1920}, LengthCase{"0.5", 240},
                                           LengthCase{".5", 240}, LengthCase{"1.5", 720}, LengthCase{"0.25", 120},
                                           LengthCase{"0.125", 60}, LengthCase{"1/3", 160}, LengthCase{"2/3", 320},
                                           LengthCase{"3/2", 720}, LengthCase{"1/16", 30}));

class NotABeatLength : public ::testing::TestWithParam<const char*> {};

TEST_P(NotABeatLength, IsRefused) { EXPECT_THROW((void)TicksOf(GetParam()), Engine::FormatException) << GetParam(); }

// Zero, negative and malformed lengths, and lengths that fall between two ticks.
INSTANTIATE_TEST_SUITE_P(Words, NotABeatLength,
                         ::testing::Values("", "0", "0.0", "0/4", "-1", "1/0", "1/7", "0.001", "abc", "1.2.3", "1/",
                                           "/2", "12345.5", "1.", "1e2", " 1"));

} // namespace
} // namespace Hollowpine::Tools::Music
