/*
 * Keeps a switch in the preference store and mirrors it in a reactive property. ReadStored
 * supplies the property's starting value. SetValue writes the store before the property, so code
 * that reacts to the change already finds the new value stored.
 */
#include "Infrastructure/Settings/SettingsBoolVariable.h"

#include "Infrastructure/Settings/SettingsKey.h"
#include "Engine/Storage/IPreferenceStore.h"

namespace Hollowpine::Infrastructure::Settings {

std::string SettingsBoolVariable::Key() const { return SettingsKey(settingsKeyName, Name()); }

Engine::ReactiveProperty<bool>& SettingsBoolVariable::Property() const {
    return LazyProperty([this] { property = std::make_unique<Engine::ReactiveProperty<bool>>(ReadStored()); });
}

void SettingsBoolVariable::SetValue(bool value) {
    if (Value() == value) return;
    WriteStored(value);
    Property().SetValue(std::move(value));
}

bool SettingsBoolVariable::ReadStored() const {
    // InitialValue is the fallback, turned into the same 1 or 0 that WriteStored uses.
    return Engine::Preferences::Current().GetInt(Key(), InitialValue ? 1 : 0) != 0;
}

void SettingsBoolVariable::WriteStored(const bool& value) const { Engine::Preferences::Current().SetInt(Key(), value ? 1 : 0); }

} // namespace Hollowpine::Infrastructure::Settings
