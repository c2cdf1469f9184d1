#pragma once
// Plain records over nlohmann/json. Reading never throws and never clobbers: a key that
// is missing, null or of another type leaves the field at its default, so records
// written by older versions (or edited by hand) still load.
//
// A record takes part by having members
//     void ReadJson(const nlohmann::json& object);
//     void WriteJson(nlohmann::json& object) const;
// which call Json::Read / Json::Write once per field, with the field's own name as key.
#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Json {

using Value = nlohmann::json;

template <typename T>
concept Record = requires(T record, const T& constRecord, const Value& in, Value& out) {
    record.ReadJson(in);
    constRecord.WriteJson(out);
};

// Converts one JSON value into field; returns false (field untouched) when it does not fit.
template <typename T>
bool ReadValue(const Value& value, T& field);

namespace Detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

} // namespace Detail

template <typename T>
bool ReadValue(const Value& value, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        field = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 0, "Json::ReadValue: records keep enumerations by name; read the name as a string");
    } else if constexpr (std::is_integral_v<T>) {
        // Whole numbers only, and only when they fit: 3.5 or 1e12 into an int is no value.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            field = static_cast<T>(number);
            return true;
        }
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (!std::in_range<T>(number)) return false;
            field = static_cast<T>(number);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        field = value.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        field = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (Record<T>) {
        if (!value.is_object()) return false;
        field.ReadJson(value);
        return true;
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value.is_null()) {
            field.reset();
            return true;
        }
        typename T::value_type inner{};
        if (field) inner = *field;
        if (!ReadValue(value, inner)) return false;
        field = std::move(inner);
        return true;
    } else if constexpr (Detail::IsVector<T>::value) {
        // All or nothing: a list with one unreadable element keeps its default.
        if (!value.is_array()) return false;
        T items;
        items.reserve(value.size());
        for (const auto& element : value) {
            typename T::value_type item{};
            if (!ReadValue(element, item)) return false;
            items.push_back(std::move(item));
        }
        field = std::move(items);
        return true;
    } else if constexpr (Detail::IsStringMap<T>::value) {
        if (!value.is_object()) return false;
        T items;
        for (const auto& [key, element] : value.items()) {
            typename T::mapped_type item{};
            if (!ReadValue(element, item)) return false;
            items.emplace(key, std::move(item));
        }
        field = std::move(items);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "Json::ReadValue: unsupported field type");
    }
}

// Reads object[key] into field when it is there and of the field's type.
// Returns whether field was set.
template <typename T>
bool Read(const Value& object, std::string_view key, T& field) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    if (found == object.end()) return false;
    return ReadValue(*found, field);
}

// The JSON form of one field.
template <typename T>
Value ToValue(const T& field) {
    if constexpr (Record<T>) {
        Value object = Value::object();
        field.WriteJson(object);
        return object;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 0, "Json::ToValue: records keep enumerations by name; write the name as a string");
    } else if constexpr (Detail::IsOptional<T>::value) {
        return field ? ToValue(*field) : Value(nullptr);
    } else if constexpr (Detail::IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& item : field) array.push_back(ToValue(item));
        return array;
    } else if constexpr (Detail::IsStringMap<T>::value) {
        Value object = Value::object();
        for (const auto& [key, item] : field) object[key] = ToValue(item);
        return object;
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no NaN or infinity; nlohmann would write null, which reads back as "keep the default".
        return std::isfinite(field) ? Value(field) : Value(nullptr);
    } else {
        return Value(field);
    }
}

// Writes field as object[key].
template <typename T>
void Write(Value& object, std::string_view key, const T& field) {
    if (!object.is_object()) object = Value::object();
    object[std::string(key)] = ToValue(field);
}

// The deepest nesting of arrays and objects accepted in text from outside the program
// (files, the network, stored records). Nothing the game writes comes near it; a document
// nested far deeper would overflow the stack when it is copied, compared or written out.
inline constexpr std::size_t MaxNestingDepth = 64;

// True when no array or object in text nests deeper than maxDepth. Strings are skipped, so
// brackets inside them do not count; the text need not be valid JSON.
[[nodiscard]] inline bool NestsAtMost(std::string_view text, std::size_t maxDepth = MaxNestingDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth) return false;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return true;
}

// Parses JSON text that comes from outside the program. Nothing on a syntax error or on
// nesting deeper than MaxNestingDepth; error (when given) then says which in a few words.
[[nodiscard]] inline std::optional<Value> Parse(std::string_view text, std::string* error = nullptr) {
    if (!NestsAtMost(text)) {
        if (error) *error = "it nests arrays or objects more than " + std::to_string(MaxNestingDepth) + " deep";
        return std::nullopt;
    }
    auto value = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        if (error) *error = "it is not valid JSON";
        return std::nullopt;
    }
    return value;
}

// Parses text that should hold a JSON object; nothing on a syntax error, too deep a
// nesting or another kind of value.
[[nodiscard]] inline std::optional<Value> ParseObject(std::string_view text) {
    auto value = Parse(text);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

// Compact text of a value; bytes that are not UTF-8 become U+FFFD instead of throwing.
[[nodiscard]] inline std::string Dump(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// The record read from text: its defaults, overlaid with whatever fields the text holds.
// Nothing when the text is not a JSON object.
template <Record T>
[[nodiscard]] std::optional<T> FromText(std::string_view text) {
    const auto object = ParseObject(text);
    if (!object) return std::nullopt;
    T record{};
    record.ReadJson(*object);
    return record;
}

template <Record T>
[[nodiscard]] std::string ToText(const T& record) {
    return Dump(ToValue(record));
}

} // namespace Engine::Json
