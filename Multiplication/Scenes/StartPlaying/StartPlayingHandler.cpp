#include "Multiplication/Scenes/StartPlaying/StartPlayingHandler.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"

namespace Hollowpine::Multiplication::Scenes::StartPlaying {

void StartPlayingHandler::OnActivate() {
    auto* button = startButton.Get();
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([this](const Engine::Unit&) {
            // A second tap while the first start runs would ask and load twice.
            if (!starting) StartQuietly().Forget();
        })
        .AddTo(subscriptions);
}

Engine::Task<void> StartPlayingHandler::StartQuietly() {
    starting = true;
    try {
        co_await StartSequence();
    } catch (const Engine::OperationCanceledException&) {
        // The title went away (or the question was dismissed) before the start was done.
    }
    starting = false;
}

Engine::Task<void> StartPlayingHandler::StartSequence() {
    co_await Timeline::TimelinePlayerExtensions::PlayAsync(startTimeline);
    if (showModeSelectionForFirstTime) co_await showModeSelectionForFirstTime();
    const bool first = firstRun && firstRun->Value();
    const SceneReference& choice = first ? introScene : mapScene;
    if (firstRun) firstRun->SetValue(false);
    if (sceneLoader) sceneLoader->LoadScene(choice).Forget();
}

} // namespace Hollowpine::Multiplication::Scenes::StartPlaying
