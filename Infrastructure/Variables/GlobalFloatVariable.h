/*
 * Makes a shared float asset whose InitialValue defaults to 0.
 */
#pragma once
#include "Infrastructure/Variables/GlobalVariable.h"

namespace Hollowpine::Infrastructure::Variables {

class GlobalFloatVariable : public GlobalVariable<float> {};

} // namespace Hollowpine::Infrastructure::Variables
