#pragma once
// The player's custom-mode choice as the custom-mode generator reads it.
#include <vector>

namespace Hollowpine::Multiplication::App::Problems {

class ICustomModeChoice {
public:
    virtual ~ICustomModeChoice() = default;
    [[nodiscard]] virtual const std::vector<int>& Operand1Values() const = 0;
    [[nodiscard]] virtual const std::vector<int>& Operand2Values() const = 0;
    // Each task may be turned around (7 × 8 asked as 8 × 7).
    [[nodiscard]] virtual bool SwipeOperands() const = 0;
};

} // namespace Hollowpine::Multiplication::App::Problems
