/*
 * Makes a shared signed 32-bit integer asset whose InitialValue defaults to 0.
 */
#pragma once
#include "Infrastructure/Variables/GlobalVariable.h"
#include <cstdint>

namespace Hollowpine::Infrastructure::Variables {

class GlobalIntegerVariable : public GlobalVariable<std::int32_t> {};

} // namespace Hollowpine::Infrastructure::Variables
