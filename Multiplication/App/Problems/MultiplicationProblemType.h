#pragma once

namespace Hollowpine::Multiplication::App::Problems {

// The kind of a fact, which picks the error explanation and its hint.
enum class MultiplicationProblemType : int {
    ZERO = 0,
    ONE = 1,
    TEN = 2,
    ELEVEN = 3,
    DEFAULT = 4,
};

} // namespace Hollowpine::Multiplication::App::Problems
