/*
 * Turns the text of a configuration document into typed lookups and back. Parse first replaces
 * numbers no double can hold with null, then parses the JSON, checks its shape and keeps the
 * "configs" object with the two ids. The getters check a value's JSON type before converting it,
 * so a mismatch gives the caller's default instead of an exception. ToText writes the same shape
 * that Parse accepts.
 */
#include "Engine/Services/RemoteConfiguration.h"

#include "Engine/Json/Json.h"
#include <algorithm>
#include <charconv>
#include <limits>

namespace Engine {
namespace {

// Unlike std::isdigit, independent of the locale and well defined for negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a JSON number token is too large for a double (the JSON reader refuses the
// whole text for one). A token too small for one reads as zero and is left alone.
bool IsBeyondADouble(std::string_view token) {
    // The token must not be empty, as front() is read below; the caller passes at least the digit
    // or minus sign it stopped at.
    double ignored = 0;
    const auto [end, code] = std::from_chars(token.data(), token.data() + token.size(), ignored);
    // from_chars reports this code for overflow and underflow alike, hence the work below.
    if (code != std::errc::result_out_of_range) return false;
    // Out of range either way: the decimal exponent of the first significant digit says which.
    std::size_t i = token.front() == '-' ? 1 : 0;
    // Places the first nonzero digit relative to the decimal point: "123.4" gives 3, "0.5" gives 0
    // and "0.05" gives -1.
    long long magnitude = 0;
    bool significant = false;
    for (; i < token.size() && IsDigit(token[i]); ++i) {
        if (token[i] != '0') significant = true;
        if (significant) ++magnitude;
    }
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && IsDigit(token[i]); ++i) {
            if (significant) continue;
            if (token[i] != '0') significant = true;
            else --magnitude;
        }
    }
    // With nothing but zero digits the value is zero, whatever the exponent.
    if (!significant) return false;
    long long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        const bool negative = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        // The cap keeps a very long exponent from overflowing long long, and is still far outside
        // the range of a double.
        for (; i < token.size() && IsDigit(token[i]); ++i)
            exponent = std::min(exponent * 10 + (token[i] - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    // The value is already known to be out of range, so the sign is enough: "1e400" gives 1 + 400
    // and is too large, "0.001e-400" gives -2 - 400 and is too small.
    return magnitude + exponent > 0;
}

// The text with every number too large for a double written as null, so that one such
// value reads as its default instead of costing the whole document. The count of them
// goes to replaced.
std::string WithoutOverflowingNumbers(std::string_view text, std::size_t& replaced) {
    std::string result;
    replaced = 0;
    // Digits inside strings must stay untouched, so quotes are tracked, and escapes too, so that
    // \" does not end a string.
    bool inString = false;
    bool escaped = false;
    // Index just past the input already carried into result.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !IsDigit(c)) continue;
        std::size_t end = i;
        while (end < text.size() && (IsDigit(text[end]) || std::string_view("+-.eE").find(text[end]) != std::string_view::npos))
            ++end;
        const auto token = text.substr(i, end - i);
        if (IsBeyondADouble(token)) {
            // For {"a":1e400,"b":2} this copies {"a": and then adds null; the rest, from the comma
            // on, follows at the next replacement or after the loop.
            result.append(text.substr(copied, i - copied));
            result.append("null");
            copied = end;
            ++replaced;
        }
        // The loop's own increment then lands on the first character after the token.
        i = end - 1;
    }
    if (replaced == 0) return std::string(text);
    result.append(text.substr(copied));
    return result;
}

} // namespace

std::optional<RemoteConfiguration> RemoteConfiguration::Parse(std::string_view text, std::string* error) {
    auto fail = [error](const char* reason) -> std::optional<RemoteConfiguration> {
        if (error) *error = reason;
        return std::nullopt;
    };
    std::string parseError;
    std::size_t overflowing = 0;
    // Has to come before Json::Parse, which would refuse the whole text. A replaced key still
    // exists for HasKey, but the getters return their defaults for it.
    const auto readable = WithoutOverflowingNumbers(text, overflowing);
    const auto parsed = Json::Parse(readable, &parseError);
    if (!parsed) {
        if (error) *error = "the document is refused: " + parseError;
        return std::nullopt;
    }
    const auto& document = *parsed;
    if (!document.is_object()) return fail("the document is not a JSON object");
    const auto configs = document.find("configs");
    if (configs == document.end() || !configs->is_object()) return fail("the document has no \"configs\" object");
    RemoteConfiguration configuration;
    // configs_ is an object at all times: it starts as an empty one and only a checked object is
    // assigned here. The getters' lookups by key rely on that.
    configuration.configs_ = *configs;
    // A missing id, or one that is not a string, leaves the field empty and does not fail the
    // document.
    if (auto id = document.find("assignmentId"); id != document.end() && id->is_string())
        configuration.assignmentId_ = id->get<std::string>();
    if (auto id = document.find("environmentId"); id != document.end() && id->is_string())
        configuration.environmentId_ = id->get<std::string>();
    return configuration;
}

std::string RemoteConfiguration::ToText() const {
    nlohmann::json document = {{"assignmentId", assignmentId_}, {"environmentId", environmentId_}, {"configs", configs_}};
    // Compact output on one line. The replace handler substitutes invalid UTF-8, where the default
    // handler would throw.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool RemoteConfiguration::GetBool(const std::string& key, bool defaultValue) const {
    const auto found = configs_.find(key);
    // No conversion is tried: 1 and "true" both read as the default.
    return found != configs_.end() && found->is_boolean() ? found->get<bool>() : defaultValue;
}

int RemoteConfiguration::GetInt(const std::string& key, int defaultValue) const {
    const auto found = configs_.find(key);
    if (found == configs_.end()) return defaultValue;
    // Must be tested before is_number_integer, which is true for unsigned values as well. Read as
    // int64, 18446744073709551615 would turn into -1 and pass the range check. Here 3000000000
    // exceeds 2147483647 and gives the default.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : defaultValue;
    }
    // Negative numbers arrive here: -5 is returned, -3000000000 is below the range of int and
    // gives the default.
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        return std::in_range<int>(value) ? static_cast<int>(value) : defaultValue;
    }
    // Reached by fractions, by 5.0 (stored as floating point) and by values that are not numbers.
    return defaultValue;
}

std::string RemoteConfiguration::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = configs_.find(key);
    if (found == configs_.end() || found->is_null()) return defaultValue;
    if (found->is_string()) return found->get<std::string>();
    // The number 5 becomes "5" and an object its compact JSON. Strings return earlier because dump
    // would add quotes and escapes.
    return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Engine
