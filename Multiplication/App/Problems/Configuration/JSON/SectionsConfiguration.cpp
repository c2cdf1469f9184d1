/*
 * Reads level configuration text in two stages: the text becomes a JSON tree, then one walker
 * shared by both schemas visits the levels and calls a schema's own reader for each action. A key
 * that is absent or null keeps its default, while a value of the wrong type ends the whole load,
 * so no partly filled result is returned. Ids, input types and problems are taken over as plain
 * text here; whether they make sense is decided by the code that later uses them.
 */
#include "Multiplication/App/Problems/Configuration/JSON/SectionsConfiguration.h"

#include "Engine/Json/Json.h"
#include "Engine/Core/Exceptions.h"

#include <nlohmann/json.hpp>

namespace Hollowpine::Multiplication::App::Problems::Configuration::Json {
namespace {

using nlohmann::json;

// Being noreturn, it lets Parse end in a catch block without a return value, and lets callers use
// a value right after their check.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Engine::FormatException(where + ": " + what);
}

nlohmann::json Parse(const std::string& text, const std::string& resourceName) {
    // The depth is tested on the raw text, before the parser builds a tree that deep.
    if (!Engine::Json::NestsAtMost(text))
        Fail(resourceName, "nests arrays or objects more than " + std::to_string(Engine::Json::MaxNestingDepth) + " deep");
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        // Syntax errors, and numbers too large for a double (out_of_range) alike.
        Fail(resourceName, std::string("not valid JSON (") + error.what() + ")");
    }
}

// A null value counts as missing, so "problems": null reads like no "problems" at all. The pointer
// leads into the given object and is valid only as long as that tree lives.
const json* Member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string ReadString(const json& object, const char* key, std::string fallback, const std::string& where) {
    const json* value = Member(object, key);
    if (value == nullptr) return fallback;
    if (!value->is_string()) Fail(where, std::string("\"") + key + "\" must be a string, not " + value->dump());
    return value->get<std::string>();
}

std::vector<std::string> ReadStrings(const json& object, const char* key, const std::string& where) {
    std::vector<std::string> result;
    const json* value = Member(object, key);
    if (value == nullptr) return result;
    if (!value->is_array()) Fail(where, std::string("\"") + key + "\" must be an array of texts, not " + value->dump());
    for (const auto& item : *value) {
        if (!item.is_string()) Fail(where, std::string("\"") + key + "\" holds " + item.dump() + ", not a text");
        result.push_back(item.get<std::string>());
    }
    return result;
}

int ToInt(const json& value, const char* key, const std::string& where) {
    // The test looks at the stored kind, not the value: 2.0 is held as a floating-point number and
    // is refused, although it is whole.
    if (!value.is_number_integer()) Fail(where, std::string("\"") + key + "\" holds " + value.dump() + ", not an integer");
    // The parser stores non-negative integers as unsigned, so these are compared unsigned:
    // 2147483647 passes and 2147483648 fails. Converting to signed first would turn
    // 18446744073709551615 into -1, which would pass as a valid value. Negative numbers take the
    // signed branch, down to -2147483648.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > 0x7fffffffULL
                                   : (value.get<std::int64_t>() > 0x7fffffffLL ||
                                      value.get<std::int64_t>() < -0x80000000LL))
        Fail(where, std::string("\"") + key + "\" holds " + value.dump() + ", beyond 32 bits");
    return static_cast<int>(value.get<std::int64_t>());
}

std::vector<int> ReadInts(const json& object, const char* key, const std::string& where) {
    std::vector<int> result;
    const json* value = Member(object, key);
    if (value == nullptr) return result;
    if (!value->is_array()) Fail(where, std::string("\"") + key + "\" must be an array of integers, not " + value->dump());
    for (const auto& item : *value) result.push_back(ToInt(item, key, where));
    return result;
}

const json& RequireObject(const json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "expected an object, found " + value.dump());
    return value;
}

// Walks the levels array and hands every level and action object to the readers,
// with its location for messages.
template <typename Level, typename ReadAction>
std::vector<Level> ReadLevels(const json& root, const std::string& resourceName, ReadAction readAction) {
    RequireObject(root, resourceName);
    std::vector<Level> levels;
    const json* array = Member(root, "levels");
    // A root object without "levels" gives an empty list, not an error.
    if (array == nullptr) return levels;
    if (!array->is_array()) Fail(resourceName, "\"levels\" must be an array");
    std::size_t levelNumber = 0;
    for (const auto& levelJson : *array) {
        ++levelNumber;
        // The id is not known yet, so the level is named by its place, counted from 1: "level #4"
        // is the fourth entry of the array, whereas "level 2.3" in an action's location is an id.
        const std::string levelWhere = resourceName + ", level #" + std::to_string(levelNumber);
        RequireObject(levelJson, levelWhere);
        Level level;
        const json* id = Member(levelJson, "id");
        // ReadString would answer a missing id with its empty fallback, so absence has to be
        // caught separately.
        if (id == nullptr) Fail(levelWhere, "the level has no \"id\"");
        level.id = ReadString(levelJson, "id", {}, levelWhere);
        const json* actions = Member(levelJson, "actions");
        if (actions != nullptr) {
            if (!actions->is_array()) Fail(levelWhere, "\"actions\" must be an array");
            int actionNumber = 0;
            for (const auto& actionJson : *actions) {
                ++actionNumber;
                const std::string where = resourceName + ", level " + level.id + ", action " + std::to_string(actionNumber);
                RequireObject(actionJson, where);
                level.actions.push_back(readAction(actionJson, where));
            }
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

} // namespace

SectionsConfiguration SectionsConfiguration::FromJson(const std::string& text, const std::string& resourceName) {
    SectionsConfiguration root;
    // The parsed tree is a temporary that lives until this statement ends. That is long enough,
    // because the reader copies texts and numbers into the records and keeps no pointer into the
    // tree.
    root.levels = ReadLevels<LevelConfiguration>(
        Parse(text, resourceName), resourceName, [](const json& object, const std::string& where) {
            ActionConfiguration action;
            // The new action's own value serves as the fallback, which leaves the default "Choice"
            // defined in one place, the record.
            action.inputType = ReadString(object, "inputType", action.inputType, where);
            action.requiredProblems = ReadStrings(object, "requiredProblems", where);
            action.problems = ReadStrings(object, "problems", where);
            action.repeatAll = ReadInts(object, "repeatAll", where);
            if (const json* flag = Member(object, "withoutEasyMultipliers"))
                action.withoutEasyMultipliers = ToInt(*flag, "withoutEasyMultipliers", where);
            action.location = where;
            return action;
        });
    return root;
}

CustomModeSectionConfig CustomModeSectionConfig::FromJson(const std::string& text, const std::string& resourceName) {
    CustomModeSectionConfig root;
    // Only the input type is read from an action. Other keys are not even checked, so a "problems"
    // value of the wrong type fails the full schema but not this one.
    root.levels = ReadLevels<CustomModeLevelConfiguration>(
        Parse(text, resourceName), resourceName, [](const json& object, const std::string& where) {
            CustomModeActionConfiguration action;
            action.inputType = ReadString(object, "inputType", action.inputType, where);
            action.location = where;
            return action;
        });
    return root;
}

} // namespace Hollowpine::Multiplication::App::Problems::Configuration::Json
