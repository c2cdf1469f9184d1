/*
 * Makes a shared text asset whose InitialValue defaults to an empty string.
 */
#pragma once
#include "Infrastructure/Variables/GlobalVariable.h"
#include <string>

namespace Hollowpine::Infrastructure::Variables {

class GlobalStringVariable : public GlobalVariable<std::string> {};

} // namespace Hollowpine::Infrastructure::Variables
