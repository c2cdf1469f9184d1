/*
 * Pauses by switching the shared application state to the pause state and remembers the state it
 * replaced, so being paused is read from that state and not from a flag here. Activation binds
 * focus, minimise, key and back events to Pause and Resume, which check IsPaused first and so
 * tolerate repeated events.
 */
#include "Infrastructure/App/State/PauseGame.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"

namespace Hollowpine::Infrastructure::App::State {

using Mobile::ApplicationLifecycle;

bool PauseGame::IsPaused() const {
    return applicationState && pauseState && applicationState->HasValue() && applicationState->Value() == pauseState;
}

void PauseGame::Pause() {
    // A focus loss followed by a minimise calls this twice; the second call stops here, or the
    // pause state would overwrite the interrupted one.
    if (!applicationState || !pauseState || IsPaused()) return;
    interrupted = applicationState->HasValue() ? applicationState->Value() : nullptr;
    // Done before the state changes, so whatever reacts to the pause already finds the buttons
    // set.
    for (const auto& button : resumeButtons)
        if (auto* setter = button.Get()) setter->stateToSet = interrupted;
    Engine::Log::Information("[PauseGame]: the game is paused");
    applicationState->SetState(pauseState);
}

void PauseGame::Resume() {
    if (!IsPaused()) return;
    Engine::Log::Information("[PauseGame]: the game goes on");
    applicationState->SetState(interrupted);
}

void PauseGame::OnActivate() {
    Engine::Ref<PauseGame> self(this);
    ApplicationLifecycle::FocusChanged()
        .Subscribe([self](bool focused) {
            if (auto* pause = self.Get(); pause && !focused) pause->Pause();
        })
        .AddTo(subscriptions);
    ApplicationLifecycle::PauseChanged()
        .Subscribe([self](bool paused) {
            if (auto* pause = self.Get(); pause && paused) pause->Pause();
        })
        .AddTo(subscriptions);
    Engine::Input::KeyDown()
        .Subscribe([self](const Engine::Key& key) {
            auto* pause = self.Get();
            if (!pause || key != Engine::Key::Pause) return;
            if (pause->IsPaused()) pause->Resume();
            else pause->Pause();
        })
        .AddTo(subscriptions);
    Engine::Input::BackPressed()
        .Subscribe([self](const Engine::Unit&) {
            if (auto* pause = self.Get()) pause->Resume();
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::State
