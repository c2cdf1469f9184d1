#pragma once
// Keeps a fact from being asked twice in a row. 3 × 4 and 4 × 3 are the same fact to a
// child: asked back to back, the second is answered from memory of the first.
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include <cstddef>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems::Generators {

// Whether both tasks ask the same fact, in either order of the operands.
[[nodiscard]] bool AskSameFact(const MultiplicationProblem& a, const MultiplicationProblem& b);

// Reorders the tasks after the first keptInPlace ones so that no two neighbours ask the
// same fact, and the first moved one differs from the last kept one. It takes the tasks
// in their drawn order wherever that order allows, so an order without such neighbours
// stays as it is. When one fact fills more than half of the places no order avoids every
// repeat; each task is then still followed by another fact while one is left.
void SpaceOutSameFacts(std::vector<MultiplicationProblem>& problems, std::size_t keptInPlace = 0);

} // namespace Hollowpine::Multiplication::App::Problems::Generators
