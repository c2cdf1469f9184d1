/*
 * Moves a hint from Initial to ShouldBeShown and completes without waiting; in the other two
 * states the status is left as it is.
 */
#include "Multiplication/App/Help/EnableHelpForUIActionStage.h"

#include "Multiplication/App/Levels/StageCompleted.h"

namespace Hollowpine::Multiplication::App::Help {

Engine::Task<Levels::StageRunResult> EnableHelpForUIActionStage::Run() {
    if (state->Value() == HelpActionStatus::Initial) state->SetValue(HelpActionStatus::ShouldBeShown);
    co_return std::make_shared<Levels::StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Help
