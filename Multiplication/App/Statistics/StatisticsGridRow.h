#pragma once
// An empty marker: a row of the statistics grid, found by its type. Its first text is
// the row's header, the texts after it the cells of the second operands 0 to 12.
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::App::Statistics {

class StatisticsGridRow : public Engine::Component {};

} // namespace Hollowpine::Multiplication::App::Statistics
