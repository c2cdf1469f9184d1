#pragma once
#include <cstdint>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

// Which directions a binding carries values in. Default binds both ways, like TwoWay.
enum class BindingType : std::int32_t { Default = 0, OneWay = 1, TwoWay = 2 };

// Whether values written to the target flow back into the variable.
[[nodiscard]] constexpr bool BindsBack(BindingType type) { return type != BindingType::OneWay; }

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
