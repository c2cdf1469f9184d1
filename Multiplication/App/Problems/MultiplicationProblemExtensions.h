#pragma once
#include "Multiplication/App/Problems/Generators/IChoiceOptionsGenerator.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Problems {

class MultiplicationProblemExtensions {
public:
    // The answer-option generator for the task's sign: addition/subtraction and
    // division get a new one each; "×" tasks share one generator for non-zero
    // operands and one for a zero operand.
    [[nodiscard]] static std::shared_ptr<Generators::IChoiceOptionsGenerator> GetOptionsGeneratorFor(
        const MultiplicationProblem& problem);
};

} // namespace Hollowpine::Multiplication::App::Problems
