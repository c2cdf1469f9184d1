#pragma once
// The input method for typed tasks: digit keys, delete and enter; the task line shows
// what has been typed. Its values and commands are made anew on every activation.
#include "Engine/Core/Object.h"
#include "Engine/Reactive/ReactiveCommand.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Multiplication/App/TaskPanel/ProblemInputMethodComponent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::App::TaskPanel {

class KeyboardInputTaskPanel : public ProblemInputMethodComponent {
  public:
    static constexpr std::int32_t MaximumNumberOfDigits = 3;

    // Editor fields. The digit of a key is the name of its scene object ("0" to "9").
    std::vector<Engine::Ref<Engine::Button>> digitButtons;
    Engine::Ref<Engine::Button> deleteButton;
    Engine::Ref<Engine::Button> enterButton;

    Engine::Task<bool> ResolveTask(Problems::MultiplicationProblem problemToResolve,
                                   ShowPanelFunction showPanelFunction) override;
    Engine::Task<bool> FixWrongAnswer() override;
    // Completes at once.
    Engine::Task<void> OnCorrectAnswerEntered();
    // The enter key.
    [[nodiscard]] Engine::SceneObject* AnsweringControl() const override;

    // The number typed so far (none before the first activation or when nothing is typed).
    [[nodiscard]] std::optional<std::int32_t> Answer() const;
    [[nodiscard]] bool IsWaitingForUserInput() const { return waitingForUserInput && waitingForUserInput->Value(); }

  protected:
    void OnActivate() override;
    void OnAnswerCanceled() override;

  private:
    void DeleteDigitFromAnswer();
    void AddDigit(std::int32_t digit);
    void AcceptAnswer();

    std::unique_ptr<Engine::ReactiveProperty<std::optional<std::int32_t>>> answer;
    std::unique_ptr<Engine::ReactiveProperty<bool>> waitingForUserInput;
    std::optional<Engine::ReadOnlyReactiveProperty<std::string>> answerAsString;
    std::optional<Engine::ReadOnlyReactiveProperty<std::int32_t>> numberOfDigits;
    std::unique_ptr<Engine::ReactiveCommand<>> deleteDigitCommand;
    std::unique_ptr<Engine::ReactiveCommand<std::int32_t>> addDigitCommand;
    std::unique_ptr<Engine::ReactiveCommand<>> acceptAnswerCommand;
};

// A button paired with a digit (the parental gate's keypad).
class DigitButton : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    std::int32_t digit = 0;

    [[nodiscard]] Engine::Button* Button() const { return button.Get(); }
    [[nodiscard]] std::int32_t Digit() const { return digit; }
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
