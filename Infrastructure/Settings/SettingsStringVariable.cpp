/*
 * Keeps a text in the encrypted preferences and mirrors it in a reactive property. ReadStored
 * gives the property its starting text, with InitialValue as the fallback. SetValue ignores a text
 * equal to the current one.
 */
#include "Infrastructure/Settings/SettingsStringVariable.h"

#include "Infrastructure/Settings/SettingsKey.h"
#include "Engine/Storage/EncryptedPreferences.h"

namespace Hollowpine::Infrastructure::Settings {

std::string SettingsStringVariable::Key() const { return SettingsKey(settingsKeyName, Name()); }

Engine::ReactiveProperty<std::string>& SettingsStringVariable::Property() const {
    return LazyProperty([this] { property = std::make_unique<Engine::ReactiveProperty<std::string>>(ReadStored()); });
}

void SettingsStringVariable::SetValue(std::string value) {
    if (Value() == value) return;
    WriteStored(value);
    // The move must come last: WriteStored still needs the text, and a moved-from string has no
    // dependable content.
    Property().SetValue(std::move(value));
}

std::string SettingsStringVariable::ReadStored() const { return Engine::EncryptedPreferences::GetString(Key(), InitialValue); }

void SettingsStringVariable::WriteStored(const std::string& value) const { Engine::EncryptedPreferences::SetString(Key(), value); }

} // namespace Hollowpine::Infrastructure::Settings
