// hollowpine-notes-to-midi: turns a piece of our note data into a Standard MIDI File
// for FluidSynth to render, and tells the render script what it needs to trim the result.
//
//   hollowpine-notes-to-midi [--loop-passes N] [--tail SECONDS] INPUT.json OUTPUT.mid
//
// A looping piece is written N times end to end (default 1); a piece played once, once.
// The tail keeps the file running after the last bar so the last notes ring out. On
// success it prints one line: "seconds=<one pass> loop=<0|1> peak=<dB>".
#include "tools/music/MidiFile.h"
#include "tools/music/ScoreReader.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace Hollowpine::Tools::Music;

int Usage() {
    std::cerr << "usage: hollowpine-notes-to-midi [--loop-passes N] [--tail SECONDS] INPUT.json OUTPUT.mid\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int loopPasses = 1;
    double tailSeconds = 0.0;
    std::string input;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        try {
            if (argument == "--loop-passes" && i + 1 < argc) {
                loopPasses = std::stoi(argv[++i]);
            } else if (argument == "--tail" && i + 1 < argc) {
                tailSeconds = std::stod(argv[++i]);
            } else if (input.empty() && argument.rfind("--", 0) != 0) {
                input = argument;
            } else if (output.empty() && argument.rfind("--", 0) != 0) {
                output = argument;
            } else {
                return Usage();
            }
        } catch (const std::exception&) {
            return Usage();
        }
    }
    if (input.empty() || output.empty() || loopPasses < 1 || !(tailSeconds >= 0.0)) return Usage();

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const Score score = ScoreReader::Read(text.str());
        MidiOptions options;
        options.passes = score.loop ? loopPasses : 1;
        options.tailTicks = std::llround(tailSeconds * 1'000'000.0 / static_cast<double>(score.MicrosecondsPerBeat()) *
                                         static_cast<double>(TicksPerBeat));
        const std::string bytes = MidiFile::Write(score, options);
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << output << ": cannot be written\n";
            return 1;
        }
        char facts[96];
        std::snprintf(facts, sizeof facts, "seconds=%.6f loop=%d peak=%.2f", score.Seconds(), score.loop ? 1 : 0,
                      score.peakDecibels);
        std::cout << facts << '\n';
    } catch (const std::exception& error) {
        std::cerr << input << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
