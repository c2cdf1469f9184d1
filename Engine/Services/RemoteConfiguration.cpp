/*
 * Turns JSON text into a configuration and back, and reads typed values from its "configs" object.
 * ToText writes the form Parse accepts, so a fetched document can be cached and loaded again;
 * other top-level members are dropped on the way.
 */
#include "Engine/Services/RemoteConfiguration.h"

#include "Engine/Json/Json.h"
#include <limits>

namespace Engine {

std::optional<RemoteConfiguration> RemoteConfiguration::Parse(std::string_view text, std::string* error) {
    auto fail = [error](const char* reason) -> std::optional<RemoteConfiguration> {
        if (error) *error = reason;
        return std::nullopt;
    };
    std::string parseError;
    const auto parsed = Json::Parse(text, &parseError);
    if (!parsed) {
        if (error) *error = "the document is refused: " + parseError;
        return std::nullopt;
    }
    const auto& document = *parsed;
    if (!document.is_object()) return fail("the document is not a JSON object");
    const auto configs = document.find("configs");
    if (configs == document.end() || !configs->is_object()) return fail("the document has no \"configs\" object");
    RemoteConfiguration configuration;
    configuration.configs_ = *configs;
    // An id that is absent or not a string stays empty and does not refuse the document.
    if (auto id = document.find("assignmentId"); id != document.end() && id->is_string())
        configuration.assignmentId_ = id->get<std::string>();
    if (auto id = document.find("environmentId"); id != document.end() && id->is_string())
        configuration.environmentId_ = id->get<std::string>();
    return configuration;
}

std::string RemoteConfiguration::ToText() const {
    nlohmann::json document = {{"assignmentId", assignmentId_}, {"environmentId", environmentId_}, {"configs", configs_}};
    // Invalid UTF-8 is replaced here; the library's default handler would throw.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool RemoteConfiguration::GetBool(const std::string& key, bool defaultValue) const {
    const auto found = configs_.find(key);
    return found != configs_.end() && found->is_boolean() ? found->get<bool>() : defaultValue;
}

int RemoteConfiguration::GetInt(const std::string& key, int defaultValue) const {
    const auto found = configs_.find(key);
    if (found == configs_.end()) return defaultValue;
    // Unsigned values go first because is_number_integer accepts them too: 18446744073709551615
    // read as int64_t would become -1 and pass the range check. Here it exceeds 2147483647 and
    // gives the default.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : defaultValue;
    }
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        return std::in_range<int>(value) ? static_cast<int>(value) : defaultValue;
    }
    // Fractional types end here, so even 3.0 reads as the default.
    return defaultValue;
}

std::string RemoteConfiguration::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = configs_.find(key);
    if (found == configs_.end() || found->is_null()) return defaultValue;
    if (found->is_string()) return found->get<std::string>();
    // The number 5 reads as "5" and true as "true". Strings returned earlier, since dumping them
    // would add quotes.
    return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Engine
