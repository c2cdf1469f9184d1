#pragma once
#include "Multiplication/App/Problems/MultiplicationProblem.h"
#include "Multiplication/App/Problems/MultiplicationProblemType.h"

namespace Hollowpine::Multiplication::App::Problems {

class MultiplicationProblemTypeHelper {
public:
    // ZERO, ONE, TEN, ELEVEN (11 with a partner below 10) or DEFAULT, tried in that
    // order; the sign is not looked at.
    [[nodiscard]] static MultiplicationProblemType GetMultiplicationProblemType(const MultiplicationProblem& problem);
};

} // namespace Hollowpine::Multiplication::App::Problems
