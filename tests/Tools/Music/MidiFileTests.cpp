/*
 * Checks the MIDI writer at the level of bytes. Variable-length numbers are tested on their own
 * and one tiny score is compared with a hand-written file. The remaining tests parse the written
 * bytes back into events with absolute ticks, so they can ask when something happens without
 * spelling out a whole file. They start from the same one-note score and change only what the case
 * needs.
 */
#include "Engine/Core/Exceptions.h"
#include "tools/music/MidiFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Hollowpine::Tools::Music {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

struct LengthCase {
    std::uint32_t value;
    std::string bytes;
};

class VariableLength : public ::testing::TestWithParam<LengthCase> {};

// Each case sits where the byte count changes or just beside it. 0x7F still fits in one byte,
// while 0x80 splits into the groups 1 and 0; the first gets the continuation bit, which gives 0x81
// 0x00.
TEST_P(VariableLength, UsesSevenBitsABytePlusAContinuationBit) {
    std::string bytes;
    MidiFile::AppendVariableLength(bytes, GetParam().value);
    EXPECT_EQ(bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Lengths, VariableLength,
                         ::testing::Values(LengthCase{0, Bytes({0x00})}, LengthCase{0x40, Bytes({0x40})},
                                           LengthCase{0x7F, Bytes({0x7F})}, LengthCase{0x80, Bytes({0x81, 0x00})},
                                           LengthCase{0x2000, Bytes({0xC0, 0x00})},
                                           LengthCase{0x3FFF, Bytes({0xFF, 0x7F})},
                                           LengthCase{0x4000, Bytes({0x81, 0x80, 0x00})},
                                           LengthCase{0x1FFFFF, Bytes({0xFF, 0xFF, 0x7F})},
                                           LengthCase{0x200000, Bytes({0x81, 0x80, 0x80, 0x00})},
                                           LengthCase{0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})}));

// 0x10000000 is the first value that needs a 29th bit, one above the last accepted case in the
// table.
TEST(MidiFile, LengthsBeyondTwentyEightBitsAreRefused) {
    std::string bytes;
    EXPECT_THROW(MidiFile::AppendVariableLength(bytes, 0x10000000), Engine::ArgumentOutOfRangeException);
}

// One bar of four beats, 1920 ticks, with a single note on key 60 at velocity 100 that fills just
// the first beat. The expected ticks in the tests below are built on these numbers.
Score OneNote() {
    Score score;
    score.title = "T";
    score.tempo = 120;
    score.beatsPerBar = 4;
    score.lengthTicks = 4 * TicksPerBeat;
    Track track;
    track.name = "P";
    track.notes.push_back({0, 480, 60, 100});
    score.tracks.push_back(track);
    return score;
}

// The whole file of one note, byte for byte.
TEST(MidiFile, WritesHeaderTempoTrackAndPartTrack) {
    // After the chunk length 6 come format 1, two tracks and 0x01E0, which is 480 ticks a beat.
    const std::string header = Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0});
    // 0x07A120 is 500000 microseconds a beat, the tempo of 120. The delta 0x8F 0x00 before the end
    // event is 15 * 128 + 0 = 1920 ticks, the full bar.
    const std::string tempoBody = Bytes({0x00, 0xFF, 0x03, 0x01, 'T',  0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00,
                                         0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08, 0x8F, 0x00, 0xFF, 0x2F, 0x00});
    // Deltas count from the previous event. 0x83 0x60 is 3 * 128 + 96 = 480, the length of the
    // note, and 0x8B 0x20 is 11 * 128 + 32 = 1440, which brings the end to 480 + 1440 = 1920.
    const std::string partBody = Bytes({0x00, 0xFF, 0x03, 0x01, 'P',                     // name
                                        0x00, 0xC0, 0x00,                                // program 1
                                        0x00, 0xB0, 0x07, 100,  0x00, 0xB0, 0x0A, 64,    // volume, pan
                                        0x00, 0xB0, 0x5B, 40,                            // reverb
                                        0x00, 0x90, 60,   100,  0x83, 0x60, 0x90, 60, 0, // the note, 480 ticks
                                        0x8B, 0x20, 0xFF, 0x2F, 0x00});                  // end at 1920
    // Fills only the lowest of the four length bytes, so it works for bodies under 256 bytes.
    const auto chunk = [](const std::string& body) {
        return std::string("MTrk") + Bytes({0, 0, 0, static_cast<int>(body.size())}) + body;
    };
    EXPECT_EQ(MidiFile::Write(OneNote()), header + chunk(tempoBody) + chunk(partBody));
}

// Every event of every track chunk, with absolute ticks, read back from the bytes; it
// also checks that each chunk's length is right.
struct ReadEvent {
    std::int64_t tick;
    std::string bytes;
};

