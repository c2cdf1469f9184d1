#pragma once
// The guard in front of the parents' places: shows the gate with its opening, waits
// for it, closes it again and reports each step to analytics ("ParentGate").
#include "Engine/Core/Object.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneGuard.h"

namespace Hollowpine::Multiplication::App::UI::Parents {

class ParentGatePanel;

class ParentGateScenesGuard : public Scenes::ProtectedSceneGuard {
  public:
    // Editor fields.
    Engine::Ref<ParentGatePanel> panel;
    Engine::Ref<Engine::TimelinePlayer> showTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideTimeline;

    Engine::Task<bool> ChallengeUser(std::string context) override;
};

} // namespace Hollowpine::Multiplication::App::UI::Parents
