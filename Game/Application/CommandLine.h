#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Game {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool verbose = false;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string scene;
    std::string level;
    std::string language; // --language CODE: this run's locale, for testers (never stored)
    std::string automation;
    std::string screenshotDir;
    std::string exportData;
    std::string importData;
    std::string report;    // --report FILE: the parents' report as a PDF, then exit
    std::string remoteConfigUrl;
    std::string renderer;  // empty (chosen for the machine), "software" or "accelerated"
};

struct CommandLineResult {
    std::optional<CommandLine> commandLine;
    std::string error; // set when parsing failed
};

[[nodiscard]] CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
[[nodiscard]] std::string Usage();

} // namespace Hollowpine::Game
