/*
 * Turns answer outcomes into statistics entries and, after a wrong answer, rewrites a later entry
 * of the running task list. The list keeps its length, since a repeat overwrites a task instead of
 * being inserted.
 */
#include "Multiplication/App/Problems/ProblemSource.h"

#include "Engine/Core/Exceptions.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::Problems {

UpdateStatisticsProblemSource::UpdateStatisticsProblemSource(std::shared_ptr<IProblemStatistics> statistics,
                                                             std::vector<MultiplicationProblem> problems)
    : ProblemSource(std::move(problems)), statistics(std::move(statistics)) {
    // The parameter of the same name has been moved from by now, so the check must read the
    // member.
    if (!this->statistics) throw Engine::ArgumentNullException("statistics");
}

void UpdateStatisticsProblemSource::OnProblemResolvedCorrectly(const MultiplicationProblem& problem) {
    if (problem.SourceType() == ProblemSourceType::QuickRepeat) return;
    statistics->OnAnsweredCorrectly(problem.Multiplier1(), problem.Multiplier2());
}

void UpdateStatisticsProblemSource::OnProblemResolvedIncorrectly(const MultiplicationProblem& problem) {
    if (problem.SourceType() == ProblemSourceType::QuickRepeat) return;
    PlantQuickRepeat(problem);
    statistics->OnAnsweredIncorrectly(problem.Multiplier1(), problem.Multiplier2());
}

void UpdateStatisticsProblemSource::PlantQuickRepeat(const MultiplicationProblem& problem) {
    const auto found = std::find(problems.begin(), problems.end(), problem);
    // A task that is not in the list has no place to count from.
    if (found == problems.end()) return;
    // A miss at index 3 is repeated at index 5, with one other task between. In a list of 8, a
    // miss at index 6 or 7 plants nothing.
    const auto position = static_cast<std::size_t>(found - problems.begin()) + 2;
    if (position >= problems.size()) return;
    if (problems[position].SourceType() == ProblemSourceType::Required) return;
    // Carries the sign over and marks the entry QuickRepeat, which keeps its own answer out of the
    // statistics.
    problems[position] = MultiplicationProblem(problem.Multiplier1(), problem.Multiplier2(), problem.InputType(),
                                               ProblemSourceType::QuickRepeat, problem.OperationSign());
}

} // namespace Hollowpine::Multiplication::App::Problems
