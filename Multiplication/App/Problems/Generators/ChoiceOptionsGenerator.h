#pragma once
// Answer options for "×" tasks whose operands are both non-zero: the neighbouring facts of the table.
#include "Multiplication/App/Problems/Generators/TableChoiceOptionsGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

class ChoiceOptionsGenerator final : public TableChoiceOptionsGenerator {
public:
    ChoiceOptionsGenerator();
    // The formula table, in its fixed order.
    [[nodiscard]] static const std::vector<OptionFormula>& OptionGenerators();
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
