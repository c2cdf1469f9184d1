#pragma once
// Shows its scene object while the application state is one of enabledForStates
// and hides it otherwise, optionally through show and hide timelines played one
// after another. The first state is applied with updateWithAnimation as set
// (off: at once, without timelines); every later change animates. It follows the
// variable for the scene object's whole life, also while the object is hidden,
// so it can show itself again. Put it on an object that is active when its scene
// loads: it hides itself on the first frame if the state is not in its set. A state in
// the set that comes while a hide sequence plays brings the object back at its end.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Hollowpine::Infrastructure::App::State {

class ApplicationStateObject : public Engine::Component {
public:
    // Editor fields.
    std::shared_ptr<ApplicationStateVariable> applicationState;
    std::vector<ApplicationStatePtr> enabledForStates;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> showTimelines;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> hideTimelines;
    bool updateWithAnimation = false;

    // The current application state, without repeats (set from the first frame on).
    [[nodiscard]] const std::optional<Engine::ReadOnlyReactiveProperty<ApplicationStatePtr>>& ActiveState() const {
        return activeState;
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void CopyEnabledStates();
    void Apply(const ApplicationStatePtr& value, bool animate);
    Engine::Task<void> Show(bool animate);
    Engine::Task<void> Hide(bool animate);

    std::set<ApplicationStatePtr> enabledStates;
    // The state applied last: what a hide sequence at its end must follow.
    ApplicationStatePtr latest;
    std::optional<Engine::ReadOnlyReactiveProperty<ApplicationStatePtr>> activeState;
};

} // namespace Hollowpine::Infrastructure::App::State
