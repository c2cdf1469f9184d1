#pragma once
// One task: two operands, a sign, how the answer is entered and where it came from.
#include "Multiplication/App/Problems/InputType.h"
#include "Multiplication/App/Problems/ProblemSourceType.h"

#include <cstddef>
#include <string>

namespace Hollowpine::Multiplication::App::Problems {

class MultiplicationProblem {
public:
    // The multiplication sign U+00D7, the sign of every generated task.
    static constexpr const char* MultiplicationSign = "\u00D7";

    MultiplicationProblem(int multiplier1, int multiplier2, InputType inputType,
                          ProblemSourceType sourceType = ProblemSourceType::Generic,
                          std::string operationSign = MultiplicationSign);

    [[nodiscard]] int Multiplier1() const { return multiplier1; }
    [[nodiscard]] int Multiplier2() const { return multiplier2; }
    [[nodiscard]] Problems::InputType InputType() const { return inputType; }
    [[nodiscard]] const std::string& OperationSign() const { return operationSign; }
    [[nodiscard]] ProblemSourceType SourceType() const { return sourceType; }

    // Product, sum, difference or truncated quotient (0 when dividing by 0), by sign.
    [[nodiscard]] int CorrectAnswer() const;
    [[nodiscard]] bool IsCorrectAnswer(int answerToCheck) const { return answerToCheck == CorrectAnswer(); }
    // The operands exchanged; a plain "×" Generic task with the same input type.
    [[nodiscard]] MultiplicationProblem SwipeMultipliers() const;
    // With equal chance this task unchanged or SwipeMultipliers() (one draw of Range(2)).
    [[nodiscard]] MultiplicationProblem SwipeMultipliersRandomly() const;
    // "[Generic Choice]: 3 × 4", for log lines.
    [[nodiscard]] std::string ToString() const;

    // Operands, input type and source type; the sign takes no part.
    friend bool operator==(const MultiplicationProblem& a, const MultiplicationProblem& b) {
        return a.multiplier1 == b.multiplier1 && a.multiplier2 == b.multiplier2 && a.inputType == b.inputType &&
               a.sourceType == b.sourceType;
    }
    [[nodiscard]] std::size_t Hash() const;

private:
    int multiplier1;
    int multiplier2;
    Problems::InputType inputType;
    ProblemSourceType sourceType;
    std::string operationSign;
};

} // namespace Hollowpine::Multiplication::App::Problems

template <>
struct std::hash<Hollowpine::Multiplication::App::Problems::MultiplicationProblem> {
    std::size_t operator()(const Hollowpine::Multiplication::App::Problems::MultiplicationProblem& problem) const {
        return problem.Hash();
    }
};
