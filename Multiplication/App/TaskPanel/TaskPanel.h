#pragma once
// The screen on which the child sees one task and answers it. It hosts the choice panel
// and the two keypads as states of one state machine, picks one per task by its input
// type, forwards the ask, owns the back button that abandons the task and runs the
// wrong-answer sequence (shake, pause, error explanation).
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/TaskPanel/ITaskPanel.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class Button;
} // namespace Engine
namespace Hollowpine::Infrastructure::Settings {
class SettingsBoolVariable;
}

namespace Hollowpine::Multiplication::App::TaskPanel {

class ProblemInputMethodComponent;
class KeyboardInputTaskPanel;
class ChoiceSelectionTaskPanel;
class MultiplicationErrorModal;
class AnswerFeedback;

class TaskPanel : public Infrastructure::ReactiveBaseComponent, public ITaskPanel {
  public:
    // Wrong-answer pause between the shake and the explanation, seconds of game time.
    static constexpr double WrongAnswerPauseSeconds = 1.5;

    // Editor fields.
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<KeyboardInputTaskPanel> keyboardInput;
    Engine::Ref<ChoiceSelectionTaskPanel> choiceInput;
    Engine::Ref<KeyboardInputTaskPanel> newKeyboardInput;
    Engine::Ref<Infrastructure::Settings::SettingsBoolVariable> useNewKeyboardVariable;
    Engine::Ref<MultiplicationErrorModal> errorModal;
    // Optional: the sound of a correct answer, played as the answer is taken.
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<Engine::AudioClip> correctAnswerAudioClip;
    // Optional: the green flash and the stars over the control of a right answer.
    Engine::Ref<AnswerFeedback> answerFeedback;

    // The keypad chosen by the keypad switch.
    [[nodiscard]] KeyboardInputTaskPanel* KeyBoardTaskPanel() const;
    // The input method of the task under way; none before the first task.
    [[nodiscard]] ProblemInputMethodComponent* Current() const { return current.Get(); }

    Engine::Task<bool> ResolveTask(Problems::MultiplicationProblem task, ShowPanelFunction showFunction) override;
    Engine::Task<bool> FixWrongAnswer() override;
    // Plays the correct-answer sound and the reward (when set) and completes at once.
    Engine::Task<void> OnCorrectAnswerEntered() override;
    Engine::Task<void> OnWrongAnswerEntered() override;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void OnBackButtonClicked();

    Engine::Ref<ProblemInputMethodComponent> current;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
