/*
 * Makes a float component whose two initial values default to 0.
 */
#pragma once
#include "Infrastructure/Variables/LocalVariable.h"

namespace Hollowpine::Infrastructure::Variables {

class LocalFloatVariable : public LocalVariable<float> {};

} // namespace Hollowpine::Infrastructure::Variables
