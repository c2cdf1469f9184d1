/*
 * Keeps a date as text in the preference store and mirrors it in a reactive property. The property
 * starts from ReadStored, which falls back to the minimum date when it finds no usable text.
 * SetValue skips equal values, then writes the store before updating the property.
 */
#include "Infrastructure/Settings/SettingsDateTimeVariable.h"

#include "Infrastructure/Settings/SettingsKey.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/IPreferenceStore.h"

namespace Hollowpine::Infrastructure::Settings {

std::string SettingsDateTimeVariable::Key() const { return SettingsKey(settingsKeyName, Name()); }

Engine::ReactiveProperty<Infrastructure::DateTime>& SettingsDateTimeVariable::Property() const {
    return LazyProperty([this] { property = std::make_unique<Engine::ReactiveProperty<Infrastructure::DateTime>>(ReadStored()); });
}

void SettingsDateTimeVariable::SetValue(Infrastructure::DateTime value) {
    if (Value() == value) return;
    WriteStored(value);
    Property().SetValue(std::move(value));
}

Infrastructure::DateTime SettingsDateTimeVariable::ReadStored() const {
    auto& store = Engine::Preferences::Current();
    const std::string key = Key();
    const std::string text = store.GetString(key, {});
    // The fallback is empty text, so a missing key and a stored empty text both end here, with no
    // backup and no log entry.
    if (text.empty()) return Infrastructure::DateTime::MinValue();
    if (auto parsed = Infrastructure::DateTime::TryParseRoundTrip(text)) return *parsed;
    // Unreadable text: keep it aside, start from the minimum date, say so.
    store.SetString(key + ".backup", text);
    Engine::Log::Error("[SettingsDateTimeVariable]: the stored value of " + key + " is not a date (kept under " + key +
                       ".backup); reading the minimum date.");
    // The text under the main key stays as it was until SetValue replaces it, so another read
    // before then comes through here again.
    return Infrastructure::DateTime::MinValue();
}

void SettingsDateTimeVariable::WriteStored(const Infrastructure::DateTime& value) const {
    Engine::Preferences::Current().SetString(Key(), value.ToRoundTripString());
}

} // namespace Hollowpine::Infrastructure::Settings
