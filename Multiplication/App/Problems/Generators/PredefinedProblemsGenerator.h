#pragma once
// Plays the action's required tasks ("!"-marked ones first, in order) and fills up
// with a random choice of its other listed tasks, each possibly turned around; never
// the same fact twice in a row where the list leaves a way.
#include "Multiplication/App/Problems/Generators/IProblemsGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration::Json {
struct ActionConfiguration;
}

namespace Hollowpine::Multiplication::App::Problems::Generators {

class PredefinedProblemsGenerator final : public IProblemsGenerator {
public:
    // The action must outlive the generator.
    explicit PredefinedProblemsGenerator(const Configuration::Json::ActionConfiguration* actionConfiguration);
    [[nodiscard]] std::vector<MultiplicationProblem> Generate() override;

private:
    const Configuration::Json::ActionConfiguration* actionConfiguration;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
