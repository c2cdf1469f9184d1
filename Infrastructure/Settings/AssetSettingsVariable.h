#pragma once
// A choice among data assets (`options`) kept in the preference store as the
// encrypted name of the chosen asset. A stored name that matches no option starts
// as none. Every change is flushed to disk at once.
#include "Engine/Core/Asset.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Infrastructure/Settings/SettingsKey.h"
#include "Infrastructure/Variables/GlobalVariable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Infrastructure::Settings {

template <class TAsset = Engine::Asset>
class AssetSettingsVariable : public Infrastructure::Variables::GlobalVariable<std::shared_ptr<TAsset>> {
    using Base = Infrastructure::Variables::GlobalVariable<std::shared_ptr<TAsset>>;

public:
    // Editor fields.
    std::string settingsKeyName;
    std::vector<std::shared_ptr<TAsset>> options;

    [[nodiscard]] const std::vector<std::shared_ptr<TAsset>>& Options() const { return options; }
    [[nodiscard]] std::string Key() const { return SettingsKey(settingsKeyName, this->Name()); }

    // Compared by identity; an empty value throws ArgumentNullException ("value").
    void SetValue(std::shared_ptr<TAsset> value) override {
        if (!value) throw Engine::ArgumentNullException("value");
        if (this->Value() == value) return;
        Engine::EncryptedPreferences::SetString(Key(), value->Name());
        this->Property().SetValue(value);
        Engine::Preferences::Current().Save();
    }

protected:
    [[nodiscard]] Engine::ReactiveProperty<std::shared_ptr<TAsset>>& Property() const override {
        return this->LazyProperty([this] {
            this->property = std::make_unique<Engine::ReactiveProperty<std::shared_ptr<TAsset>>>(ReadStored());
        });
    }

private:
    [[nodiscard]] std::shared_ptr<TAsset> ReadStored() const {
        const std::string key = Key();
        std::optional<std::string> name;
        if (Engine::EncryptedPreferences::HasKey(key)) name = Engine::EncryptedPreferences::GetString(key);
        else if (this->InitialValue) name = this->InitialValue->Name();
        if (!name) return nullptr;
        std::shared_ptr<TAsset> match;
        for (const auto& option : options) {
            if (!option || option->Name() != *name) continue;
            if (match)
                throw Engine::InvalidOperationException("Settings " + this->Name() + " has two options named " + *name + ".");
            match = option;
        }
        return match;
    }
};

} // namespace Hollowpine::Infrastructure::Settings
