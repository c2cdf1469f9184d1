/*
 * Draws random operand pairs from the two value lists of the player's choice until the input
 * type's task count is reached, redrawing a pair that is already in the list. The finished list
 * may then have operands turned around, and is last reordered to keep equal facts apart. No drawn
 * tasks are kept between calls, and the choice is read again on each one.
 */
#include "Multiplication/App/Problems/Generators/CustomModeProblemsGenerator.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Random/RandomExtensions.h"
#include "Multiplication/App/Problems/Configuration/JSON/ActionConfiguration.h"
#include "Multiplication/App/Problems/Generators/SameFactSpacing.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::Problems::Generators {

using Infrastructure::RandomExtensions;

CustomModeProblemsGenerator::CustomModeProblemsGenerator(
    const Configuration::Json::CustomModeActionConfiguration* actionConfiguration,
    const ICustomModeChoice* customModeChoice)
    : actionConfiguration(actionConfiguration), customModeChoice(customModeChoice) {
    if (actionConfiguration == nullptr) throw Engine::ArgumentNullException("actionConfiguration");
    if (customModeChoice == nullptr) throw Engine::ArgumentNullException("customModeChoice");
}

std::vector<MultiplicationProblem> CustomModeProblemsGenerator::Generate() {
    const InputType inputType = actionConfiguration->InputType();
    const int count = InputTypeExtensions::NumberOfProblemsToGenerate(inputType);
    const auto& operand1Values = customModeChoice->Operand1Values();
    const auto& operand2Values = customModeChoice->Operand2Values();

    std::vector<MultiplicationProblem> problems;
    problems.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The draw limit ends this loop when the choice holds fewer pairs than there are tasks:
        // with one value on each side, a second task is a repeat, accepted on its fourth draw.
        for (int draw = 1;; ++draw) {
            const int multiplier1 = RandomExtensions::TakeRandomItem(operand1Values);
            const int multiplier2 = RandomExtensions::TakeRandomItem(operand2Values);
            MultiplicationProblem problem(multiplier1, multiplier2, inputType);
            if (draw == MaxDrawsPerProblem || std::ranges::find(problems, problem) == problems.end()) {
                problems.push_back(std::move(problem));
                break;
            }
        }
    }
    // Turning comes after drawing, so the repeat check has compared the pairs as drawn. It may
    // turn a 3 × 4 into 4 × 3, which the spacing below still treats as the same fact.
    if (customModeChoice->SwipeOperands()) {
        for (auto& problem : problems) problem = problem.SwipeMultipliersRandomly();
    }
    // A small choice repeats facts; where it leaves room, not back to back.
    SpaceOutSameFacts(problems);
    return problems;
}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
