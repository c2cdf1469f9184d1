#pragma once
// A piece of music as our note data describes it, with every note placed in MIDI
// ticks: what the MIDI writer needs and what the build reports about each piece.
#include <cstdint>
#include <string>
#include <vector>

namespace Hollowpine::Tools::Music {

// Ticks per beat (a quarter note) in the files we write: divisible by 2, 3, 4, 5, 6, 8,
// 10, 12 and 16, so halves, triplets and sixteenths all land on whole ticks.
inline constexpr std::int64_t TicksPerBeat = 480;

struct Note {
    std::int64_t startTick = 0;
    std::int64_t lengthTicks = 0;
    int key = 60;      // MIDI key; 60 is C4, middle C
    int velocity = 80; // 1 to 127
};

struct Track {
    std::string name;
    int program = 1;    // General MIDI program, numbered 1 to 128 as the General MIDI list does
    bool drums = false; // plays on the percussion channel, where each key is an instrument
    int volume = 100;   // channel volume, 0 to 127
    int pan = 64;       // 0 left, 64 centre, 127 right
    int reverb = 40;    // reverb send, 0 to 127
    std::vector<Note> notes;
};

struct Score {
    std::string title;
    int tempo = 100; // beats per minute
    int beatsPerBar = 4;
    bool loop = false;            // plays over and over (themes), as opposed to once (jingles, sounds)
    double peakDecibels = -3.0;   // the rendered file is normalised to this peak level
    std::int64_t lengthTicks = 0; // all the bars, end to end
    std::vector<Track> tracks;

    // The tempo as a MIDI file stores it.
    [[nodiscard]] std::int64_t MicrosecondsPerBeat() const;
    // The length of the bars in seconds at the stored tempo: one pass of a loop.
    [[nodiscard]] double Seconds() const;
};

} // namespace Hollowpine::Tools::Music
