#pragma once
// The title's start button: plays the start timeline, asks for the game mode when it has
// not been chosen since the installation, and loads the intro on the very first run, the
// map afterwards.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::Scenes::StartPlaying {

class StartPlayingHandler : public Infrastructure::ReactiveBaseComponent {
  public:
    // Shows the game-mode question if it has not been answered since the installation;
    // completes when it is done with (the dialog may be left on screen).
    using ModeQuestion = std::function<Engine::Task<void>()>;

    // Editor fields.
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> firstRun;
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Engine::TimelinePlayer> startTimeline;
    ModeQuestion showModeSelectionForFirstTime;
    SceneReference mapScene;
    SceneReference introScene;
    std::shared_ptr<SceneLoader> sceneLoader;

    // The sequence one tap on the start button starts.
    Engine::Task<void> StartSequence();

  protected:
    void OnActivate() override;
    void OnDeactivate() override { ReactiveBaseComponent::OnDeactivate(); }

  private:
    Engine::Task<void> StartQuietly();
    bool starting = false;
};

} // namespace Hollowpine::Multiplication::Scenes::StartPlaying
