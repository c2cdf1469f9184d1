#pragma once
// Stops game time and sound while the pause state is current: time scale 0 and
// the audio listener paused; the state after the pause resumes both (time scale 1),
// while a change between two other states leaves the speed alone. Every
// scene load resumes them too, whatever the variable holds, so a new scene never
// starts frozen. Lives for the rest of the run once it has started (its object
// survives scene loads). While the pause lasts it keeps time stopped, also when
// something sets a speed of its own meanwhile (a level entering its next stage).
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Disposable.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::State {

// The game's time loop as the pause state sees it; the engine's by default.
class IGameTimeLoop {
public:
    virtual ~IGameTimeLoop() = default;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
};

// Time scale and the audio listener.
class EngineGameTimeLoop final : public IGameTimeLoop {
public:
    void Stop() override;
    void Resume() override;
};

class GameRunningStateManager : public Engine::Component {
public:
    // Editor fields.
    std::shared_ptr<ApplicationStateVariable> applicationState;
    ApplicationStatePtr pauseGameState;
    // Replaceable for tests.
    std::shared_ptr<IGameTimeLoop> timeLoop = std::make_shared<EngineGameTimeLoop>();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void OnStateChanged(const ApplicationStatePtr& value);
    Engine::Disposable sceneLoaded;
    // From the pause state's arrival until the next state or scene load.
    bool holdStopped = false;
};

} // namespace Hollowpine::Infrastructure::App::State
