/*
 * Builds one-way and two-way bindings between an observable bool and a target whose flag is
 * polled. Values from the variable pass the input filter and reach the target; changes found by
 * the poll pass the output filter and reach the variable. In a two-way binding both directions
 * share one TargetReading, so the poll can tell a change made elsewhere from a value the binding
 * applied itself.
 */
#include "Infrastructure/App/Variables/Bindings/DataBinding.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/App/Variables/Bindings/UpdatePhaseScheduler.h"

#include <utility>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {
namespace {

// The lambda keeps copies, so this relies on a copied Disposable ending the same subscription as
// its source.
Engine::Disposable Both(Engine::Disposable first, Engine::Disposable second) {
    return Engine::Disposable([first, second] {
        first.Dispose();
        second.Dispose();
    });
}

} // namespace

Engine::Disposable DataBinding::BindToTarget(const Engine::Observable<bool>& source, const IBindingFilter<bool>& filter,
                                             Write apply) {
    // Repeats are dropped after the filter, so they are judged by the value the target would
    // receive.
    return filter.InputFilter(source).DistinctUntilChanged().Subscribe(
        [apply = std::move(apply)](bool value) { apply(value); });
}

Engine::Disposable DataBinding::BindFromTarget(std::function<std::optional<bool>()> read,
                                               const IBindingFilter<bool>& filter, Write writeVariable) {
    return BindFromTarget(std::move(read), filter, std::move(writeVariable), std::make_shared<TargetReading>());
}

Engine::Disposable DataBinding::BindFromTarget(std::function<std::optional<bool>()> read,
                                               const IBindingFilter<bool>& filter, Write writeVariable,
                                               std::shared_ptr<TargetReading> reading) {
    auto readings = std::make_shared<Engine::Subject<bool>>();
    // Subscribed before the first tick, because a subject does not replay: a value sent earlier
    // would be lost.
    auto written =
        filter.OutputFilter(readings->AsObservable()).Subscribe([writeVariable = std::move(writeVariable)](bool value) {
            writeVariable(value);
        });
    auto tick = [read = std::move(read), readings, reading] {
        const std::optional<bool> flag = read();
        // With the target gone this frame does nothing, but the polling itself lasts until the
        // handle is disposed.
        if (!flag) return;
        // With last at true, a flag of true sends nothing; a flag of false sends one false and
        // then stays quiet until it turns again.
        if (reading->taken && reading->last == *flag) return;
        // Recorded before OnNext, since the write may come back through the variable and update
        // this same reading; recording afterwards would overwrite that with the older flag.
        reading->taken = true;
        reading->last = *flag;
        readings->OnNext(*flag);
    };
    // Reads once at binding time, so a difference reaches the variable without waiting for a
    // frame. It has to come before the move below, which takes the callback's contents away.
    tick();
    auto frames = UpdatePhaseScheduler::Instance().EveryFrame(std::move(tick));
    return Both(frames, written);
}

Engine::Disposable DataBinding::BindActive(const Engine::Observable<bool>& variable, Write writeVariable,
                                           Engine::Ref<Engine::SceneObject> target, BindingType type,
                                           const IBindingFilter<bool>& filter) {
    // The variable speaks first, so the first reading of the target already shows it.
    auto reading = std::make_shared<TargetReading>();
    auto toTarget = BindToTarget(variable, filter, [target, reading](bool active) {
        auto* object = target.Get();
        if (!object) return;
        object->SetActive(active);
        // Reports the flag read back from the target, not the requested one, so the next poll
        // compares against what the target really holds.
        reading->Applied(object->ActiveSelf());
    });
    // One way, no poll is scheduled, and changes made to the target stay there until the
    // variable's next distinct value.
    if (!BindsBack(type)) return toTarget;
    auto fromTarget = BindFromTarget(
        [target]() -> std::optional<bool> {
            if (auto* object = target.Get()) return object->ActiveSelf();
            return std::nullopt;
        },
        filter, std::move(writeVariable), reading);
    return Both(toTarget, fromTarget);
}

Engine::Disposable DataBinding::BindToggle(const Engine::Observable<bool>& variable, Write writeVariable,
                                           Engine::Ref<Engine::Toggle> toggle, BindingType type,
                                           const IBindingFilter<bool>& filter) {
    // Works as in BindActive, with the on-state as the flag. If the variable applies true, the
    // poll reads true and writes nothing; a click to off is then found by the next poll, which
    // sends false through the filter to the variable.
    auto reading = std::make_shared<TargetReading>();
    auto toTarget = BindToTarget(variable, filter, [toggle, reading](bool on) {
        auto* control = toggle.Get();
        if (!control) return;
        control->SetIsOn(on);
        reading->Applied(control->IsOn());
    });
    if (!BindsBack(type)) return toTarget;
    auto fromTarget = BindFromTarget(
        [toggle]() -> std::optional<bool> {
            if (auto* control = toggle.Get()) return control->IsOn();
            return std::nullopt;
        },
        filter, std::move(writeVariable), reading);
    return Both(toTarget, fromTarget);
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
