/*
 * Checks how JSON note data becomes a Score and how mistakes in it are reported. The Piece helper
 * wraps bars and extra fields in a small valid document, so a test shows only the part it is
 * about. Accepted pieces are compared by ticks, keys, velocities and defaults. Refused ones must
 * throw a FormatException whose message contains a given piece of text, so rewording a message in
 * the reader can break the table here.
 */
#include "Engine/Core/Exceptions.h"
#include "tools/music/ScoreReader.h"

#include <gtest/gtest.h>
#include <string>

namespace Hollowpine::Tools::Music {
namespace {

// A piece of one track around the given bars (a JSON list of strings) and track fields.
std::string Piece(const std::string& bars, const std::string& trackFields = "", const std::string& pieceFields = "") {
    // Extra fields are spliced in front of another key, so each non-empty argument must end with
    // its own comma, as in "gate": 0.5, with the comma included.
    return R"({"title": "Test", "tempo": 120, "beatsPerBar": 4,)" + pieceFields +
           R"( "tracks": [{"name": "Flute", "program": 74,)" + trackFields + R"( "bars": )" + bars + "}]}";
}

// A word is pitch, beats and velocity, parted by colons; left out, they count as one beat and
// velocity 80. The first bar adds up to 1 + 0.5 + 0.5 + 2 = 4 beats, with the rest taking time but
// making no note. The chord in the second bar becomes three notes that share start tick 1920.
TEST(ScoreReader, PlacesNotesChordsAndRestsOnTicks) {
    const Score score = ScoreReader::Read(Piece(R"(["C4 E4:0.5 G4:0.5:100 R:2", "C4+E4+G4:4"])"));
    EXPECT_EQ(score.title, "Test");
    EXPECT_EQ(score.tempo, 120);
    EXPECT_EQ(score.lengthTicks, 2 * 4 * TicksPerBeat);
    ASSERT_EQ(score.tracks.size(), 1u);
    const Track& track = score.tracks[0];
    EXPECT_EQ(track.name, "Flute");
    EXPECT_EQ(track.program, 74);
    // Must stop the test on a mismatch, since the loop below indexes the six expected rows by the
    // number of notes read.
    ASSERT_EQ(track.notes.size(), 6u);
    const struct {
        std::int64_t start, length;
        int key, velocity;
    } expected[] = {{0, 480, 60, 80},     {480, 240, 64, 80},   {720, 240, 67, 100},
                    {1920, 1920, 60, 80}, {1920, 1920, 64, 80}, {1920, 1920, 67, 80}};
    for (std::size_t i = 0; i < track.notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(track.notes[i].startTick, expected[i].start);
        EXPECT_EQ(track.notes[i].lengthTicks, expected[i].length);
        EXPECT_EQ(track.notes[i].key, expected[i].key);
        EXPECT_EQ(track.notes[i].velocity, expected[i].velocity);
    }
}

// Leaves out every optional field. These values are what a piece gets when it says nothing, so
// changing a default changes how such pieces sound.
TEST(ScoreReader, UnsetFieldsTakeTheirDefaults) {
    const Score score = ScoreReader::Read(R"({"tracks": [{"bars": ["C4:4"]}]})");
    EXPECT_EQ(score.tempo, 100);
    EXPECT_EQ(score.beatsPerBar, 4);
    EXPECT_FALSE(score.loop);
    EXPECT_DOUBLE_EQ(score.peakDecibels, -3.0);
    const Track& track = score.tracks.at(0);
    EXPECT_EQ(track.program, 1);
    EXPECT_FALSE(track.drums);
    EXPECT_EQ(track.volume, 100);
    EXPECT_EQ(track.pan, 64);
    EXPECT_EQ(track.reverb, 40);
    EXPECT_EQ(track.notes.at(0).velocity, 80);
}

// With a gate of 0.5 the one-beat C4 sounds for 240 of its 480 ticks, yet D4 still starts at 480.
// E4 is written as two beats, 960 ticks, and sounds for 480.
TEST(ScoreReader, GateShortensWhatSoundsButNotWhereTheNextNoteStarts) {
    const Score score = ScoreReader::Read(Piece(R"(["C4 D4 E4:2"])", R"( "gate": 0.5, "velocity": 90,)"));
    const auto& notes = score.tracks.at(0).notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].lengthTicks, 240);
    EXPECT_EQ(notes[1].startTick, 480);
    EXPECT_EQ(notes[2].startTick, 960);
    EXPECT_EQ(notes[2].lengthTicks, 480);
    EXPECT_EQ(notes[2].velocity, 90);
}

TEST(ScoreReader, BarLinesInsideABarAreOnlyForTheEye) {
    const Score score = ScoreReader::Read(Piece(R"(["C4 D4 | E4 F4"])"));
    EXPECT_EQ(score.tracks.at(0).notes.size(), 4u);
}

