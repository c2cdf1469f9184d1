#pragma once
// A value shared by reference for the whole run: a data asset holding a reactive
// property that is created from InitialValue on first use. A new subscriber gets
// the current value at once; an equal write notifies nobody; a different write
// notifies every subscriber, in subscription order, before it returns.
#include "Engine/Core/Asset.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Infrastructure/Extensions/ObjectExtensions.h"

#include <memory>
#include <utility>

namespace Hollowpine::Infrastructure::Variables {

template <class T>
class GlobalVariable : public Engine::Asset, public Engine::IReactiveProperty<T> {
public:
    using ValueType = T;
    using Engine::IReactiveProperty<T>::Subscribe;

    // Editor field: the value the variable starts from in every run.
    T InitialValue{};

    // Always true: the property is created with a value.
    [[nodiscard]] bool HasValue() const override { return Property().HasValue(); }
    [[nodiscard]] const T& Value() const override { return Property().Value(); }
    void SetValue(T value) override { Property().SetValue(std::move(value)); }
    [[nodiscard]] Engine::Observable<T> AsObservable() const override { return Property().AsObservable(); }
    // Writes InitialValue (notifying nobody when the value is InitialValue already).
    void Reset() { SetValue(InitialValue); }

protected:
    // The live property, created on first use.
    [[nodiscard]] virtual Engine::ReactiveProperty<T>& Property() const {
        return LazyProperty([this] { const_cast<GlobalVariable*>(this)->Initialize(); });
    }
    // Creates the live property holding InitialValue.
    virtual void Initialize() { property = std::make_unique<Engine::ReactiveProperty<T>>(InitialValue); }

    // Reads `property`, running the initialisation once when it is still unset.
    template <class Init>
    Engine::ReactiveProperty<T>& LazyProperty(Init&& initialization) const {
        return *ObjectExtensions::GetField([this]() -> std::unique_ptr<Engine::ReactiveProperty<T>>& { return property; },
                                           std::forward<Init>(initialization));
    }
    [[nodiscard]] bool IsPropertyCreated() const { return property != nullptr; }

    mutable std::unique_ptr<Engine::ReactiveProperty<T>> property;
};

} // namespace Hollowpine::Infrastructure::Variables
