#pragma once
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include <vector>

namespace Hollowpine::Multiplication::App::Problems::Generators {

// Draws the ordered task list of one action; every call draws afresh.
class IProblemsGenerator {
public:
    virtual ~IProblemsGenerator() = default;
    [[nodiscard]] virtual std::vector<MultiplicationProblem> Generate() = 0;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
