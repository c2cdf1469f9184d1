#pragma once
// A date and time kept in the preference store as plain round-trip text. A key never written reads as the minimum date, whatever InitialValue holds.
#include "Infrastructure/Variables/GlobalDateTimeVariable.h"

#include <string>

namespace Hollowpine::Infrastructure::Settings {

class SettingsDateTimeVariable : public Infrastructure::Variables::GlobalDateTimeVariable {
public:
    // Editor field: the preference key (see SettingsKey).
    std::string settingsKeyName;

    [[nodiscard]] std::string Key() const;
    // Stores and notifies unless the value equals the current one.
    void SetValue(Infrastructure::DateTime value) override;

protected:
    [[nodiscard]] Engine::ReactiveProperty<Infrastructure::DateTime>& Property() const override;

private:
    [[nodiscard]] Infrastructure::DateTime ReadStored() const;
    void WriteStored(const Infrastructure::DateTime& value) const;
};

} // namespace Hollowpine::Infrastructure::Settings
