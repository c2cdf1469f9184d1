#pragma once
// Combinations of boolean streams used for enabling buttons and panels.
#include "Engine/Reactive/Reactive.h"

#include <algorithm>
#include <vector>

namespace Hollowpine::Infrastructure {

class Observables {
public:
    // True while every source's latest value is true; first emits once every source
    // has produced a value, then on every change of any source.
    [[nodiscard]] static Engine::Observable<bool> AreAllTrue(std::vector<Engine::Observable<bool>> sources) {
        return Engine::Observables::CombineLatest(std::move(sources)).Select([](const std::vector<bool>& values) {
            return std::ranges::all_of(values, [](bool value) { return value; });
        });
    }

    // True while every source's latest value is false, with the same timing.
    [[nodiscard]] static Engine::Observable<bool> CombineLatestValuesAreAllFalse(
        std::vector<Engine::Observable<bool>> sources) {
        return Engine::Observables::CombineLatest(std::move(sources)).Select([](const std::vector<bool>& values) {
            return std::ranges::none_of(values, [](bool value) { return value; });
        });
    }
};

class ReactivePropertyExtensions {
public:
    // A new reactive property holding the value.
    template <typename T>
    [[nodiscard]] static Engine::ReactiveProperty<T> ToReactiveProperty(T initialValue) {
        return Engine::ReactiveProperty<T>(std::move(initialValue));
    }
};

} // namespace Hollowpine::Infrastructure
