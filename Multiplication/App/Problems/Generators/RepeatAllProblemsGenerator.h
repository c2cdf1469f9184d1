#pragma once
// Picks facts of the action's table rows from the player's answer history,
// favouring facts answered wrongly, with many errors, with short correct runs,
// answered long ago or rarely.
#include "Multiplication/App/Problems/Generators/IProblemsGenerator.h"
#include "Multiplication/App/Problems/IProblemStatistics.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration::Json {
struct ActionConfiguration;
}

namespace Hollowpine::Multiplication::App::Problems::Generators {

class RepeatAllProblemsGenerator final : public IProblemsGenerator {
public:
    // Both must outlive the generator.
    RepeatAllProblemsGenerator(const Configuration::Json::ActionConfiguration* actionConfiguration,
                               const IProblemStatistics* statistics);
    [[nodiscard]] std::vector<MultiplicationProblem> Generate() override;
    // The chosen facts in the order the selection steps chose them (at most 11),
    // before the final shuffle and cut to the action's task count.
    [[nodiscard]] std::vector<AnswerHistoryFact> Select() const;

private:
    const Configuration::Json::ActionConfiguration* actionConfiguration;
    const IProblemStatistics* statistics;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
