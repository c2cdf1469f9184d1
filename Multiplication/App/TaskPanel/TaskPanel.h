#pragma once
// The screen on which the child sees one task and answers it. It hosts the choice panel
// and the two keypads as states of one state machine, picks one per task by its input
// type, forwards the ask, owns the back button that abandons the task and runs the
// wrong-answer sequence (shake, pause, error explanation).
#include "Engine/Async/Cancellation.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/TaskPanel/ITaskPanel.h"

#include <functional>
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
    // How long a right answer stays written in the task line before the next task.
    static constexpr double CorrectAnswerShownSeconds = 1.0;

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
    // Optional: when set, the back button asks the screen to leave (the screen abandons the
    // task on its way out, as with the back key); otherwise it cancels the task under way.
    std::function<void()> backButtonLeaves;
    // Optional: says the task under way again (reading aloud).
    Engine::Ref<Engine::Button> replayButton;

    // The keypad chosen by the keypad switch.
    [[nodiscard]] KeyboardInputTaskPanel* KeyBoardTaskPanel() const;
    // The input method of the task under way; none before the first task.
    [[nodiscard]] ProblemInputMethodComponent* Current() const { return current.Get(); }

    Engine::Task<bool> ResolveTask(Problems::MultiplicationProblem task, ShowPanelFunction showFunction) override;
    Engine::Task<bool> FixWrongAnswer() override;
    // Plays the correct-answer sound and the reward (when set), writes the result into the
    // task line and keeps it there for a moment.
    Engine::Task<void> OnCorrectAnswerEntered() override;
    Engine::Task<void> OnWrongAnswerEntered() override;

    // Abandons what the panel does for the stage now: the answer awaited, or the feedback
    // of the last answer (the moment a right answer stays, the shake, the pause, the
    // explanation). The stage's wait ends as cancelled. False when nothing was under way
    // (between two tasks).
    bool Abandon();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void OnBackButtonClicked();
    std::shared_ptr<Engine::CancellationTokenSource> BeginFeedback();
    void EndFeedback(const std::shared_ptr<Engine::CancellationTokenSource>& running);

    Engine::Ref<ProblemInputMethodComponent> current;
    // The feedback under way, if any.
    std::shared_ptr<Engine::CancellationTokenSource> feedback;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
