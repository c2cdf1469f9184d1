#pragma once
// A tuning value from the remote configuration: a key, a default, and a reactive
// value that holds what the configuration says (the cached or default value until a
// fetch brings another). Observing it gives the current value at once, then changes.
#include "Engine/Core/Exceptions.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Services/EventProperties.h"
#include "Engine/Services/RemoteConfigService.h"

#include <memory>
#include <string>

namespace Hollowpine::Multiplication::Configuration {

template <class T>
class RemoteConfigProperty : public Engine::ObservableSource<RemoteConfigProperty<T>, T> {
public:
    virtual ~RemoteConfigProperty() = default;
    RemoteConfigProperty(const RemoteConfigProperty&) = delete;
    RemoteConfigProperty& operator=(const RemoteConfigProperty&) = delete;

    [[nodiscard]] const T& Value() const { return property->Value(); }
    [[nodiscard]] bool HasValue() const { return property->HasValue(); }
    [[nodiscard]] Engine::Observable<T> AsObservable() const { return property->AsObservable(); }
    [[nodiscard]] const std::string& ConfigKeyName() const { return configKeyName; }
    [[nodiscard]] const T& DefaultValue() const { return defaultValue; }

    // Reads the key again; a new value is added to changes (the key with "_" for ".",
    // the value as text) and then set, which tells the subscribers.
    void RealodValueFormConfig(Engine::EventProperties& changes) {
        T value = LoadValueFromConfig();
        if (value == property->Value()) return;
        std::string key = configKeyName;
        for (char& c : key)
            if (c == '.') c = '_';
        changes.Set(key, ToText(value));
        property->SetValue(std::move(value));
    }

protected:
    // A null key fails with ArgumentNullException naming "configKeyName".
    RemoteConfigProperty(const char* configKeyName, T defaultValue)
        : configKeyName(configKeyName ? configKeyName : throw Engine::ArgumentNullException("configKeyName")),
          defaultValue(std::move(defaultValue)) {}

    // The key's value in the current configuration, or the default when it is absent.
    [[nodiscard]] virtual T LoadValueFromConfig() const = 0;
    // Call at the end of the derived constructor (the reader is virtual).
    void Initialize() { property = std::make_unique<Engine::ReactiveProperty<T>>(LoadValueFromConfig()); }

    [[nodiscard]] static const Engine::RemoteConfiguration& Config() {
        return Engine::RemoteConfigService::Current().Config();
    }

    std::string configKeyName;
    T defaultValue;
    std::unique_ptr<Engine::ReactiveProperty<T>> property;

private:
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
        else if constexpr (std::is_same_v<T, std::string>) return value;
        else return std::to_string(value);
    }
};

class RemoteConfigBooleanProperty final : public RemoteConfigProperty<bool> {
public:
    RemoteConfigBooleanProperty(const char* configKeyName, bool defaultValue)
        : RemoteConfigProperty(configKeyName, defaultValue) {
        Initialize();
    }

protected:
    bool LoadValueFromConfig() const override { return Config().GetBool(configKeyName, defaultValue); }
};

class RemoteConfigIntProperty final : public RemoteConfigProperty<int> {
public:
    RemoteConfigIntProperty(const char* configKeyName, int defaultValue)
        : RemoteConfigProperty(configKeyName, defaultValue) {
        Initialize();
    }

protected:
    int LoadValueFromConfig() const override { return Config().GetInt(configKeyName, defaultValue); }
};

class RemoteConfigStringProperty final : public RemoteConfigProperty<std::string> {
public:
    RemoteConfigStringProperty(const char* configKeyName, std::string defaultValue)
        : RemoteConfigProperty(configKeyName, std::move(defaultValue)) {
        Initialize();
    }

protected:
    std::string LoadValueFromConfig() const override { return Config().GetString(configKeyName, defaultValue); }
};

} // namespace Hollowpine::Multiplication::Configuration
