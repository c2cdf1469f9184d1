#include "Multiplication/App/Problems/PredefinedProblem.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Extensions/StringExtensions.h"

#include <charconv>
#include <regex>

namespace Hollowpine::Multiplication::App::Problems {
namespace {

int ToOperand(const std::string& digits, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw Engine::FormatException("The operand '" + digits + "' of the problem text '" + std::string(text) +
                                      "' is not a 32-bit number.");
    return value;
}

} // namespace

PredefinedProblem PredefinedProblem::Parse(std::string_view value, bool required) {
    static const std::regex pattern("([0-9]+)x([0-9]+)(!)?", std::regex::ECMAScript | std::regex::icase);
    const std::string text = Infrastructure::StringExtensions::RemoveAllSpaces(value);
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        throw Engine::FormatException("The problem text '" + std::string(value) +
                                      "' is not a multiplication such as 7x8 or 7x8!.");
    const bool fixedPosition = match[3].matched && match[3].str() == "!";
    return PredefinedProblem(ToOperand(match[1].str(), value), ToOperand(match[2].str(), value), required,
                             fixedPosition);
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
