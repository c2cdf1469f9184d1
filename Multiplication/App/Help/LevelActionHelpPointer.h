#pragma once
// A pointing hand over an object of a level scene. It shows, after a short delay,
// while its hint is due and its situation is on screen; touching the target marks
// the hint as seen, which hides the hand for good.
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"

#include <memory>

namespace Engine {
class Collider2D;
class SceneObject;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Help {

class LevelActionHelpPointer : public Infrastructure::ReactiveBaseComponent {
public:
    // Editor fields.
    Engine::Ref<Infrastructure::Variables::LocalBoolVariable> isVisible;
    Engine::Ref<Engine::Collider2D> touchableObject;
    std::shared_ptr<SettingsHelpActionStatusVariable> state;
    Engine::Ref<Engine::SceneObject> handPointer;
    Engine::Ref<Engine::TimelinePlayer> idleTimeline;
    float delayInSeconds = 3.0f;

    // The hint is due and its situation is on screen.
    [[nodiscard]] const Engine::IReadOnlyReactiveProperty<bool>& IsActive() const { return isActive; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    // Shows or hides the hand by the current value of IsActive().
    void ApplyState();
    Engine::Task<void> ApplyStateAfterDelay(Engine::CancellationToken token);

    Engine::ReactiveProperty<bool> isActive{false};
    std::shared_ptr<Engine::CancellationTokenSource> delays;
};

} // namespace Hollowpine::Multiplication::App::Help
