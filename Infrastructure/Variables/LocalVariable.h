#pragma once
// A value that lives as long as its scene object, reached through a reference to
// this component. It follows the same notification rules as a global variable.
#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Reactive/ReactiveProperty.h"

#include <memory>
#include <utility>

namespace Hollowpine::Infrastructure::Variables {

template <class T>
class LocalVariable : public Engine::Component, public Engine::IReactiveProperty<T> {
public:
    using ValueType = T;
    using Engine::IReactiveProperty<T>::Subscribe;

    // Editor fields: the start value while the game runs, and while a scene is
    // previewed without a running application (timeline scrubbing in tools).
    T runtimeInitialValue{};
    T editTimeInitialValue{};

    [[nodiscard]] const T& InitialValue() const {
        return Engine::Application::Current() ? runtimeInitialValue : editTimeInitialValue;
    }

    [[nodiscard]] bool HasValue() const override { return Property().HasValue(); }
    [[nodiscard]] const T& Value() const override { return Property().Value(); }
    void SetValue(T value) override { Property().SetValue(std::move(value)); }
    [[nodiscard]] Engine::Observable<T> AsObservable() const override { return Property().AsObservable(); }
    void Reset() { SetValue(InitialValue()); }

protected:
    [[nodiscard]] virtual Engine::ReactiveProperty<T>& Property() const {
        if (!property) property = std::make_unique<Engine::ReactiveProperty<T>>(InitialValue());
        return *property;
    }

    mutable std::unique_ptr<Engine::ReactiveProperty<T>> property;
};

} // namespace Hollowpine::Infrastructure::Variables
