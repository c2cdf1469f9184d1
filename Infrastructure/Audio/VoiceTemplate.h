#pragma once
// A spoken sentence with numbers in it ("{0} times {1}") is said as pieces the build
// speaks once per language: its words between the numbers (<line>.part0, .part1, ...) and
// the numbers themselves (Voice.Number.<n>), so that every task of the tables is said from
// a few dozen small files rather than one file per task. Header only: the build's voice
// tool splits the sentence the same way the game puts it together.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Infrastructure::Audio::VoiceTemplate {

inline constexpr const char* NumberLine = "Voice.Number";

struct Piece {
    int placeholder = -1; // the number's index ({0} is 0); -1 for words
    std::string words;    // the words, spaces around them taken off
};

// Words without a letter or digit (a space, a comma, "-") are not said.
[[nodiscard]] inline bool IsSayable(std::string_view words) {
    for (const char c : words) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte)) return true;
    }
    return false;
}

[[nodiscard]] inline std::string Trimmed(std::string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && std::isspace(static_cast<unsigned char>(text[from])))
        ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1])))
        --to;
    return std::string(text.substr(from, to - from));
}

// The sentence's pieces in order; words that say nothing are left out.
[[nodiscard]] inline std::vector<Piece> Split(std::string_view sentence) {
    std::vector<Piece> pieces;
    std::size_t at = 0;
    const auto words = [&pieces](std::string_view text) {
        if (IsSayable(text)) pieces.push_back({-1, Trimmed(text)});
    };
    while (at < sentence.size()) {
        const auto open = sentence.find('{', at);
        const auto close = open == std::string_view::npos ? open : sentence.find('}', open);
        if (close == std::string_view::npos) break;
        const auto inside = sentence.substr(open + 1, close - open - 1);
        if (inside.empty() || inside.size() > 2 || !std::isdigit(static_cast<unsigned char>(inside.front())) ||
            !std::isdigit(static_cast<unsigned char>(inside.back()))) {
            words(sentence.substr(at, close + 1 - at));
            at = close + 1;
            continue;
        }
        words(sentence.substr(at, open - at));
        pieces.push_back({std::stoi(std::string(inside)), {}});
        at = close + 1;
    }
    words(sentence.substr(std::min(at, sentence.size())));
    return pieces;
}

// The file names of the words of `line` in order: <line>.part0, <line>.part1, ...
[[nodiscard]] inline std::string PartName(const std::string& line, int part) {
    return line + ".part" + std::to_string(part);
}

// The lines that say the sentence with these numbers, in order.
[[nodiscard]] inline std::vector<std::string> Lines(const std::string& line, std::string_view sentence,
                                                    const std::vector<int>& numbers) {
    std::vector<std::string> said;
    int part = 0;
    for (const auto& piece : Split(sentence)) {
        if (piece.placeholder < 0) {
            said.push_back(PartName(line, part++));
        } else if (piece.placeholder < static_cast<int>(numbers.size())) {
            said.push_back(std::string(NumberLine) + "." + std::to_string(numbers[piece.placeholder]));
        }
    }
    return said;
}

} // namespace Hollowpine::Infrastructure::Audio::VoiceTemplate
