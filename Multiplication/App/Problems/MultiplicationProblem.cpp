/*
 * Supplies the out-of-line parts of a task: names for its enum values, the answer computed from
 * its sign, the swapped variant and the hash. CorrectAnswer is the single place where the sign
 * decides the arithmetic, and IsCorrectAnswer relies on it. Swapping builds a new object, so an
 * existing task is not altered.
 */
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Random/RandomExtensions.h"

#include <cstdint>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems {

std::string_view InputTypeExtensions::ToString(Problems::InputType inputType) {
    switch (inputType) {
    case InputType::Choice: return "Choice";
    case InputType::Input: return "Input";
    }
    // Reached when an int outside the named values was cast to the enum.
    return "Unknown";
}

std::optional<InputType> InputTypeExtensions::TryParse(std::string_view name) {
    if (name == "Choice") return InputType::Choice;
    if (name == "Input") return InputType::Input;
    return std::nullopt;
}

std::string_view ToString(ProblemSourceType sourceType) {
    switch (sourceType) {
    case ProblemSourceType::Generic: return "Generic";
    case ProblemSourceType::Required: return "Required";
    case ProblemSourceType::QuickRepeat: return "QuickRepeat";
    }
    return "Unknown";
}

MultiplicationProblem::MultiplicationProblem(int multiplier1, int multiplier2, Problems::InputType inputType,
                                             ProblemSourceType sourceType, std::string operationSign)
    : multiplier1(multiplier1), multiplier2(multiplier2), inputType(inputType), sourceType(sourceType),
      operationSign(std::move(operationSign)) {}

int MultiplicationProblem::CorrectAnswer() const {
    // 32-bit wrap-around, like the rest of the game's integer arithmetic.
    const auto a = static_cast<std::uint32_t>(multiplier1);
    const auto b = static_cast<std::uint32_t>(multiplier2);
    // Unsigned operands matter because signed overflow is undefined in C++; 65536 × 65536 gives 0
    // here.
    if (operationSign == MultiplicationSign) return static_cast<int>(a * b);
    if (operationSign == "+") return static_cast<int>(a + b);
    if (operationSign == "-") return static_cast<int>(a - b);
    if (operationSign == ":") {
        if (multiplier2 == 0) return 0;
        if (multiplier2 == -1) return static_cast<int>(0u - a); // INT_MIN / -1 wraps instead of trapping
        // Truncates toward zero, so -7 : 2 gives -3.
        return multiplier1 / multiplier2;
    }
    throw Engine::NotSupportedException("Not supported OperationSign");
}

MultiplicationProblem MultiplicationProblem::SwipeMultipliers() const {
    // Source type and sign fall back to the constructor defaults, so a swapped Required task is
    // Generic and a quick repeat may displace it.
    return MultiplicationProblem(multiplier2, multiplier1, inputType);
}

MultiplicationProblem MultiplicationProblem::SwipeMultipliersRandomly() const {
    const std::vector<MultiplicationProblem> alternatives{*this, SwipeMultipliers()};
    return Infrastructure::RandomExtensions::TakeRandomItem(alternatives);
}

std::string MultiplicationProblem::ToString() const {
    return "[" + std::string(Problems::ToString(sourceType)) + " " +
           std::string(InputTypeExtensions::ToString(inputType)) + "]: " + std::to_string(multiplier1) + " " +
           operationSign + " " + std::to_string(multiplier2);
}

// Mixes the same four fields that operator== compares and leaves out the sign too, so equal tasks
// hash equally. For 3 × 4, Choice, Generic: 3 * 31 + 4 = 97, then 3007, then 93217. A field added
// to the comparison may be added here, but one removed there must go here as well.
std::size_t MultiplicationProblem::Hash() const {
    std::size_t hash = static_cast<std::size_t>(static_cast<std::uint32_t>(multiplier1));
    hash = hash * 31 + static_cast<std::size_t>(static_cast<std::uint32_t>(multiplier2));
    hash = hash * 31 + static_cast<std::size_t>(inputType);
    hash = hash * 31 + static_cast<std::size_t>(sourceType);
    return hash;
}

} // namespace Hollowpine::Multiplication::App::Problems
