#include "Game/Scenes/PausePanel.h"

#include "Engine/Core/Scene.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Infrastructure/App/State/ApplicationStateObject.h"
#include "Infrastructure/App/State/BindActiveToVariable.h"
#include "Infrastructure/App/State/PauseGame.h"
#include "Infrastructure/App/State/SetApplicationState.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Game {
namespace {

namespace Dialogs = Multiplication::App::UI::Dialogs;
namespace Kit = Multiplication::UI;
using namespace Infrastructure::App::State;

// Above the dialogs: a pause that comes while a question is open covers it too.
constexpr int PauseSortingOrder = Dialogs::ModalDialogManager::DialogSortingOrder + 100;
constexpr Engine::Vector2 PanelSize{1100, 620};
constexpr Engine::Vector2 ContinueSize{560, 180};

} // namespace

PausePanel AddPausePanel(Engine::Scene& scene) {
    const auto assets = GameAssets::Get();
    const Kit::Palette& palette = Kit::Palette::Game();
    PausePanel built;
    auto& canvas = Engine::Ui::CreateCanvas("PauseCanvas", &scene);
    canvas.GetComponent<Engine::Canvas>()->sortingOrder = PauseSortingOrder;
    built.canvas = &canvas;

    // The panel's own dimming takes taps only once its fade has begun: in the pause, from
    // its first frame, nothing behind can be tapped (nor pressed with Enter).
    auto& blocker = Engine::Ui::CreateImage(canvas, "TapBlocker", {0, 0}, {0, 0}, Engine::Color::Clear());
    blocker.GetSceneObject().GetComponent<Engine::RectTransform>()->Stretch();
    blocker.raycastTarget = true;
    blocker.GetSceneObject().SetActive(false);
    auto& blocking = canvas.AddComponent<BindActiveToVariable>();
    blocking.applicationState = assets.applicationState;
    blocking.state = assets.pausedState;
    blocking.target = &blocker.GetSceneObject();

    // The dimmed screen, the paper panel (mirrored for right-to-left readers) and the fades.
    const auto frame = Dialogs::BuildDialogFrame(canvas, "PausePanel", PanelSize);
    built.content = frame.content;
    // Game time stands still in the pause: the fades run on the clock.
    frame.showTimeline->updateMode = Engine::TimelineUpdateMode::UnscaledGameTime;
    frame.hideTimeline->updateMode = Engine::TimelineUpdateMode::UnscaledGameTime;

    auto& title = Kit::CreateLabel(*frame.panel, "Title", "", {0, PanelSize.y / 2 - 150}, {PanelSize.x - 160, 160},
                                   palette.TypeSize("display"), palette["ink"], Engine::FontWeight::Bold);
    Kit::ScreenTexts::Show(title, Kit::ScreenTexts::Entry("Level", "Paused"));
    // Big enough for a small finger and to be found at a glance; a Go button, so Enter
    // and Space press it.
    auto& proceed = Kit::CreateKitButton(*frame.panel, "ContinueButton", " ", {0, -PanelSize.y / 2 + 170},
                                         ContinueSize, Kit::KitButton::Go, palette.TypeSize("button") + 12);
    Kit::ScreenTexts::ShowOn(proceed, Kit::ScreenTexts::Entry("Level", "Continue"));
    built.continueButton = &proceed;

    // Before the panel takes its first state, so that a pause left over from the last scene
    // is never shown, not even fading out.
    auto& start = frame.root->AddComponent<SetStateOnStart>();
    start.applicationState = assets.applicationState;
    start.stateToSet = assets.runningState;

    auto& shown = frame.content->AddComponent<ApplicationStateObject>();
    shown.applicationState = assets.applicationState;
    shown.enabledForStates = {assets.pausedState};
    shown.showTimelines = {frame.showTimeline};
    shown.hideTimelines = {frame.hideTimeline};

    auto& resume = frame.root->AddComponent<SetStateOnButtonClick>();
    resume.button = &proceed;
    resume.applicationState = assets.applicationState;
    resume.stateToSet = assets.runningState;

    auto& pause = frame.root->AddComponent<PauseGame>();
    pause.applicationState = assets.applicationState;
    pause.pauseState = assets.pausedState;
    pause.resumeButtons = {&resume};
    built.pause = &pause;
    return built;
}

} // namespace Hollowpine::Game
