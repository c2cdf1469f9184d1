/*
 * Collects distinct options for a product of zero, tops them up to four with random numbers and
 * shuffles them so that their order gives nothing away.
 */
#include "Multiplication/App/Problems/Generators/ChoiceOptionsWithZeroMultiplierGenerator.h"

#include "Engine/Core/Random.h"
#include "Infrastructure/Random/RandomExtensions.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptions.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

std::vector<int> ChoiceOptionsWithZeroMultiplierGenerator::Generate(const MultiplicationProblem& problem) {
    ChoiceOptions options;
    options.Add(problem.CorrectAnswer());
    options.Add(1);
    options.Add(problem.Multiplier2() != 0 ? problem.Multiplier2() : Engine::Random::Range(2, 25));
    // Counted after the set has dropped duplicates: 0 × 1 holds just 0 and 1 here, so two numbers
    // are missing, while 0 × 7 lacks one.
    const int missing = 4 - options.Count();
    for (int i = 0; i < missing; ++i)
        options.Add(Infrastructure::RandomExtensions::RangeWithExceptions(2, 25, options.Values()));
    std::vector<int> result = options.Values();
    Infrastructure::RandomExtensions::Shuffle(result);
    return result;
}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
