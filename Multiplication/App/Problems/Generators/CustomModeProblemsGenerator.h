#pragma once
// Pairs random operands from the player's custom-mode choice, avoiding repeats
// where four draws allow, and turns tasks around when the choice says so.
#include "Multiplication/App/Problems/Generators/IProblemsGenerator.h"
#include "Multiplication/App/Problems/ICustomModeChoice.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration::Json {
struct CustomModeActionConfiguration;
}

namespace Hollowpine::Multiplication::App::Problems::Generators {

class CustomModeProblemsGenerator final : public IProblemsGenerator {
public:
    // Draws per task before a repeat is accepted.
    static constexpr int MaxDrawsPerProblem = 4;

    // Both must outlive the generator.
    CustomModeProblemsGenerator(const Configuration::Json::CustomModeActionConfiguration* actionConfiguration,
                                const ICustomModeChoice* customModeChoice);
    [[nodiscard]] std::vector<MultiplicationProblem> Generate() override;

private:
    const Configuration::Json::CustomModeActionConfiguration* actionConfiguration;
    const ICustomModeChoice* customModeChoice;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
