#pragma once
// An async task seen as a stream of one Unit value.
#include "Engine/Async/Task.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Unit.h"

namespace Hollowpine::Infrastructure {

class AsyncTaskExtensions {
public:
    // A running task: the stream emits the value and completes when the task ends
    // successfully (the continuation runs in the LastPostLateUpdate phase), or fails
    // with its error. A finished task: subscribing emits the value at once without
    // completion, or the error of a failed task. Subscriptions need no disposal.
    [[nodiscard]] static Engine::Observable<Engine::Unit> ToReactiveObservable(Engine::Task<void> task);
};

} // namespace Hollowpine::Infrastructure
