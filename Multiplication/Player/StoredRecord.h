#pragma once
// Reading and writing one JSON record of the player's data under a preference key,
// plain or encrypted, with the recovery rule of StoredRecordRecovery.h.
#include "Engine/Json/Json.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/Player/StoredRecordRecovery.h"

#include <algorithm>
#include <string>

namespace Hollowpine::Multiplication::Player {

class StoredRecord {
public:
    // The stored text of key, or the empty string when there is none.
    [[nodiscard]] static std::string ReadText(const std::string& key, StoredValueKind kind) {
        return kind == StoredValueKind::Encrypted ? Engine::EncryptedPreferences::GetString(key)
                                                  : Engine::Preferences::Current().GetString(key);
    }

    static void WriteText(const std::string& key, const std::string& text, StoredValueKind kind) {
        if (kind == StoredValueKind::Encrypted) {
            Engine::EncryptedPreferences::SetString(key, text);
        } else {
            Engine::Preferences::Current().SetString(key, text);
        }
    }

    // The record stored under key. A missing or blank value gives the record's
    // defaults. A text that is no JSON object, a plain value stored as a number, or an
    // object with a field the record does not take as it stands (of another type, or out
    // of its range) is kept under a backup key and reported; the fields that do read are
    // kept, the others start from their defaults, and the result is written back.
    template <Engine::Json::Record T>
    [[nodiscard]] static T Read(const std::string& owner, const std::string& key, StoredValueKind kind) {
        if (kind == StoredValueKind::Plain && StoredRecordRecovery::KeepValueOfAnotherKind(owner, key)) {
            const T fallback{};
            WriteText(key, Engine::Json::ToText(fallback), kind);
            return fallback;
        }
        const auto text = ReadText(key, kind);
        if (IsBlank(text)) return T{};
        const auto object = Engine::Json::ParseObject(text);
        T record{};
        if (object) record.ReadJson(*object);
        const auto problem = object ? Check<T>(*object) : std::string("not a JSON object");
        if (problem.empty()) return record;
        StoredRecordRecovery::KeepBrokenValue(owner, key, text, kind, problem);
        WriteText(key, Engine::Json::ToText(record), kind);
        return record;
    }

    // Why object would not read whole: names the first field whose stored value the
    // record does not take. Empty when every field it holds reads as it stands (fields it
    // lacks, and keys the record does not know, are no problem). The import of player
    // data holds its records to the same rule.
    template <Engine::Json::Record T> [[nodiscard]] static std::string Check(const Engine::Json::Value& object) {
        T record{};
        record.ReadJson(object);
        const auto read = Engine::Json::ToValue(record);
        for (const auto& [field, value] : read.items()) {
            const auto found = object.find(field);
            if (found == object.end() || *found == value) continue;
            const auto shown = found->is_primitive() && !found->is_string() ? Engine::Json::Dump(*found)
                                                                            : std::string(found->type_name());
            return "\"" + field + "\" is " + shown + ", which is no value of that field";
        }
        return {};
    }

    template <Engine::Json::Record T>
    static void Write(const std::string& key, const T& record, StoredValueKind kind) {
        WriteText(key, Engine::Json::ToText(record), kind);
    }

    [[nodiscard]] static bool IsBlank(const std::string& text) {
        return std::ranges::all_of(text, [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    }
};

} // namespace Hollowpine::Multiplication::Player
