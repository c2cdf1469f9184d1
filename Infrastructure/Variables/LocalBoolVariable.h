/*
 * Makes a bool component whose two initial values default to false.
 */
#pragma once
#include "Infrastructure/Variables/LocalVariable.h"

namespace Hollowpine::Infrastructure::Variables {

class LocalBoolVariable : public LocalVariable<bool> {};

} // namespace Hollowpine::Infrastructure::Variables
