#pragma once
// The input method for choice tasks: the task line ends with a question mark and four
// offered numbers wait for a tap. A fix attempt keeps the numbers and the wrong marks.
#include "Engine/Core/Object.h"
#include "Multiplication/App/TaskPanel/ProblemInputMethodComponent.h"

#include <vector>

namespace Hollowpine::Multiplication::App::TaskPanel {

class OptionButton;

class ChoiceSelectionTaskPanel : public ProblemInputMethodComponent {
  public:
    static constexpr const char* QuestionMark = "?";
    // U+061F, the question mark of the EastArabic numbers format.
    static constexpr const char* ArabicQuestionMark = "\u061F";

    // Editor field: the option buttons in display order (four expected).
    std::vector<Engine::Ref<OptionButton>> optionButtons;

    Engine::Task<bool> ResolveTask(Problems::MultiplicationProblem problemToResolve,
                                   ShowPanelFunction showPanelFunction) override;
    Engine::Task<bool> FixWrongAnswer() override;
    // The option tapped last.
    [[nodiscard]] Engine::SceneObject* AnsweringControl() const override;

  protected:
    void OnActivate() override;
    void OnAnswerCanceled() override { WaitingForUserInput(false); }

  private:
    void OnChoiceSelected(OptionButton& button);
    void WaitingForUserInput(bool value);

    Engine::Ref<OptionButton> lastChosen;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
