/*
 * Turns version text into four integers, and those integers back into text or a single number.
 * Parse cuts the bundle version at its dots and sends the first three parts and the build number
 * through ParseInteger, so one bad number rejects the whole version. ToString and VersionCode read
 * only the fields.
 */
#include "Infrastructure/Settings/BuildVersion.h"

#include "Engine/Core/Exceptions.h"

#include <charconv>
#include <vector>

namespace Hollowpine::Infrastructure::Settings {
namespace {

std::int32_t ParseInteger(std::string_view text) {
    // Surrounding blanks are tolerated, a leading '+' too, like the usual integer parse.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "12b"; a number beyond 32 bits comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Engine::FormatException("Input string was not in a correct format.");
    return value;
}

} // namespace

BuildVersion BuildVersion::Parse(std::string_view bundleVersion, std::string_view buildNumber) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = bundleVersion.find('.', start);
        // Empty parts are kept: "2..1" gives three parts, and ParseInteger then throws on the
        // middle one.
        parts.push_back(bundleVersion.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 3)
        throw Engine::FormatException("The bundle version '" + std::string(bundleVersion) + "' has fewer than three parts.");
    return {ParseInteger(parts[0]), ParseInteger(parts[1]), ParseInteger(parts[2]), ParseInteger(buildNumber)};
}

std::string BuildVersion::ToString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch) + "." +
           std::to_string(BuildNumber);
}

std::int32_t BuildVersion::VersionCode() const {
    // Wraps like the 32-bit arithmetic it mirrors instead of overflowing.
    const auto code = static_cast<std::int64_t>(Major) * 1000000 + static_cast<std::int64_t>(Minor) * 10000 +
                      static_cast<std::int64_t>(Patch) * 100 + BuildNumber;
    // Keeps the low 32 bits of the 64-bit sum: major 3000 with zeros elsewhere gives 3000000000,
    // returned as -1294967296.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(code));
}

} // namespace Hollowpine::Infrastructure::Settings
