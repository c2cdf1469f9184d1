/*
 * Switches the bar to the layout for the task count; an unassigned layout state changes nothing.
 */
#include "Multiplication/App/TaskPanel/ProgressBar.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

void ProgressBar::SetupFor(int problemsCount) {
    auto& state = problemsCount == 6 ? sixStepsState : eightStepsState;
    if (auto* chosen = state.Get()) chosen->Set();
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
