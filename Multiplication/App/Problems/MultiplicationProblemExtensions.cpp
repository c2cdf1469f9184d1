/*
 * Picks the generator of answer options by looking at the sign first and at zero operands second.
 * A sign other than "+", "-" or ":" is handled as multiplication.
 */
#include "Multiplication/App/Problems/MultiplicationProblemExtensions.h"

#include "Multiplication/App/Problems/Generators/ChoiceOptionDivisionGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsAdditionGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsWithZeroMultiplierGenerator.h"

namespace Hollowpine::Multiplication::App::Problems {

std::shared_ptr<Generators::IChoiceOptionsGenerator> MultiplicationProblemExtensions::GetOptionsGeneratorFor(
    const MultiplicationProblem& problem) {
    const std::string& sign = problem.OperationSign();
    if (sign == "+" || sign == "-") return std::make_shared<Generators::ChoiceOptionsAdditionGenerator>();
    if (sign == ":") return std::make_shared<Generators::ChoiceOptionDivisionGenerator>();
    if (problem.Multiplier1() != 0 && problem.Multiplier2() != 0) {
        // Built on the first call that gets here and then handed to every later caller, so state
        // kept in this generator would carry over between tasks. 0 × 7 skips this branch.
        static const auto shared = std::make_shared<Generators::ChoiceOptionsGenerator>();
        return shared;
    }
    static const auto sharedWithZero = std::make_shared<Generators::ChoiceOptionsWithZeroMultiplierGenerator>();
    return sharedWithZero;
}

} // namespace Hollowpine::Multiplication::App::Problems
