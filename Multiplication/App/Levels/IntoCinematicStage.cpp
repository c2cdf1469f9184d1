/*
 * Races the timelines against a tap on the proceed button. Both sides run inside Quietly, which
 * turns a cancellation or failure into a normal end, while shared flags record the cancellations
 * for Run(). A tap that wins loads the next scene and returns SkipNextStages; otherwise a stage
 * that is still alive shows the continue button and waits for a tap.
 */
#include "Multiplication/App/Levels/IntoCinematicStage.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Levels/LocalizedLabel.h"
#include "Multiplication/App/Levels/SkipNextStages.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Levels/StageWaits.h"
#include "Multiplication/Configuration/AppConfig.h"

namespace Hollowpine::Multiplication::App::Levels {
namespace {

// The next click; ends as cancelled with the token, or when the button goes away.
Engine::Task<void> NextClick(Engine::Ref<Engine::Button> button, Engine::CancellationToken token) {
    // Without a button this side must not end early, as its end would count as a tap; it waits for
    // the token and leaves the race to the timelines.
    if (!button) {
        auto never = Engine::WaitUntilCanceled(token);
        co_await never;
        co_return;
    }
    auto click = button->OnClickAsync(token);
    co_await click;
}

// Ends without error whatever way the task ended; tells whether it ran to its end.
Engine::Task<void> Quietly(Engine::Task<void> task, std::shared_ptr<bool> canceled) {
    // Other standard exceptions leave the flag false, so timelines that fail count as ended and
    // the continue button follows.
    try {
        co_await task;
    } catch (const Engine::OperationCanceledException&) {
        *canceled = true;
    } catch (const std::exception&) {
    }
}

} // namespace

Engine::Task<StageRunResult> IntoCinematicStage::Run() {
    using Timeline::TimelinePlayerExtensions;
    // While skipping is allowed the button is there during the whole cut-scene.
    Configuration::AppConfig::Cinematic::CanSkipIntro()
        .Subscribe([button = proceedButton](bool canSkip) {
            if (auto* target = button.Get()) target->GetSceneObject().SetActive(canSkip);
        })
        .AddTo(subscriptions);

    Engine::CancellationTokenSource race;
    // Shared with Quietly, because the losing side may still write its flag after Run() has
    // returned.
    auto timelinesCanceled = std::make_shared<bool>(false);
    auto clickCanceled = std::make_shared<bool>(false);
    std::vector<Engine::Task<void>> contenders;
    // The order of the two contenders fixes the winner's number: 0 for the timelines, 1 for the
    // tap.
    contenders.push_back(
        Quietly(TimelinePlayerExtensions::PlaySequentiallyAsync(timelines, race.Token()), timelinesCanceled));
    contenders.push_back(Quietly(NextClick(proceedButton, race.Token()), clickCanceled));
    const int winner = co_await Engine::WhenAny(std::move(contenders));
    // Ends the losing side, so that neither the timelines nor the first click wait runs on into
    // the next step.
    race.Cancel();
    if (winner == 0 && *timelinesCanceled) {
        for (auto& timeline : timelines)
            if (auto* player = timeline.Get()) player->Stop();
    }
    // A click wait that was cancelled, for example because the button went away, is no skip and
    // goes on to the continue part.
    if (winner == 1 && !*clickCanceled) {
        // Skipped: the next scene loads by itself; nothing after this stage runs.
        for (auto& timeline : timelines)
            if (auto* player = timeline.Get()) player->Stop();
        if (sceneLoader) sceneLoader->LoadScene(sceneReference).Forget();
        // In Actions this sets the position to 2147483647, which is not below the stage count, so
        // its loop ends.
        co_return std::make_shared<SkipNextStages>();
    }
    if (IsAlive()) {
        ShowContinueLabel();
        if (auto* button = proceedButton.Get(); button && !button->GetSceneObject().ActiveSelf()) {
            button->GetSceneObject().SetActive(true);
            TimelinePlayerExtensions::PlayAsync(showButtonTimeline).Forget();
        }
        co_await StageWaits::NextClickSuppressed(proceedButton);
    }
    co_return std::make_shared<StageCompleted>();
}

void IntoCinematicStage::ShowContinueLabel() {
    // With no text set, the button keeps the label it has.
    if (auto* label = proceedButtonLabel.Get(); label && !proceedButtonLabelText.IsEmpty())
        LocalizedLabel::On(*label).SetEntry(proceedButtonLabelText);
}

} // namespace Hollowpine::Multiplication::App::Levels
