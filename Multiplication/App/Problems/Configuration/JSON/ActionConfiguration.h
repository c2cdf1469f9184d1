#pragma once
// One action of a level: how it is answered and which tasks it asks.
#include "Multiplication/App/Problems/ICustomModeChoice.h"
#include "Multiplication/App/Problems/IProblemStatistics.h"
#include "Multiplication/App/Problems/InputType.h"
#include "Multiplication/App/Problems/PredefinedProblem.h"
#include "Multiplication/App/Problems/ProblemSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems::Configuration::Json {

enum class ActionType : int { Predefined = 0, RepeatAll = 1 };

struct ActionConfiguration {
    // JSON keys.
    std::string inputType = "Choice";
    std::vector<std::string> requiredProblems;
    std::vector<std::string> problems;
    std::vector<int> repeatAll;
    int withoutEasyMultipliers = 0;

    // Where the action was read from, for error messages (not part of the JSON),
    // e.g. "Configuration/LevelsConfiguration_x12, level 2.3, action 1".
    std::string location;

    // The required problems, then the others, each in configuration order; parsed
    // on first use. A text that does not parse fails with a format error naming
    // the location and the text.
    [[nodiscard]] const std::vector<PredefinedProblem>& PredefinedProblems() const;
    // The inputType name ("Choice" or "Input", exact case); any other text fails.
    [[nodiscard]] Problems::InputType InputType() const;
    [[nodiscard]] bool WithoutEasyMultipliers() const { return withoutEasyMultipliers != 0; }
    [[nodiscard]] const std::vector<int>& RepeatAllMultipliers() const { return repeatAll; }
    [[nodiscard]] ActionType Type() const { return repeatAll.empty() ? ActionType::Predefined : ActionType::RepeatAll; }

    // Draws a new task list with the action's generator and wraps it in a source
    // that records the answers in statistics.
    [[nodiscard]] std::shared_ptr<ProblemSource> GetProblems(std::shared_ptr<IProblemStatistics> statistics) const;

private:
    mutable std::optional<std::vector<PredefinedProblem>> predefinedProblems;
};

// The reduced action of the custom mode: only the input type counts.
struct CustomModeActionConfiguration {
    std::string inputType = "Choice";
    std::string location;

    [[nodiscard]] Problems::InputType InputType() const;
    [[nodiscard]] std::shared_ptr<ProblemSource> GetProblems(std::shared_ptr<IProblemStatistics> statistics,
                                                             const ICustomModeChoice& customModeChoice) const;
};

// The input type of that exact name, or an argument error naming the location.
[[nodiscard]] Problems::InputType ParseInputType(const std::string& name, const std::string& location);

} // namespace Hollowpine::Multiplication::App::Problems::Configuration::Json
