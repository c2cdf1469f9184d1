#pragma once
// Connects a bool value to what is shown. Variable to target: every value of the
// source (the current one at once, then each change) passes the filter's input
// stream, repeats are dropped and the rest is applied. Target to variable (unless
// the binding is one-way): the target is read once at binding time and then every
// frame in the Update phase; each reading that differs from the one before (the
// first counts as a change) passes the filter's output stream into the variable.
// A value the binding applies itself counts as a reading, so code that flips the
// target back within the same frame is still noticed.
// Bindings hold their target weakly; a target that has gone is left alone.
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Reactive/Observable.h"
#include "Infrastructure/App/Variables/Bindings/BindingType.h"
#include "Infrastructure/App/Variables/Bindings/IBindingFilter.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class SceneObject;
class Toggle;
} // namespace Engine

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class DataBinding {
  public:
    using Write = std::function<void(bool)>;

    // The last state of the target the binding knows of (read, or applied by it).
    struct TargetReading {
        bool taken = false;
        bool last = false;
        void Applied(bool state) {
            // Before the first reading there is nothing to compare with: that one always counts.
            if (taken) last = state;
        }
    };

    // Source values, filtered and without repeats, handed to apply.
    [[nodiscard]] static Engine::Disposable BindToTarget(const Engine::Observable<bool>& source,
                                                         const IBindingFilter<bool>& filter, Write apply);
    // Readings of the target (empty while it cannot be read), filtered and written back.
    [[nodiscard]] static Engine::Disposable BindFromTarget(std::function<std::optional<bool>()> read,
                                                           const IBindingFilter<bool>& filter, Write writeVariable);
    [[nodiscard]] static Engine::Disposable BindFromTarget(std::function<std::optional<bool>()> read,
                                                           const IBindingFilter<bool>& filter, Write writeVariable,
                                                           std::shared_ptr<TargetReading> reading);

    // The target object's own active flag.
    [[nodiscard]] static Engine::Disposable BindActive(const Engine::Observable<bool>& variable, Write writeVariable,
                                                       Engine::Ref<Engine::SceneObject> target, BindingType type,
                                                       const IBindingFilter<bool>& filter);
    // The toggle's on-state.
    [[nodiscard]] static Engine::Disposable BindToggle(const Engine::Observable<bool>& variable, Write writeVariable,
                                                       Engine::Ref<Engine::Toggle> toggle, BindingType type,
                                                       const IBindingFilter<bool>& filter);
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
