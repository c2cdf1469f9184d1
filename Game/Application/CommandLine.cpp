/*
 * Turns the program's arguments into a CommandLine, or into one error text at the first argument
 * it cannot use. Two tables tie option names to the fields they fill, bools for switches and
 * strings for texts; the renderer, the frame count and the seed have branches of their own because
 * their values are checked. Nothing here prints or exits: the caller acts on help and version and
 * shows the usage text. An option given twice keeps its last value.
 */
#include "Game/Application/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace Hollowpine::Game {
namespace {

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" leaves ptr short of end and fails. Empty text, a leading space or plus sign, and a value
// too large for T fail as well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

} // namespace

// Written by hand, so a new option needs a line here as well as an entry or a branch in
// ParseCommandLine.
std::string Usage() {
    return "Usage: hollowpine-tables [options]\n"
           "\n"
           "Plays Hollowpine Tables, a game that teaches the multiplication tables.\n"
           "\n"
           "Options:\n"
           "  --help                   show this help and exit\n"
           "  --version                show the build version and exit\n"
           "  --headless               run without a window (tests, automation, benchmarks)\n"
           "  --frames N               stop after N frames\n"
           "  --data-dir DIR           keep the player's data in DIR\n"
           "                           (default: $XDG_DATA_HOME/hollowpine-tables)\n"
           "  --fullscreen             start in fullscreen (F11 toggles)\n"
           "  --renderer KIND          draw the window with 'software' or 'accelerated'\n"
           "                           (default: accelerated with a GPU that draws in hardware)\n"
           "  --scene NAME             start with this scene (for example LevelList or Gallery;\n"
           "                           Parents, Settings and Credits open behind the parental gate)\n"
           "  --level S.L              start this level directly (for example 1.2)\n"
           "  --language CODE          play this run in that language (en, de, zh-Hans, ...)\n"
           "  --seed N                 make every random draw repeatable\n"
           "  --automation FILE        run a script of test steps against the game\n"
           "  --screenshot-dir DIR     where screenshots are written\n"
           "  --export-data FILE       write the player's data to FILE (JSON) and exit\n"
           "  --import-data FILE       restore the player's data from FILE and exit\n"
           "  --report FILE.pdf        print the parents' report (heat map, facts to practise)\n"
           "                           to FILE.pdf and exit\n"
           "  --remote-config-url URL  fetch tuning values from URL\n"
           "  --verbose                write every log line to the console\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // Both tables hold pointers into the local line, so storing through them fills the result
    // directly; they must not outlive this call.
    const std::map<std::string, bool*> flags{
        {"--help", &line.help},         {"-h", &line.help},       {"--version", &line.version},
        {"--headless", &line.headless}, {"--verbose", &line.verbose}, {"--fullscreen", &line.fullscreen},
    };
    const std::map<std::string, std::string*> texts{
        {"--data-dir", &line.dataDir},           {"--scene", &line.scene},
        {"--level", &line.level},                {"--automation", &line.automation},
        {"--language", &line.language},
        {"--screenshot-dir", &line.screenshotDir}, {"--export-data", &line.exportData},
        {"--import-data", &line.importData},     {"--remote-config-url", &line.remoteConfigUrl},
        {"--report", &line.report},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--scene=A=B" gives the name "--scene" and the value "A=B".
        // Arguments without the two dashes are left whole.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // An inline value wins; otherwise the next argument is used, and advancing i keeps the
        // loop from reading it again as an option.
        auto takeValue = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };

        // A switch takes no value: "--headless=1" fails this test and ends up as an unknown
        // option.
        if (auto flag = flags.find(name); flag != flags.end() && !inlineValue) {
            *flag->second = true;
        } else if (auto text = texts.find(name); text != texts.end()) {
            // An empty value is refused too, as in "--level=", so an empty string in the result
            // means that the option was not given.
            if (!takeValue(*text->second) || text->second->empty()) return {std::nullopt, name + " needs a value"};
        } else if (name == "--renderer") {
            std::string value;
            if (!takeValue(value) || (value != "software" && value != "accelerated"))
                return {std::nullopt, "--renderer needs 'software' or 'accelerated', not '" + value + "'"};
            line.renderer = value;
        } else if (name == "--frames") {
            std::string value;
            std::int64_t frames = 0;
            // Read as a signed number, so "-5" parses and is then refused by the range test; 0 is
            // accepted.
            if (!takeValue(value) || !ParseNumber(value, frames) || frames < 0)
                return {std::nullopt, "--frames needs a whole number of frames, not '" + value + "'"};
            line.frames = frames;
        } else if (name == "--seed") {
            std::string value;
            std::uint64_t seed = 0;
            // The unsigned type takes seeds up to 18446744073709551615 and refuses a minus sign.
            if (!takeValue(value) || !ParseNumber(value, seed))
                return {std::nullopt, "--seed needs a whole number, not '" + value + "'"};
            line.seed = seed;
        } else {
            // Quotes the argument as it was typed, with its "=value" part, which name has lost by
            // now.
            return {std::nullopt, "unknown option '" + arguments[i] + "'"};
        }
    }
    return {line, {}};
}

} // namespace Hollowpine::Game
