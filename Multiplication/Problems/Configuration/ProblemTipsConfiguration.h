#pragma once
// The hints of the error explanation, keyed by the kind of fact: 0, 1, 10, 11 and
// -1 for every other fact.
#include "Multiplication/App/Problems/MultiplicationProblemType.h"
#include "Multiplication/Problems/Configuration/ProblemTipConfiguration.h"

#include <vector>

namespace Hollowpine::Multiplication::Problems::Configuration {

class ProblemTipsConfiguration {
public:
    ProblemTipsConfiguration() = default;
    explicit ProblemTipsConfiguration(std::vector<ProblemTipConfiguration> tips) : tips(std::move(tips)) {}

    [[nodiscard]] const std::vector<ProblemTipConfiguration>& Tips() const { return tips; }

    // The text of the one tip with that key. No tip, or more than one, fails with an
    // invalid-operation error. An empty configuration stands for one tip with key -1
    // and no text.
    [[nodiscard]] std::string GetTipValue(int key) const;

    // The tip key of a kind of fact.
    [[nodiscard]] static int KeyFor(App::Problems::MultiplicationProblemType type);

    // The string table of the game's hints.
    static constexpr const char* TableName = "ProblemTips";
    // The game's hints: the entries Zero, One, Ten, Eleven and Default of that table.
    [[nodiscard]] static ProblemTipsConfiguration CreateDefault();

private:
    std::vector<ProblemTipConfiguration> tips;
};

} // namespace Hollowpine::Multiplication::Problems::Configuration
