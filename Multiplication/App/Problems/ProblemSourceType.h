#pragma once
#include <string_view>

namespace Hollowpine::Multiplication::App::Problems {

// Where a task came from.
enum class ProblemSourceType : int {
    Generic = 0,     // generated or taken from the configuration
    Required = 1,    // must not be displaced by a quick repeat
    QuickRepeat = 2, // a wrongly answered task put back into the running list
};

[[nodiscard]] std::string_view ToString(ProblemSourceType sourceType);

} // namespace Hollowpine::Multiplication::App::Problems
