/*
 * Supplies the table of quotients one or two away from the result, from which the base class draws
 * its second answer option.
 */
#include "Multiplication/App/Problems/Generators/ChoiceOptionDivisionGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {
namespace {
// A zero divisor counts as quotient 0, so no formula divides by zero. For 12 : 4 the table gives
// 4, 2, 5 and 1.
int Quotient(int a1, int a2) { return a2 == 0 ? 0 : a1 / a2; }
} // namespace

const std::vector<OptionFormula>& ChoiceOptionDivisionGenerator::OptionGenerators() {
    static const std::vector<OptionFormula> optionGenerators{
        [](int a1, int a2) { return Quotient(a1, a2) + 1; },
        [](int a1, int a2) { return Quotient(a1, a2) - 1; },
        [](int a1, int a2) { return Quotient(a1, a2) + 2; },
        [](int a1, int a2) { return Quotient(a1, a2) - 2; },
    };
    return optionGenerators;
}

ChoiceOptionDivisionGenerator::ChoiceOptionDivisionGenerator() : TableChoiceOptionsGenerator(OptionGenerators()) {}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
