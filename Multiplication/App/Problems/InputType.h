#pragma once
#include <optional>
#include <string_view>

namespace Hollowpine::Multiplication::App::Problems {

// How the answer to a task is entered.
enum class InputType : int {
    Choice = 0, // one of several offered answers
    Input = 1,  // typed on a keypad
};

class InputTypeExtensions {
public:
    // The number of tasks in one generated action.
    [[nodiscard]] static constexpr int NumberOfProblemsToGenerate(InputType inputType) {
        return inputType == InputType::Input ? 6 : 8;
    }
    [[nodiscard]] static std::string_view ToString(InputType inputType);
    // The value of that exact name ("Choice" or "Input"); empty for anything else.
    [[nodiscard]] static std::optional<InputType> TryParse(std::string_view name);
};

} // namespace Hollowpine::Multiplication::App::Problems
