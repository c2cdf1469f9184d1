/*
 * Keeps an integer in the encrypted preferences and mirrors it in a reactive property. The
 * property is built from ReadStored, so the stored number is its starting value. SetValue drops a
 * value equal to the current one, and otherwise writes the store before the property changes.
 */
#include "Infrastructure/Settings/SettingsIntegerVariable.h"

#include "Infrastructure/Settings/SettingsKey.h"
#include "Engine/Storage/EncryptedPreferences.h"

namespace Hollowpine::Infrastructure::Settings {

std::string SettingsIntegerVariable::Key() const { return SettingsKey(settingsKeyName, Name()); }

Engine::ReactiveProperty<std::int32_t>& SettingsIntegerVariable::Property() const {
    return LazyProperty([this] { property = std::make_unique<Engine::ReactiveProperty<std::int32_t>>(ReadStored()); });
}

void SettingsIntegerVariable::SetValue(std::int32_t value) {
    if (Value() == value) return;
    WriteStored(value);
    Property().SetValue(std::move(value));
}

// InitialValue is the fallback handed to the store, not a value written to it here.
std::int32_t SettingsIntegerVariable::ReadStored() const { return Engine::EncryptedPreferences::GetInt(Key(), InitialValue); }

void SettingsIntegerVariable::WriteStored(const std::int32_t& value) const { Engine::EncryptedPreferences::SetInt(Key(), value); }

} // namespace Hollowpine::Infrastructure::Settings
