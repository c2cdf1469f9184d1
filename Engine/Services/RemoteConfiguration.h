#pragma once
// One remote-configuration document: typed values by key, with the assignment and
// environment it was served for. The text form is
//   {"assignmentId": "...", "environmentId": "...", "configs": {"Key": value, ...}}
// where "configs" is required and the two ids are optional strings.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class RemoteConfiguration {
public:
    RemoteConfiguration() = default;

    // The document in text, or nothing (with the reason in error) when it is not one.
    [[nodiscard]] static std::optional<RemoteConfiguration> Parse(std::string_view text, std::string* error = nullptr);
    [[nodiscard]] std::string ToText() const;

    [[nodiscard]] bool HasKey(const std::string& key) const { return configs_.contains(key); }
    // A JSON boolean; anything else reads as the default.
    [[nodiscard]] bool GetBool(const std::string& key, bool defaultValue) const;
    // A whole JSON number within the range of int; anything else reads as the default.
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue) const;
    // A JSON string as it is; a number, boolean, object or array as its JSON text;
    // null or absent reads as the default.
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue) const;

    [[nodiscard]] const std::string& AssignmentId() const { return assignmentId_; }
    [[nodiscard]] const std::string& EnvironmentId() const { return environmentId_; }
    [[nodiscard]] std::size_t Count() const { return configs_.size(); }

private:
    std::string assignmentId_;
    std::string environmentId_;
    nlohmann::json configs_ = nlohmann::json::object();
};

} // namespace Engine