// Understands just the event forms the writer produces: meta events, two-byte program changes and
// three-byte channel events, each with its own status byte. A new kind of event in the writer
// needs a matching size here, or the walk loses its place.
std::vector<std::vector<ReadEvent>> ReadTracks(const std::string& file) {
    std::vector<std::vector<ReadEvent>> tracks;
    // The header chunk takes 14 bytes: type, length and six bytes of data.
    std::size_t at = 14;
    while (at < file.size()) {
        EXPECT_EQ(file.substr(at, 4), "MTrk");
        std::size_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = (length << 8) | static_cast<unsigned char>(file[at + 4 + i]);
        const std::size_t end = at + 8 + length;
        std::size_t p = at + 8;
        std::int64_t tick = 0;
        auto& events = tracks.emplace_back();
        while (p < end) {
            std::uint32_t delta = 0;
            unsigned char byte = 0;
            // Rebuilds the delta seven bits at a time until a byte has its top bit clear: 0x83
            // 0x60 gives (3 << 7) | 0x60 = 480.
            do {
                byte = static_cast<unsigned char>(file[p++]);
                delta = (delta << 7) | (byte & 0x7F);
            } while (byte & 0x80);
            tick += delta;
            const auto status = static_cast<unsigned char>(file[p]);
            // Three bytes suit note and controller events. A meta event adds its payload to
            // status, type and length byte, which holds while the payload is under 128 bytes and
            // its length fits in one byte.
            std::size_t size = 3;
            if (status == 0xFF)
                size = 3 + static_cast<unsigned char>(file[p + 2]);
            else if ((status & 0xF0) == 0xC0)
                size = 2;
            events.push_back({tick, file.substr(p, size)});
            p += size;
        }
        // Events must fill the chunk exactly; a wrong length field would leave the walk short of
        // the end or past it.
        EXPECT_EQ(p, end) << "chunk length";
        EXPECT_EQ(events.back().bytes, Bytes({0xFF, 0x2F, 0x00})) << "every track ends with its end";
        at = end;
    }
    return tracks;
}

// A pass is 1920 ticks, so three passes start at 0, 1920 and 3840. Both tracks, the tempo track
// included, must end at 3 * 1920 + 960 = 6720.
TEST(MidiFile, PassesRepeatTheBarsAndTheTailEndsTheFileLater) {
    MidiOptions options;
    options.passes = 3;
    options.tailTicks = 960;
    const auto tracks = ReadTracks(MidiFile::Write(OneNote(), options));
    ASSERT_EQ(tracks.size(), 2u);
    std::vector<std::int64_t> noteOns;
    for (const auto& event : tracks[1])
        if (event.bytes == Bytes({0x90, 60, 100})) noteOns.push_back(event.tick);
    EXPECT_EQ(noteOns, (std::vector<std::int64_t>{0, 1920, 3840}));
    EXPECT_EQ(tracks[0].back().tick, 3 * 1920 + 960);
    EXPECT_EQ(tracks[1].back().tick, 3 * 1920 + 960);
}

// The first note ends on the tick where the second starts on the same key. If the release came
// second, it would cut off the note that had just begun.
TEST(MidiFile, ARepeatedKeyIsReleasedBeforeItSoundsAgain) {
    Score score = OneNote();
    score.tracks[0].notes = {{0, 480, 60, 100}, {480, 480, 60, 90}};
    const auto tracks = ReadTracks(MidiFile::Write(score));
    std::vector<std::string> at480;
    for (const auto& event : tracks[1])
        if (event.tick == 480) at480.push_back(event.bytes);
    EXPECT_EQ(at480, (std::vector<std::string>{Bytes({0x90, 60, 0}), Bytes({0x90, 60, 90})}));
}

TEST(MidiFile, DrumsPlayOnChannelTenAndTheOtherTracksSkipIt) {
    Score score = OneNote();
    score.tracks.clear();
    // One drum track and ten melodic ones are just enough to reach the skipped channel: the first
    // nine melodic tracks take 0 to 8 and the tenth must land on 10.
    for (int i = 0; i < 11; ++i) {
        Track track;
        track.drums = i == 0;
        track.program = 5;
        track.notes.push_back({0, 480, 60, 100});
        score.tracks.push_back(track);
    }
    const auto tracks = ReadTracks(MidiFile::Write(score));
    // Eleven parts plus the tempo track at index 0, which is why the loop starts at 1 and the
    // drums are track 1.
    ASSERT_EQ(tracks.size(), 12u);
    std::vector<int> channels;
    for (std::size_t t = 1; t < tracks.size(); ++t) {
        bool hasProgram = false;
        for (const auto& event : tracks[t]) {
            const auto status = static_cast<unsigned char>(event.bytes[0]);
            if ((status & 0xF0) == 0xC0) {
                hasProgram = true;
                EXPECT_EQ(event.bytes[1], 4) << "General MIDI program 5 is byte 4";
            }
            // Matches releases too, because the writer sends them as note-ons with velocity 0.
            // Each track therefore adds its channel twice.
            if ((status & 0xF0) == 0x90) channels.push_back(status & 0x0F);
        }
        EXPECT_EQ(hasProgram, t != 1) << "the drum kit takes no program change";
    }
    // Note-on and note-off per track.
    EXPECT_EQ(channels, (std::vector<int>{9, 9, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 10, 10}));
}

// Each options object breaks one rule and leaves the other field at its valid default, so the two
// checks are tested apart.
TEST(MidiFile, FewerThanOnePassOrANegativeTailIsRefused) {
    MidiOptions none;
    none.passes = 0;
    EXPECT_THROW((void)MidiFile::Write(OneNote(), none), Engine::ArgumentOutOfRangeException);
    MidiOptions backwards;
    backwards.tailTicks = -1;
    EXPECT_THROW((void)MidiFile::Write(OneNote(), backwards), Engine::ArgumentOutOfRangeException);
}

} // namespace
} // namespace Hollowpine::Tools::Music
