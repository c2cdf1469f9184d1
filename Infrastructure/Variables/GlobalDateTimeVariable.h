/*
 * Makes a shared date and time asset whose InitialValue defaults to DateTime{}.
 */
#pragma once
#include "Infrastructure/Variables/GlobalVariable.h"
#include "Infrastructure/DateTime.h"

namespace Hollowpine::Infrastructure::Variables {

class GlobalDateTimeVariable : public GlobalVariable<Infrastructure::DateTime> {};

} // namespace Hollowpine::Infrastructure::Variables
