#include "Multiplication/App/Problems/PredefinedProblem.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Extensions/StringExtensions.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace Hollowpine::Multiplication::App::Problems {
namespace {

// The statistics and explanations know the tables from 0 x 0 to 12 x 12.
constexpr int LargestOperand = 12;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t DigitsEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsDigit(text[from])) ++from;
    return from;
}

struct ProblemMatch {
    std::string_view multiplier1, multiplier2;
    bool fixedPosition = false;
};

// The first "<digits>x<digits>" with an optional "!" anywhere in the text (either
// case of x). A scanner rather than a regular expression: its cost stays linear
// in the text and it needs no stack however long a run of digits is.
std::optional<ProblemMatch> FindProblem(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        if (!IsDigit(text[start])) {
            ++start;
            continue;
        }
        const std::size_t sign = DigitsEnd(text, start);
        if (sign + 1 < text.size() && (text[sign] == 'x' || text[sign] == 'X') && IsDigit(text[sign + 1])) {
            const std::size_t end = DigitsEnd(text, sign + 1);
            return ProblemMatch{text.substr(start, sign - start), text.substr(sign + 1, end - sign - 1),
                                end < text.size() && text[end] == '!'};
        }
        start = sign; // no later start inside this run of digits can match either
    }
    return std::nullopt;
}

int ToOperand(std::string_view digits, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > LargestOperand)
        throw Engine::FormatException("The operand '" + std::string(digits) + "' of the problem text '" +
                                      std::string(text) + "' is outside the tables (0 to 12).");
    return value;
}

} // namespace

PredefinedProblem PredefinedProblem::Parse(std::string_view value, bool required) {
    const std::string text = Infrastructure::StringExtensions::RemoveAllSpaces(value);
    const auto match = FindProblem(text);
    if (!match)
        throw Engine::FormatException("The problem text '" + std::string(value) +
                                      "' is not a multiplication such as 7x8 or 7x8!.");
    return PredefinedProblem(ToOperand(match->multiplier1, value), ToOperand(match->multiplier2, value), required,
                             match->fixedPosition);
}

std::vector<PredefinedProblem> PredefinedProblem::ParseFrom(const std::vector<std::string>& values, bool required) {
    std::vector<PredefinedProblem> problems;
    problems.reserve(values.size());
    for (const auto& value : values) problems.push_back(Parse(value, required));
    return problems;
}

std::string PredefinedProblem::ToString() const {
    return std::to_string(multiplier1) + "x" + std::to_string(multiplier2);
}

} // namespace Hollowpine::Multiplication::App::Problems
