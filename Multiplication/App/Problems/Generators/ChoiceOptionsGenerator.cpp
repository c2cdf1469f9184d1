/*
 * Supplies the four products reached by moving one operand a single step, from which the base
 * class draws its second answer option.
 */
#include "Multiplication/App/Problems/Generators/ChoiceOptionsGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

const std::vector<OptionFormula>& ChoiceOptionsGenerator::OptionGenerators() {
    // 3 × 4 gives 16, 8, 9 and 15. With non-zero operands no entry equals the product itself.
    static const std::vector<OptionFormula> optionGenerators{
        [](int a1, int a2) { return a2 * (a1 + 1); },
        [](int a1, int a2) { return a2 * (a1 - 1); },
        [](int a1, int a2) { return a1 * (a2 - 1); },
        [](int a1, int a2) { return a1 * (a2 + 1); },
    };
    return optionGenerators;
}

ChoiceOptionsGenerator::ChoiceOptionsGenerator() : TableChoiceOptionsGenerator(OptionGenerators()) {}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
