/*
 * Turns the text of an automation script into a list of steps, or into one message saying why it
 * cannot be used. Loading a file reads it into memory under a size limit and hands the text to the
 * parser, which also works on text from elsewhere. The parser takes one line at a time, looks its
 * first word up in a fixed command table and lets the argument shape found there decide how the
 * rest is checked and which field of the step it fills. The first problem ends parsing, and script
 * text quoted in a message goes through Printable.
 */
#include "Game/Automation/AutomationScript.h"

#include "Engine/Input/InputEvent.h"

#include "Game/Automation/PrintableText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Hollowpine::Game::Automation {
namespace {

// Strips the carriage return too, so a script with CRLF line ends parses like one with LF. Blanks
// inside the text stay.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole text must be one finite number: "2.5" gives 2.5, while "2.5s", "+2" and an empty text
// give nothing. from_chars ignores the locale, so the decimal separator is a point on every
// machine.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", which would slip past the range checks of the
    // callers or make a wait endless.
    if (error != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// How an argument is checked and stored. Several commands share a shape, so a new command often
// needs just a StepKind and a row in the table.
enum class ArgumentShape { None, Text, Seconds, WholeNumber, ExitStatus, Answer, KeyName, WindowEvent };

struct Command {
    StepKind kind;
    ArgumentShape shape;
};

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands{
        {"wait", {StepKind::Wait, ArgumentShape::Seconds}},
        {"wait-frames", {StepKind::WaitFrames, ArgumentShape::WholeNumber}},
        {"timeout", {StepKind::Timeout, ArgumentShape::Seconds}},
        {"tap", {StepKind::Tap, ArgumentShape::Text}},
        {"tap-label", {StepKind::TapLabel, ArgumentShape::Text}},
        {"back", {StepKind::Back, ArgumentShape::None}},
        {"key", {StepKind::Key, ArgumentShape::KeyName}},
        {"window", {StepKind::Window, ArgumentShape::WindowEvent}},
        {"type", {StepKind::Type, ArgumentShape::Text}},
        {"type-answer", {StepKind::TypeAnswer, ArgumentShape::Answer}},
        {"answer", {StepKind::Answer, ArgumentShape::Answer}},
        {"expect-scene", {StepKind::ExpectScene, ArgumentShape::Text}},
        {"expect-text", {StepKind::ExpectText, ArgumentShape::Text}},
        {"expect-text-at", {StepKind::ExpectTextAt, ArgumentShape::Text}},
        {"screenshot", {StepKind::Screenshot, ArgumentShape::Text}},
        {"quit", {StepKind::Quit, ArgumentShape::ExitStatus}},
    };
    return commands;
}

// The keys a script can press by name.
const std::map<std::string, Engine::Key>& KeyNames() {
    static const std::map<std::string, Engine::Key> keys{
        {"Enter", Engine::Key::Enter}, {"Space", Engine::Key::Space}, {"Backspace", Engine::Key::Backspace},
        {"Escape", Engine::Key::Escape}, {"F1", Engine::Key::F1},      {"F2", Engine::Key::F2},
        {"F3", Engine::Key::F3},         {"F4", Engine::Key::F4},      {"F11", Engine::Key::F11},
        {"Pause", Engine::Key::Pause},   {"P", Engine::Key::Pause},
    };
    return keys;
}

// Fills the step's argument; returns the problem, or empty.
std::string ReadArgument(const std::string& name, ArgumentShape shape, const std::string& argument, Step& step) {
    switch (shape) {
    case ArgumentShape::None:
        return argument.empty() ? std::string{} : Printable(name) + " takes no argument";
    case ArgumentShape::Text:
        step.argument = argument;
        return argument.empty() ? Printable(name) + " needs an argument" : std::string{};
    case ArgumentShape::Seconds: {
        const auto value = ParseNumber(argument);
        if (!value || *value < 0) return name + " needs a number of seconds, not '" + Printable(argument) + "'";
        step.number = *value;
        return {};
    }
    case ArgumentShape::WholeNumber:
    case ArgumentShape::ExitStatus: {
        // A bare quit keeps the step's default number, 0.
        if (argument.empty() && shape == ArgumentShape::ExitStatus) return {};
        const auto value = ParseNumber(argument);
        // The cap of 1e9 keeps the value within a 32-bit int. "3.0" and "1e3" pass as 3 and 1000,
        // "1.5" does not.
        if (!value || *value < 0 || std::floor(*value) != *value || *value > 1e9)
            return name + " needs a whole number, not '" + Printable(argument) + "'";
        // The shell sees only the low byte of a status: 300 would read as 44.
        if (shape == ArgumentShape::ExitStatus && *value > 255)
            return name + " needs an exit status from 0 to 255, not '" + Printable(argument) + "'";
        step.number = *value;
        return {};
    }
    case ArgumentShape::KeyName: {
        // The lookup is case-sensitive: "enter" is refused.
        const auto key = KeyNames().find(argument);
        if (key == KeyNames().end())
            return "key needs Enter, Space, Backspace, Escape, F1 to F4, F11, Pause or P, not '" + Printable(argument) +
                   "'";
        step.argument = argument;
        step.key = static_cast<int>(key->second);
        return {};
    }
    case ArgumentShape::WindowEvent:
        if (argument != "focus-lost" && argument != "focus-gained" && argument != "minimised" &&
            argument != "restored")
            return "window needs focus-lost, focus-gained, minimised or restored, not '" + Printable(argument) + "'";
        step.argument = argument;
        return {};
    case ArgumentShape::Answer:
        if (argument == "correct" || argument == "correctly")
            step.correct = true;
        else if (argument == "wrong" || argument == "wrongly")
            step.correct = false;
        else
            return "answer needs 'correct' or 'wrong', not '" + Printable(argument) + "'";
        return {};
    }
    return {};
}

} // namespace

