#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"

#include "Engine/Core/Exceptions.h"

#include <charconv>
#include <regex>

namespace Hollowpine::Multiplication::App::Problems::Configuration {
namespace {
int ToId(const std::string& digits, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw Engine::FormatException("The id '" + digits + "' of the level '" + std::string(text) +
                                      "' is not a 32-bit number.");
    return value;
}
} // namespace

LevelDescriptor LevelDescriptor::Parse(std::string_view value) {
    static const std::regex pattern("([0-9]+).([0-9]+)", std::regex::ECMAScript | std::regex::icase);
    const std::string text(value);
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        throw Engine::FormatException("The level id '" + text + "' is not a section and level such as 2.3.");
    return LevelDescriptor(ToId(match[1].str(), text), ToId(match[2].str(), text));
}

std::string LevelDescriptor::ToString() const { return std::to_string(sectionId) + "." + std::to_string(levelId); }

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
