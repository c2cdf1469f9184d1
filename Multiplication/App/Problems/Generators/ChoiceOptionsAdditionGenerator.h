#pragma once
// Answer options for "+" and "-" tasks: the sum of the operands some steps away (never negative).
#include "Multiplication/App/Problems/Generators/TableChoiceOptionsGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

class ChoiceOptionsAdditionGenerator final : public TableChoiceOptionsGenerator {
public:
    ChoiceOptionsAdditionGenerator();
    // The formula table, in its fixed order.
    [[nodiscard]] static const std::vector<OptionFormula>& OptionGenerators();

protected:
    [[nodiscard]] bool IsAcceptableTableOption(int value, const ChoiceOptions& options) const override {
        return value >= 0 && !options.Contains(value);
    }
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
