/*
 * Turns a Score into the bytes of a Standard MIDI File. Write checks the options, works out one
 * end tick, then joins the header chunk, a tempo track and one track for each part. A part's notes
 * are first collected as events with absolute ticks, then sorted, and only then written as deltas,
 * because a delta depends on the event before it. Each body is finished before it is wrapped in a
 * chunk, whose length field comes first.
 */
#include "tools/music/MidiFile.h"

#include "Engine/Core/Exceptions.h"

#include <algorithm>
#include <vector>

namespace Hollowpine::Tools::Music {
namespace {

constexpr int DrumChannel = 9; // channel 10 as musicians count them

// Writes the lowest count bytes of the value, highest first, and drops anything above them: 500000
// in three bytes is 07 A1 20.
void AppendBigEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct Event {
    std::int64_t tick;
    int order; // at one tick: set-up first, then note-offs, then note-ons, so a repeated key sounds again
    std::string bytes;
};

// Events must arrive in tick order. The difference is cast to unsigned, so a step back by a few
// ticks would wrap to a huge number, which AppendVariableLength refuses.
void AppendEvent(std::string& track, std::int64_t& lastTick, const Event& event) {
    MidiFile::AppendVariableLength(track, static_cast<std::uint32_t>(event.tick - lastTick));
    track += event.bytes;
    lastTick = event.tick;
}

// Reads exactly four characters of the type. The length counts the body alone, not these eight
// leading bytes.
std::string Chunk(const char* type, const std::string& body) {
    std::string chunk(type, 4);
    AppendBigEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    return chunk + body;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string MetaText(int type, const std::string& text) {
    std::string bytes = Bytes({0xFF, type});
    MidiFile::AppendVariableLength(bytes, static_cast<std::uint32_t>(text.size()));
    return bytes + text;
}

std::string EndOfTrack() { return Bytes({0xFF, 0x2F, 0x00}); }

std::string TempoTrack(const Score& score, std::int64_t endTick) {
    std::string body;
    std::int64_t last = 0;
    AppendEvent(body, last, {0, 0, MetaText(0x03, score.title)});
    std::string tempo = Bytes({0xFF, 0x51, 0x03});
    // The tempo event has room for three bytes, so the value has to stay below 2^24 microseconds a
    // beat.
    AppendBigEndian(tempo, static_cast<std::uint32_t>(score.MicrosecondsPerBeat()), 3);
    AppendEvent(body, last, {0, 0, tempo});
    // The metre: beats per bar over quarter notes, 24 clocks a click, 8 thirty-seconds a quarter.
    AppendEvent(body, last, {0, 0, Bytes({0xFF, 0x58, 0x04, score.beatsPerBar, 2, 24, 8})});
    AppendEvent(body, last, {endTick, 0, EndOfTrack()});
    return Chunk("MTrk", body);
}

std::string PartTrack(const Track& part, int channel, const Score& score, const MidiOptions& options,
                      std::int64_t endTick) {
    std::vector<Event> events;
    events.push_back({0, 0, MetaText(0x03, part.name)});
    // Programs count from 1 in the score and from 0 in the file, so program 74 is written as 73.
    // Drum parts send none.
    if (!part.drums) events.push_back({0, 0, Bytes({0xC0 | channel, part.program - 1})});
    events.push_back({0, 0, Bytes({0xB0 | channel, 7, part.volume})});
    events.push_back({0, 0, Bytes({0xB0 | channel, 10, part.pan})});
    events.push_back({0, 0, Bytes({0xB0 | channel, 91, part.reverb})});
    for (int pass = 0; pass < options.passes; ++pass) {
        // Moves the whole part by one piece length per pass: with 1920 ticks, a note at 480 comes
        // back at 2400 in the second pass.
        const std::int64_t offset = pass * score.lengthTicks;
        for (const Note& note : part.notes) {
            const std::int64_t start = offset + note.startTick;
            events.push_back({start, 2, Bytes({0x90 | channel, note.key, note.velocity})});
            // A note-off as note-on at velocity 0, the form every reader knows.
            events.push_back({start + note.lengthTicks, 1, Bytes({0x90 | channel, note.key, 0})});
        }
    }
    // The sort must be stable: the set-up events share tick 0 and order 0 and keep the sequence in
    // which they were added. Order 1 before 2 puts a release ahead of a new note on the same tick.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    std::int64_t last = 0;
    for (const Event& event : events)
        AppendEvent(body, last, event);
    // A note may sound past the end tick, so the end event moves back to the last event if needed;
    // otherwise its delta would be negative.
    AppendEvent(body, last, {std::max(endTick, last), 0, EndOfTrack()});
    return Chunk("MTrk", body);
}

} // namespace

void MidiFile::AppendVariableLength(std::string& bytes, std::uint32_t value) {
    if (value > 0x0FFFFFFF) throw Engine::ArgumentOutOfRangeException("value", "A MIDI length holds 28 bits.");
    char groups[4];
    int count = 0;
    // Collects seven-bit groups, lowest first, and the loop after it writes them in reverse.
    // Running at least once makes 0 a single zero byte, and the 28-bit limit above keeps the count
    // within four groups.
    do {
        groups[count++] = static_cast<char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        bytes.push_back(static_cast<char>(groups[--count] | 0x80));
    bytes.push_back(groups[0]);
}

std::string MidiFile::Write(const Score& score, const MidiOptions& options) {
    if (options.passes < 1) throw Engine::ArgumentOutOfRangeException("passes", "At least one pass is written.");
    if (options.tailTicks < 0) throw Engine::ArgumentOutOfRangeException("tailTicks", "A tail cannot be negative.");
    // Shared by the tempo track and the parts: 3 passes of 1920 ticks with a tail of 960 end at
    // 6720.
    const std::int64_t endTick = options.passes * score.lengthTicks + options.tailTicks;

    std::string header;
    AppendBigEndian(header, 1, 2); // format 1: tracks played together
    // One more than the parts, for the tempo track.
    AppendBigEndian(header, static_cast<std::uint32_t>(score.tracks.size() + 1), 2);
    AppendBigEndian(header, static_cast<std::uint32_t>(TicksPerBeat), 2);
    std::string file = Chunk("MThd", header) + TempoTrack(score, endTick);

    int nextChannel = 0;
    for (const Track& part : score.tracks) {
        int channel = DrumChannel;
        if (!part.drums) {
            // Steps over the drum channel, so the tenth melodic part gets 10 and the fifteenth
            // gets 15; a sixteenth is refused. Several drum parts would share channel 9.
            if (nextChannel == DrumChannel) ++nextChannel;
            if (nextChannel > 15) throw Engine::ArgumentException("More melodic tracks than MIDI channels.", "score");
            channel = nextChannel++;
        }
        file += PartTrack(part, channel, score, options, endTick);
    }
    return file;
}

} // namespace Hollowpine::Tools::Music
