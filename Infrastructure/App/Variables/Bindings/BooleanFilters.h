#pragma once
#include "Infrastructure/App/Variables/Bindings/DefaultBooleanFilter.h"
#include "Infrastructure/App/Variables/Bindings/InvertedBooleanFilter.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

// The filter a bool binding uses for its invertValue field.
[[nodiscard]] inline std::shared_ptr<IBindingFilter<bool>> BooleanFilterFor(bool invertValue) {
    if (invertValue) return InvertedBooleanFilter::Instance();
    return DefaultBooleanFilter::Instance();
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