TEST(ScoreReader, OneSecondIsTwoBeatsAt120) {
    Score score = ScoreReader::Read(Piece(R"(["C4:4", "C4:4"])", "", R"( "loop": true,)"));
    EXPECT_TRUE(score.loop);
    EXPECT_EQ(score.MicrosecondsPerBeat(), 500000);
    EXPECT_DOUBLE_EQ(score.Seconds(), 4.0);
}

struct Mistake {
    const char* name;
    std::string json;
    const char* message; // a part of the message that says where and what
};

// Keeps failure output to the short name instead of the whole JSON text.
void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.name; }

class ScoreMistake : public ::testing::TestWithParam<Mistake> {};

// Compares only part of the message, so a case can pin down the place, the reason or both. An
// exception of another type is not caught here and fails the test too.
TEST_P(ScoreMistake, IsRefusedSayingWhereAndWhat) {
    try {
        (void)ScoreReader::Read(GetParam().json);
        FAIL() << "accepted";
    } catch (const Engine::FormatException& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// The bars have four beats. ShortBar is refused for 1 + 1 + 1 = 3 beats in its second bar, and
// LongBar for 4 + 1 = 5, as a plain R lasts one beat. Where a message names a place, bars count
// from 1. The names become test suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScoreMistake,
    ::testing::Values(
        Mistake{"ShortBar", Piece(R"(["C4:4", "C4 D4 E4"])"), "track 'Flute': bar 2: its notes last 3"},
        Mistake{"LongBar", Piece(R"(["C4:4 R"])"), "bar 1: its notes last 5"},
        Mistake{"UnknownPitch", Piece(R"(["C4 D4 H4 E4"])"), "track 'Flute': bar 1: not a pitch name: 'H4'"},
        Mistake{"VelocityZero", Piece(R"(["C4:4:0"])"), "a velocity is a whole number from 1 to 127"},
        Mistake{"VelocityTooHigh", Piece(R"(["C4:4:128"])"), "'C4:4:128'"},
        Mistake{"VelocityNotANumber", Piece(R"(["C4:4:loud"])"), "'C4:4:loud'"},
        Mistake{"RestWithVelocity", Piece(R"(["R:4:60"])"), "a rest has no velocity"},
        Mistake{"TooManyFields", Piece(R"(["C4:2:60:1 R:2"])"), "too many ':'"},
        Mistake{"BetweenTicks", Piece(R"(["C4:1/7 R"])"), "falls between ticks"},
        Mistake{"MisspeltKey", Piece(R"(["C4:4"])", "", R"( "tempi": 90,)"), "unknown key 'tempi'"},
        Mistake{"MisspeltTrackKey", Piece(R"(["C4:4"])", R"( "velocty": 90,)"), "track 'Flute': unknown key 'velocty'"},
        Mistake{"ProgramZero", Piece(R"(["C4:4"])", R"( "program": 0,)"),
                "'program' must be a whole number from 1 to 128"},
        Mistake{"GateZero", Piece(R"(["C4:4"])", R"( "gate": 0,)"), "'gate'"},
        Mistake{"LoudPeak", Piece(R"(["C4:4"])", "", R"( "peakDecibels": 1,)"), "'peakDecibels'"},
        Mistake{"TempoAsText", std::string(R"({"tempo": "fast", "tracks": [{"bars": ["C4:4"]}]})"), "'tempo'"},
        Mistake{"BarNotText", Piece(R"([4])"), "a bar is a text of notes"},
        Mistake{"NoBars", Piece(R"([])"), "'bars' must be a list of bars"},
        Mistake{"NoTracks", std::string(R"({"tempo": 100, "tracks": []})"), "'tracks' must be a list"},
        Mistake{
            "UnequalTracks",
            std::string(R"({"tracks": [{"name": "A", "bars": ["C4:4", "C4:4"]}, {"name": "B", "bars": ["C4:4"]}]})"),
            "track 'B': has 1 bars where the first track has 2"},
        Mistake{"NotJson", std::string("{\"tracks\": [}"), "not JSON"},
        Mistake{"NotAnObject", std::string("[1, 2]"), "one JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Of the 16 MIDI channels one is kept for drums, which leaves 15 for melodic tracks. The reader
// has to refuse the sixteenth itself, before any MIDI is written.
TEST(ScoreReader, FifteenMelodicTracksAndDrumsFitButSixteenDoNot) {
    // The drum track comes first, so each melodic track can be added with a leading comma and the
    // list stays valid JSON for any count.
    const auto piece = [](int melodic) {
        std::string json = R"({"tracks": [{"drums": true, "bars": ["C4:4"]})";
        for (int i = 0; i < melodic; ++i)
            json += R"(, {"bars": ["C4:4"]})";
        return json + "]}";
    };
    EXPECT_EQ(ScoreReader::Read(piece(15)).tracks.size(), 16u);
    EXPECT_THROW((void)ScoreReader::Read(piece(16)), Engine::FormatException);
}

} // namespace
} // namespace Hollowpine::Tools::Music
