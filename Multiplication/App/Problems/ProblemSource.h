#pragma once
// The live task list of one action, with the two answer callbacks of the stage.
#include "Multiplication/App/Problems/IProblemStatistics.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include <memory>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems {

class ProblemSource {
public:
    explicit ProblemSource(std::vector<MultiplicationProblem> problems) : problems(std::move(problems)) {}
    virtual ~ProblemSource() = default;

    // The stage reads this list by position; the source may replace entries in it.
    [[nodiscard]] const std::vector<MultiplicationProblem>& Problems() const { return problems; }

    // Called once per task with the first answer's outcome.
    virtual void OnProblemResolvedCorrectly(const MultiplicationProblem& problem) = 0;
    virtual void OnProblemResolvedIncorrectly(const MultiplicationProblem& problem) = 0;

protected:
    std::vector<MultiplicationProblem> problems;
};

// Records first answers in the statistics and plants a quick repeat of a wrongly
// answered task two places further on. Quick repeats themselves record nothing.
class UpdateStatisticsProblemSource final : public ProblemSource {
public:
    UpdateStatisticsProblemSource(std::shared_ptr<IProblemStatistics> statistics,
                                  std::vector<MultiplicationProblem> problems);

    void OnProblemResolvedCorrectly(const MultiplicationProblem& problem) override;
    void OnProblemResolvedIncorrectly(const MultiplicationProblem& problem) override;

private:
    void PlantQuickRepeat(const MultiplicationProblem& problem);
    std::shared_ptr<IProblemStatistics> statistics;
};

// Ignores every answer.
class DonotUpdateStatisticsProblemSource final : public ProblemSource {
public:
    using ProblemSource::ProblemSource;
    void OnProblemResolvedCorrectly(const MultiplicationProblem&) override {}
    void OnProblemResolvedIncorrectly(const MultiplicationProblem&) override {}
};

} // namespace Hollowpine::Multiplication::App::Problems
