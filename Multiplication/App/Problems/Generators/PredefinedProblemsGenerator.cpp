/*
 * Splits the action's listed tasks into fixed, shuffled and optional groups, then joins them into
 * one list with the fixed tasks in front. Required tasks are all taken, even beyond the input
 * type's count; optional ones merely fill the places left. The first shuffle decides which
 * optional tasks take part, the second where they stand among the required ones that have no fixed
 * position.
 */
#include "Multiplication/App/Problems/Generators/PredefinedProblemsGenerator.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Random/RandomExtensions.h"
#include "Multiplication/App/Problems/Configuration/JSON/ActionConfiguration.h"
#include "Multiplication/App/Problems/Generators/SameFactSpacing.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

using Infrastructure::RandomExtensions;

PredefinedProblemsGenerator::PredefinedProblemsGenerator(
    const Configuration::Json::ActionConfiguration* actionConfiguration)
    : actionConfiguration(actionConfiguration) {
    if (actionConfiguration == nullptr) throw Engine::ArgumentNullException("actionConfiguration");
}

std::vector<MultiplicationProblem> PredefinedProblemsGenerator::Generate() {
    const auto& predefined = actionConfiguration->PredefinedProblems();
    const InputType inputType = actionConfiguration->InputType();
    const int count = InputTypeExtensions::NumberOfProblemsToGenerate(inputType);

    std::vector<MultiplicationProblem> result;
    std::vector<MultiplicationProblem> shuffled;
    std::vector<PredefinedProblem> optional;
    int requiredCount = 0;
    for (const auto& problem : predefined) {
        if (!problem.Required()) {
            optional.push_back(problem);
            continue;
        }
        ++requiredCount;
        MultiplicationProblem converted(problem.Multiplier1(), problem.Multiplier2(), inputType);
        (problem.FixedPosition() ? result : shuffled).push_back(converted);
    }

    RandomExtensions::Shuffle(optional);
    // With a count of 10, 7 required tasks leave room for 3 optional ones, and 12 required tasks
    // would give -2, which is raised to 0.
    const int optionalCount = std::max(0, count - requiredCount);
    for (int i = 0; i < optionalCount && i < static_cast<int>(optional.size()); ++i) {
        const auto& problem = optional[static_cast<std::size_t>(i)];
        // Turning is applied to optional tasks alone; required ones keep the operand order they
        // were listed in.
        shuffled.push_back(
            MultiplicationProblem(problem.Multiplier1(), problem.Multiplier2(), inputType).SwipeMultipliersRandomly());
    }

    RandomExtensions::Shuffle(shuffled);
    // Taken before the append, while result holds just the fixed tasks, so that the spacing leaves
    // those in place.
    const std::size_t fixedCount = result.size();
    result.insert(result.end(), shuffled.begin(), shuffled.end());
    // A required list may ask a fact both ways round; those two are kept apart.
    SpaceOutSameFacts(result, fixedCount);
    return result;
}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
