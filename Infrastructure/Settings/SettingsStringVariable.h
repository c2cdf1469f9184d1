#pragma once
// A text kept encrypted in the preference store.
#include "Infrastructure/Variables/GlobalStringVariable.h"

#include <string>

namespace Hollowpine::Infrastructure::Settings {

class SettingsStringVariable : public Infrastructure::Variables::GlobalStringVariable {
public:
    // Editor field: the preference key (see SettingsKey).
    std::string settingsKeyName;

    [[nodiscard]] std::string Key() const;
    // Stores and notifies unless the value equals the current one.
    void SetValue(std::string value) override;

protected:
    [[nodiscard]] Engine::ReactiveProperty<std::string>& Property() const override;

private:
    [[nodiscard]] std::string ReadStored() const;
    void WriteStored(const std::string& value) const;
};

} // namespace Hollowpine::Infrastructure::Settings
