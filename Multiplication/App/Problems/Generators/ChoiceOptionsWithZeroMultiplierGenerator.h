#pragma once
// Answer options for "×" tasks with a zero operand: 0, 1, the other operand and
// random numbers from 2 to 24.
#include "Multiplication/App/Problems/Generators/IChoiceOptionsGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

class ChoiceOptionsWithZeroMultiplierGenerator final : public IChoiceOptionsGenerator {
public:
    [[nodiscard]] std::vector<int> Generate(const MultiplicationProblem& problem) override;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
