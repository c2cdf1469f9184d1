/*
 * Runs the parental gate as one coroutine: the panel is activated, its opening timeline plays, the
 * user's answer is awaited, and the closing timeline plays before the answer goes back to the
 * caller.
 */
#include "Multiplication/App/UI/Parents/ParentGateScenesGuard.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/UI/Parents/ParentGatePanel.h"

namespace Hollowpine::Multiplication::App::UI::Parents {

using Status = Analytics::AppAnalytics::Workflow::ParentGateStatus;
using Timeline::TimelinePlayerExtensions;

Engine::Task<bool> ParentGateScenesGuard::ChallengeUser(std::string context) {
    auto* gate = panel.Get();
    if (!gate) throw Engine::InvalidOperationException("The parental gate guard has no panel.");
    Analytics::AppAnalytics::Workflow::ParentGate(context, Status::Opened);
    gate->GetSceneObject().SetActive(true);
    co_await TimelinePlayerExtensions::PlayAsync(showTimeline);
    const bool passed = co_await gate->ChallengeUser();
    Analytics::AppAnalytics::Workflow::ParentGate(context, passed ? Status::Passed : Status::Closed);
    co_await TimelinePlayerExtensions::PlayAsync(hideTimeline);
    // The reference is read again because the panel can be gone after the awaits; there is then
    // nothing to hide, and the answer is still returned.
    if (auto* still = panel.Get()) still->GetSceneObject().SetActive(false);
    co_return passed;
}

} // namespace Hollowpine::Multiplication::App::UI::Parents
