#pragma once
// An enumeration kept as its name in a plain preference. A missing or empty entry
// reads as the default; a name that names no value follows the recovery rule of the
// player's data (Multiplication/Player/StoredRecordRecovery.h): the name is kept under
// a backup key, reported, and the default's name is written in its place; so is a value
// stored as a number.
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/Player/StoredRecordRecovery.h"

#include <optional>
#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::App::Player {

class StoredEnumeration {
public:
    template <class T, class Parse, class Name>
    [[nodiscard]] static T Read(const std::string& owner, const std::string& key, T defaultValue, Parse parse,
                                Name name) {
        auto& store = Engine::Preferences::Current();
        if (Multiplication::Player::StoredRecordRecovery::KeepValueOfAnotherKind(owner, key)) {
            store.SetString(key, std::string(name(defaultValue)));
            return defaultValue;
        }
        const auto text = store.GetString(key);
        if (text.empty()) return defaultValue;
        if (const std::optional<T> value = parse(std::string_view(text))) return *value;
        Multiplication::Player::StoredRecordRecovery::KeepBrokenValue(
            owner, key, text, Multiplication::Player::StoredValueKind::Plain, "\"" + text + "\" names no value");
        store.SetString(key, std::string(name(defaultValue)));
        return defaultValue;
    }
};

} // namespace Hollowpine::Multiplication::App::Player
