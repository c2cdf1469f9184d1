/*
 * Turns the configured texts of an action into typed values, and the action as a whole into a
 * drawn task list inside a source that records answers. Input type names and problem texts are
 * converted only when asked for, so a bad one surfaces at that moment and not while the record is
 * being filled. The stored location then tells which action the text came from.
 */
#include "Multiplication/App/Problems/Configuration/JSON/ActionConfiguration.h"

#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Problems/Generators/CustomModeProblemsGenerator.h"
#include "Multiplication/App/Problems/Generators/PredefinedProblemsGenerator.h"
#include "Multiplication/App/Problems/Generators/RepeatAllProblemsGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration::Json {
namespace {
void AppendParsed(std::vector<PredefinedProblem>& target, const std::vector<std::string>& texts, bool required,
                  const std::string& location) {
    for (const auto& text : texts) {
        try {
            target.push_back(PredefinedProblem::Parse(text, required));
        } catch (const Engine::FormatException& error) {
            throw Engine::FormatException(location + ": " + error.what());
        }
    }
}
} // namespace

Problems::InputType ParseInputType(const std::string& name, const std::string& location) {
    if (const auto value = InputTypeExtensions::TryParse(name)) return *value;
    throw Engine::ArgumentException(location + ": the input type '" + name + "' is neither Choice nor Input.",
                                    "inputType");
}

const std::vector<PredefinedProblem>& ActionConfiguration::PredefinedProblems() const {
    // The member is set only after both groups have parsed. A bad text therefore leaves it unset,
    // and the next call parses again and fails the same way. Later calls return the stored list
    // and do not look at the texts again.
    if (!predefinedProblems) {
        std::vector<PredefinedProblem> parsed;
        parsed.reserve(requiredProblems.size() + problems.size());
        AppendParsed(parsed, requiredProblems, true, location);
        AppendParsed(parsed, problems, false, location);
        predefinedProblems = std::move(parsed);
    }
    return *predefinedProblems;
}

Problems::InputType ActionConfiguration::InputType() const { return ParseInputType(inputType, location); }

std::shared_ptr<ProblemSource> ActionConfiguration::GetProblems(std::shared_ptr<IProblemStatistics> statistics) const {
    if (!statistics) throw Engine::ArgumentNullException("statistics");
    // One entry in repeatAll is enough to choose the repeat-all generator, even when problems are
    // listed as well. The list must be drawn before the return statement, since moving statistics
    // there leaves the pointer empty.
    std::vector<MultiplicationProblem> list =
        Type() == ActionType::RepeatAll ? Generators::RepeatAllProblemsGenerator(this, statistics.get()).Generate()
                                        : Generators::PredefinedProblemsGenerator(this).Generate();
    return std::make_shared<UpdateStatisticsProblemSource>(std::move(statistics), std::move(list));
}

Problems::InputType CustomModeActionConfiguration::InputType() const { return ParseInputType(inputType, location); }

std::shared_ptr<ProblemSource> CustomModeActionConfiguration::GetProblems(
    std::shared_ptr<IProblemStatistics> statistics, const ICustomModeChoice& customModeChoice) const {
    if (!statistics) throw Engine::ArgumentNullException("statistics");
    // The input type plays no part in this call; the tasks come from a generator given this action
    // and the choice.
    std::vector<MultiplicationProblem> list =
        Generators::CustomModeProblemsGenerator(this, &customModeChoice).Generate();
    return std::make_shared<UpdateStatisticsProblemSource>(std::move(statistics), std::move(list));
}

} // namespace Hollowpine::Multiplication::App::Problems::Configuration::Json
