#pragma once
// The persistent status of one hint, kept in the preference store as an encrypted
// integer under its key (or "settings_" plus the asset's name).
#include "Infrastructure/Variables/GlobalVariable.h"
#include "Multiplication/App/Help/HelpActionStatus.h"

#include <string>

namespace Hollowpine::Multiplication::App::Help {

class SettingsHelpActionStatusVariable : public Infrastructure::Variables::GlobalVariable<HelpActionStatus> {
public:
    // Editor field: the preference key; empty or white space means "settings_" + name.
    std::string settingsKeyName;

    [[nodiscard]] std::string Key() const;
    // Stores, then notifies, unless the value equals the current one.
    void SetValue(HelpActionStatus value) override;

protected:
    [[nodiscard]] Engine::ReactiveProperty<HelpActionStatus>& Property() const override;

private:
    [[nodiscard]] HelpActionStatus ReadStored() const;
};

} // namespace Hollowpine::Multiplication::App::Help
