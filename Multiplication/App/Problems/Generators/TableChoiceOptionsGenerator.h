#pragma once
// The shared shape of the formula-table generators: the correct answer, a wrong
// answer from a formula table, a near miss, and the answer with its digits swapped.
#include "Multiplication/App/Problems/Generators/ChoiceOptions.h"
#include "Multiplication/App/Problems/Generators/IChoiceOptionsGenerator.h"

#include <vector>

namespace Hollowpine::Multiplication::App::Problems::Generators {

using OptionFormula = int (*)(int a1, int a2);

class TableChoiceOptionsGenerator : public IChoiceOptionsGenerator {
public:
    [[nodiscard]] std::vector<int> Generate(const MultiplicationProblem& problem) override;

protected:
    explicit TableChoiceOptionsGenerator(const std::vector<OptionFormula>& optionGenerators)
        : optionGenerators(optionGenerators) {}

    virtual int GenerateOption1(const MultiplicationProblem& problem, const ChoiceOptions& options);
    virtual int GenerateOption2(const MultiplicationProblem& problem, const ChoiceOptions& options);
    virtual int GenerateOption3(const MultiplicationProblem& problem, const ChoiceOptions& options);
    virtual int GenerateOption4(const MultiplicationProblem& problem, const ChoiceOptions& options);
    // Whether a formula value may be offered; by default any value not yet offered.
    [[nodiscard]] virtual bool IsAcceptableTableOption(int value, const ChoiceOptions& options) const;

private:
    const std::vector<OptionFormula>& optionGenerators;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
