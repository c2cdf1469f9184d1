#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"

#include "Engine/Core/Exceptions.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace Hollowpine::Multiplication::App::Problems::Configuration {
namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t DigitsEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsDigit(text[from])) ++from;
    return from;
}

struct IdMatch {
    std::string_view section, level;
};

// The first "<digits><any one character><digits>" in the text, the separator being
// any character but a line break, as written ids such as "2.3" or "2-3" have it.
// When the separator is itself a digit ("123"), the section takes as many digits as
// still leave one for the separator and at least one for the level, like a greedy
// regular expression would. Linear in the text, with no recursion.
std::optional<IdMatch> FindId(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        if (!IsDigit(text[start])) {
            ++start;
            continue;
        }
        const std::size_t runEnd = DigitsEnd(text, start);
        // A separator right after the run of digits.
        if (runEnd + 1 < text.size() && text[runEnd] != '\n' && text[runEnd] != '\r' && IsDigit(text[runEnd + 1]))
            return IdMatch{text.substr(start, runEnd - start),
                           text.substr(runEnd + 1, DigitsEnd(text, runEnd + 1) - runEnd - 1)};
        // Otherwise a digit of the run as the separator, the rest of the run the level.
        if (runEnd - start >= 3)
            return IdMatch{text.substr(start, runEnd - start - 2), text.substr(runEnd - 1, 1)};
        start = runEnd; // no later start inside this run can match either
    }
    return std::nullopt;
}

int ToId(std::string_view digits, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw Engine::FormatException("The id '" + std::string(digits) + "' of the level '" + std::string(text) +
                                      "' is not a 32-bit number.");
    return value;
}
} // namespace

LevelDescriptor LevelDescriptor::Parse(std::string_view value) {
    const auto match = FindId(value);
    if (!match)
        throw Engine::FormatException("The level id '" + std::string(value) +
                                      "' is not a section and level such as 2.3.");
    return LevelDescriptor(ToId(match->section, value), ToId(match->level, value));
}

std::string LevelDescriptor::ToString() const { return std::to_string(sectionId) + "." + std::to_string(levelId); }

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
