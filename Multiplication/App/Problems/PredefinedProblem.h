#pragma once
// A fixed task of the level configuration, written as a short text such as 7x8!
// (operands, the letter x, an optional "!" that keeps the task at the head).
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems {

class PredefinedProblem {
public:
    PredefinedProblem(int multiplier1, int multiplier2, bool required, bool fixedPosition)
        : multiplier1(multiplier1), multiplier2(multiplier2), required(required), fixedPosition(fixedPosition) {}

    [[nodiscard]] int Multiplier1() const { return multiplier1; }
    [[nodiscard]] int Multiplier2() const { return multiplier2; }
    [[nodiscard]] bool Required() const { return required; }
    [[nodiscard]] bool FixedPosition() const { return fixedPosition; }

    // Reads the first "<digits>x<digits>[!]" in the text once blanks are removed
    // ("x" in either case; text around it is ignored). A text without it, or with an
    // operand beyond int32, fails with a format error that quotes the text.
    [[nodiscard]] static PredefinedProblem Parse(std::string_view value, bool required);
    [[nodiscard]] static std::vector<PredefinedProblem> ParseFrom(const std::vector<std::string>& values,
                                                                  bool required);

    // "7x8"; the fixed-position mark is not written back.
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const PredefinedProblem&, const PredefinedProblem&) = default;

private:
    int multiplier1;
    int multiplier2;
    bool required;
    bool fixedPosition;
};

} // namespace Hollowpine::Multiplication::App::Problems
