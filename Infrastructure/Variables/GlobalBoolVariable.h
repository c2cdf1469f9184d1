/*
 * Makes a shared bool asset whose InitialValue defaults to false.
 */
#pragma once
#include "Infrastructure/Variables/GlobalVariable.h"

namespace Hollowpine::Infrastructure::Variables {

class GlobalBoolVariable : public GlobalVariable<bool> {};

} // namespace Hollowpine::Infrastructure::Variables
