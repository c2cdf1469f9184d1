#pragma once
#include <vector>

namespace Hollowpine::Multiplication::App::Problems {
class MultiplicationProblem;
}

namespace Hollowpine::Multiplication::App::Problems::Generators {

// The four numbers offered for a choice task: the correct answer and three distinct
// plausible wrong ones, in random order.
class IChoiceOptionsGenerator {
public:
    virtual ~IChoiceOptionsGenerator() = default;
    [[nodiscard]] virtual std::vector<int> Generate(const MultiplicationProblem& problem) = 0;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
