#pragma once
// The progress bar beside the task panel: two authored layouts, six and eight steps,
// states of one state machine.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/TaskPanel/ITaskPanel.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

class ProgressBar : public Engine::Component, public IProgressBar {
  public:
    // Editor fields.
    Engine::Ref<Infrastructure::State> sixStepsState;
    Engine::Ref<Infrastructure::State> eightStepsState;

    // Six steps for exactly six tasks, eight for any other count.
    void SetupFor(int problemsCount) override;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
