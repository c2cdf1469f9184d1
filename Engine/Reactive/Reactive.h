#pragma once
// Reactive values: streams, subjects, properties, collections and commands.
//
// Every subscription belongs to one of four scopes; each has one way in:
//   - activation scope (released on deactivation):
//         source.Subscribe(...).AddTo(subscriptions);   // the component's CompositeDisposable
//   - scene-object scope (released when the object is destroyed):
//         source.Subscribe(...).AddTo(sceneObject);     // an IDisposableOwner
//   - data-asset scope (released when the asset is destroyed):
//         source.Subscribe(...).AddTo(asset);           // an IDisposableOwner
//   - run scope (never released; only on objects that survive scene loads):
//         source.Subscribe(...);                        // the handle is simply dropped
// Dropping a handle never ends a subscription; only Dispose() does.
//
// Style: a stream is transformed by member chains (`clicks.Where(...).Select(...)`);
// streams are made or combined by free functions in Engine::Observables
// (`CombineLatest(list)`, `Merge(list)`, `ObserveEveryFrame(read, scheduler)`).
// Time-based operators run on an IFrameScheduler, which the frame loop provides.
// Everything is synchronous and single-threaded.
#include "Engine/Reactive/AsyncOperation.h"
#include "Engine/Reactive/AsyncReactiveCommand.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Reactive/IFrameScheduler.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Observables.h"
#include "Engine/Reactive/Observer.h"
#include "Engine/Reactive/ReactiveCollection.h"
#include "Engine/Reactive/ReactiveCommand.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Reactive/Unit.h"