// On an error the steps parsed before it are still in the result, so check Ok() before using them.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        const auto line = Trim(raw);
        // Only a '#' that starts the line makes a comment; later in the line it belongs to the
        // argument.
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find_first_of(" \t");
        const auto name = line.substr(0, space);
        // Everything after the command word is one argument: "tap-label  New game" gives "New
        // game". For expect-text-at, path and text stay together in it.
        const auto argument = space == std::string::npos ? std::string{} : Trim(line.substr(space + 1));
        const auto command = Commands().find(name);
        if (command == Commands().end()) {
            script.error = "line " + std::to_string(number) + ": unknown command '" + Printable(name) + "'";
            return script;
        }
        Step step;
        step.kind = command->second.kind;
        step.line = number;
        step.source = line;
        if (auto problem = ReadArgument(name, command->second.shape, argument, step); !problem.empty()) {
            script.error = "line " + std::to_string(number) + ": " + problem;
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

ParsedScript LoadScript(const std::string& path) {
    ParsedScript script;
    const auto refuse = [&script, &path](const std::string& why) {
        script.error = "cannot read the automation script '" + Printable(path) + "': " + why;
        return script;
    };
    // Read as a file, a folder gives no bytes at all: it would pass as an empty script.
    std::error_code error;
    // The error_code overload does not throw. A path that cannot be examined counts as no folder
    // here and goes on to the open below.
    if (std::filesystem::is_directory(path, error)) return refuse("it is a folder, not a file");
    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse(std::strerror(errno));
    // Far above any script; a larger one (or an endless device) is no script.
    constexpr std::size_t MaxScriptBytes = 1u << 20;
    // One byte more than the limit, so that a file of exactly 1 MiB passes and a larger one shows
    // without being read to its end.
    std::string text(MaxScriptBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case here; only
    // badbit means the read itself failed.
    if (file.bad()) return refuse("reading it failed");
    // Cuts off the unused zero bytes, which would otherwise reach the parser as script text.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxScriptBytes) return refuse("it is larger than 1 MiB");
    return ParseScript(text);
}

std::string Describe(const Step& step) {
    return "line " + std::to_string(step.line) + " (" + Printable(step.source) + ")";
}

} // namespace Hollowpine::Game::Automation
