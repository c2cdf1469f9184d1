#pragma once
// Transforms the values of a binding: InputFilter for values going from the variable
// to the target, OutputFilter for values coming back from the target.
#include "Engine/Reactive/Observable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

template <class T> class IBindingFilter {
  public:
    virtual ~IBindingFilter() = default;
    [[nodiscard]] virtual Engine::Observable<T> InputFilter(Engine::Observable<T> source) const = 0;
    [[nodiscard]] virtual Engine::Observable<T> OutputFilter(Engine::Observable<T> source) const = 0;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
