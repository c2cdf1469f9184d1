/*
 * Sorts a fact into its kind by testing the operands in a fixed order, where the first match wins.
 */
#include "Multiplication/App/Problems/MultiplicationProblemTypeHelper.h"

namespace Hollowpine::Multiplication::App::Problems {

MultiplicationProblemType MultiplicationProblemTypeHelper::GetMultiplicationProblemType(
    const MultiplicationProblem& problem) {
    const int a = problem.Multiplier1();
    const int b = problem.Multiplier2();
    if (a == 0 || b == 0) return MultiplicationProblemType::ZERO;
    if (a == 1 || b == 1) return MultiplicationProblemType::ONE;
    if (a == 10 || b == 10) return MultiplicationProblemType::TEN;
    // 11 × 10 has already left as TEN, while 11 × 11 and 11 × 12 fall through to DEFAULT.
    if ((a == 11 && b < 10) || (b == 11 && a < 10)) return MultiplicationProblemType::ELEVEN;
    return MultiplicationProblemType::DEFAULT;
}

} // namespace Hollowpine::Multiplication::App::Problems
