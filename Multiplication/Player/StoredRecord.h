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
    // defaults. A text that is no JSON object is kept under a backup key and reported,
    // and the defaults are written in its place; fields of a readable object that are
    // missing or of another type keep their defaults.
    template <Engine::Json::Record T>
    [[nodiscard]] static T Read(const std::string& owner, const std::string& key, StoredValueKind kind) {
        const auto text = ReadText(key, kind);
        if (IsBlank(text)) return T{};
        if (auto record = Engine::Json::FromText<T>(text)) return std::move(*record);
        const T fallback{};
        StoredRecordRecovery::KeepBrokenValue(owner, key, text, kind, "not a JSON object");
        WriteText(key, Engine::Json::ToText(fallback), kind);
        return fallback;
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
