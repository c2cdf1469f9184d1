#pragma once
// The automation scripts of --automation: one step per line, a command word and its
// argument ("tap LevelCanvas/Stages/Intro/ContinueButton"). Blank lines and lines
// starting with '#' are skipped. docs/automation.md describes every command.
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Game::Automation {

enum class StepKind {
    Wait,        // wait SECONDS
    WaitFrames,  // wait-frames N
    Timeout,     // timeout SECONDS: how long the waiting steps below wait
    Tap,         // tap PATH
    TapLabel,    // tap-label LABEL
    Back,        // back
    Key,         // key Enter|Space|Backspace|Escape|F1..F4|F11|Pause|P
    Window,      // window focus-lost|focus-gained|minimised|restored
    Type,        // type TEXT
    TypeAnswer,  // type-answer correct|wrong
    Answer,      // answer correct|wrong
    ExpectScene, // expect-scene NAME
    ExpectText,  // expect-text TEXT
    ExpectTextAt, // expect-text-at PATH [TEXT]: the text at PATH reads TEXT (empty when left out)
    Screenshot,  // screenshot NAME
    Quit,        // quit [STATUS]
};

struct Step {
    StepKind kind = StepKind::Wait;
    int line = 0;         // 1-based line number in the script
    std::string source;   // the line as written, trimmed
    std::string argument; // the text argument (path, label, name, text)
    double number = 0;    // seconds, frames or exit status
    bool correct = true;  // answer: correct or wrong
    int key = 0;          // key: the Engine::Key, as its number
};

struct ParsedScript {
    std::vector<Step> steps;
    std::string error; // "line N: ..." when the script cannot be used
    [[nodiscard]] bool Ok() const { return error.empty(); }
};

// Refusals quote the script's text with its control bytes escaped (see PrintableText.h).
[[nodiscard]] ParsedScript ParseScript(const std::string& text);
// Reads and parses a file; a folder, a file that cannot be read or one larger than
// 1 MiB is an error naming it.
[[nodiscard]] ParsedScript LoadScript(const std::string& path);
// "line 12 (tap Canvas/Play)": how failures name a step, control bytes escaped.
[[nodiscard]] std::string Describe(const Step& step);

} // namespace Hollowpine::Game::Automation
