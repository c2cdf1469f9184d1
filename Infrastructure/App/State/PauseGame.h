#pragma once
// Pauses the game when its window loses the focus or is minimised, and on the pause key
// (Pause or P): the application state becomes the pause state. Getting the focus back
// does not go on by itself: a child who comes back finds the game waiting and goes on
// when ready, with a resume button or the pause key again. The game goes back to the
// state the pause interrupted; the resume buttons are told that state on every pause,
// so their clicks go back to it. The back key during a pause goes back to it as well:
// whatever the screen does on the back key (leaving a level) then runs in live time.
// Listens while active.
#include "Engine/Core/Object.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"
#include "Infrastructure/App/State/SetApplicationState.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <memory>
#include <vector>

namespace Hollowpine::Infrastructure::App::State {

class PauseGame : public ReactiveBaseComponent {
public:
    // Editor fields.
    std::shared_ptr<ApplicationStateVariable> applicationState;
    ApplicationStatePtr pauseState;
    std::vector<Engine::Ref<SetStateOnButtonClick>> resumeButtons;

    // Nothing happens when the game is paused already (the state it interrupted stays).
    void Pause();
    // Back to the interrupted state; nothing happens when the game is not paused.
    void Resume();
    [[nodiscard]] bool IsPaused() const;
    // The state the current (or last) pause interrupted.
    [[nodiscard]] const ApplicationStatePtr& InterruptedState() const { return interrupted; }

protected:
    void OnActivate() override;
    void OnDeactivate() override { ReactiveBaseComponent::OnDeactivate(); }

private:
    ApplicationStatePtr interrupted;
};

} // namespace Hollowpine::Infrastructure::App::State
