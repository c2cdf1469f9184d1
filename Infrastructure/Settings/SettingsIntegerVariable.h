#pragma once
// An integer kept encrypted in the preference store.
#include "Infrastructure/Variables/GlobalIntegerVariable.h"

#include <string>

namespace Hollowpine::Infrastructure::Settings {

class SettingsIntegerVariable : public Infrastructure::Variables::GlobalIntegerVariable {
public:
    // Editor field: the preference key (see SettingsKey).
    std::string settingsKeyName;

    [[nodiscard]] std::string Key() const;
    // Stores and notifies unless the value equals the current one.
    void SetValue(std::int32_t value) override;

protected:
    [[nodiscard]] Engine::ReactiveProperty<std::int32_t>& Property() const override;

private:
    [[nodiscard]] std::int32_t ReadStored() const;
    void WriteStored(const std::int32_t& value) const;
};

} // namespace Hollowpine::Infrastructure::Settings
