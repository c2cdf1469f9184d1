/*
 * Ties a hint's status to the encrypted preferences: the property is built from the stored
 * integer, and SetValue writes a change to both.
 */
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"

#include "Engine/Storage/EncryptedPreferences.h"
#include "Infrastructure/Settings/SettingsKey.h"

namespace Hollowpine::Multiplication::App::Help {

std::string SettingsHelpActionStatusVariable::Key() const {
    return Infrastructure::Settings::SettingsKey(settingsKeyName, Name());
}

Engine::ReactiveProperty<HelpActionStatus>& SettingsHelpActionStatusVariable::Property() const {
    return LazyProperty(
        [this] { property = std::make_unique<Engine::ReactiveProperty<HelpActionStatus>>(ReadStored()); });
}

void SettingsHelpActionStatusVariable::SetValue(HelpActionStatus value) {
    if (Value() == value) return;
    // Stored before the property notifies, so a subscriber that reads the store already finds the
    // new value.
    Engine::EncryptedPreferences::SetInt(Key(), static_cast<int>(value));
    Property().SetValue(value);
}

HelpActionStatus SettingsHelpActionStatusVariable::ReadStored() const {
    // A missing key gives InitialValue. Renumbering HelpActionStatus would change what stored
    // hints mean.
    return static_cast<HelpActionStatus>(Engine::EncryptedPreferences::GetInt(Key(), static_cast<int>(InitialValue)));
}

} // namespace Hollowpine::Multiplication::App::Help
