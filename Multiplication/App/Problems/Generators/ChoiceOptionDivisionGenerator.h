#pragma once
// Answer options for ":" tasks: quotients next to the correct one (never negative).
#include "Multiplication/App/Problems/Generators/TableChoiceOptionsGenerator.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

class ChoiceOptionDivisionGenerator final : public TableChoiceOptionsGenerator {
public:
    ChoiceOptionDivisionGenerator();
    // The formula table, in its fixed order.
    [[nodiscard]] static const std::vector<OptionFormula>& OptionGenerators();

protected:
    [[nodiscard]] bool IsAcceptableTableOption(int value, const ChoiceOptions& options) const override {
        return value >= 0 && !options.Contains(value);
    }
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
