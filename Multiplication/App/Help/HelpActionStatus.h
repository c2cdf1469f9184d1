#pragma once
#include <cstdint>

namespace Hollowpine::Multiplication::App::Help {

// Where a hint stands: it only ever moves forward.
enum class HelpActionStatus : std::int32_t {
    Initial = 0,        // not yet due
    ShouldBeShown = 1,  // due: shown while its situation is on screen
    ReviewedByUser = 2, // seen: never shown again
};

} // namespace Hollowpine::Multiplication::App::Help
