#pragma once
// The time spent in levels, summed over every run, for the parents' report. Kept in the
// preference store as whole seconds.
#include <cstdint>

namespace Hollowpine::Multiplication::App::Statistics {

class PlayTime {
  public:
    static constexpr const char* Key = "Statistics.TimePlayedSeconds";

    // Adds the time of one level (negative and non-finite times add nothing).
    static void Add(double seconds);
    [[nodiscard]] static std::int64_t TotalSeconds();
};

} // namespace Hollowpine::Multiplication::App::Statistics
