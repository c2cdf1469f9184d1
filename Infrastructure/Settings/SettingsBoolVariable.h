#pragma once
// A switch kept in the preference store as an integer: 1 for true, 0 for false (any non-zero integer reads as true).
#include "Infrastructure/Variables/GlobalBoolVariable.h"

#include <string>

namespace Hollowpine::Infrastructure::Settings {

class SettingsBoolVariable : public Infrastructure::Variables::GlobalBoolVariable {
public:
    // Editor field: the preference key (see SettingsKey).
    std::string settingsKeyName;

    [[nodiscard]] std::string Key() const;
    // Stores and notifies unless the value equals the current one.
    void SetValue(bool value) override;

protected:
    [[nodiscard]] Engine::ReactiveProperty<bool>& Property() const override;

private:
    [[nodiscard]] bool ReadStored() const;
    void WriteStored(const bool& value) const;
};

} // namespace Hollowpine::Infrastructure::Settings
