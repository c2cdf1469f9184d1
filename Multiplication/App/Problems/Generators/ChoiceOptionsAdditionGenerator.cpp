/*
 * Supplies eight offsets around the sum of the operands, from which the base class draws its
 * second answer option.
 */
#include "Multiplication/App/Problems/Generators/ChoiceOptionsAdditionGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

// Built on the sum for both "+" and "-" tasks.
const std::vector<OptionFormula>& ChoiceOptionsAdditionGenerator::OptionGenerators() {
    // Small sums lose some entries to the check for negative values: 3 and 4 give 17, 27, 22, 8
    // and 6, while -3, -13 and -8 are refused.
    static const std::vector<OptionFormula> optionGenerators{
        [](int a1, int a2) { return a1 + a2 + 10; }, [](int a1, int a2) { return a1 + a2 - 10; },
        [](int a1, int a2) { return a1 + a2 + 20; }, [](int a1, int a2) { return a1 + a2 - 20; },
        [](int a1, int a2) { return a1 + a2 + 15; }, [](int a1, int a2) { return a1 + a2 - 15; },
        [](int a1, int a2) { return a1 + a2 + 1; },  [](int a1, int a2) { return a1 + a2 - 1; },
    };
    return optionGenerators;
}

ChoiceOptionsAdditionGenerator::ChoiceOptionsAdditionGenerator() : TableChoiceOptionsGenerator(OptionGenerators()) {}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
