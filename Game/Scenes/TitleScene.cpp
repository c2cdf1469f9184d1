/*
 * Builds the title scene in code: scenery and koala first, then the banner and the two buttons,
 * and last the components that make them act. Places come from TitleLayout and shared switches and
 * loaders from ShellAssets, so both are fetched before anything is built. A tap on Play reaches
 * two listeners, the start handler and the koala's animation, while the parents' button loads its
 * scene directly through the guarded loader. The back key runs separately, through a small
 * component of its own.
 */
#include "Game/Scenes/TitleScene.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/MainButtonKey.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Scenery.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/TitleSceneDialogs.h"
#include "Game/Scenes/TitleSceneLayout.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Infrastructure/Timeline/Tweens/ScaleTransformTweenTrack.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/Scenes/StartPlaying/StartPlayingHandler.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Game {
namespace {

using Engine::SceneObject;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;

// The start button's moment before the next screen: the koala's little hop.
constexpr double StartSeconds = 0.4;

// Escape on the title asks first, and quits only on yes.
class QuitOnBackKey : public Engine::Component {
  protected:
    // Listens for the back key for as long as the scene object lives. A press counts only when
    // neither this question nor another shell dialog is up, so one press can't both close a dialog
    // and open the quit question over it.
    void Start() override {
        Engine::Input::BackPressed()
            .Subscribe([this](const Engine::Unit&) {
                if (!asking && !IsShellDialogOpen()) Ask().Forget();
            })
            .AddTo(GetSceneObject());
    }

  private:
    Engine::Task<void> Ask() {
        // Set before the wait, so a second press during the question starts no second one. It is
        // cleared before the answer is looked at, so after a no the next press can ask again.
        asking = true;
        const bool quit = co_await AskToQuitAsync();
        asking = false;
        if (!quit) co_return;
        Engine::Log::Information("[Title]: the player leaves the game");
        if (auto* application = Engine::Application::Current()) application->Quit(0);
    }
    bool asking = false;
};

void Build(Engine::Scene& scene) {
    const Palette& palette = Palette::Game();
    const auto layout = TitleLayout::Load();
    const auto shell = ShellAssets::Get();

    auto& canvas = Engine::Ui::CreateCanvas("TitleCanvas", &scene);
    BuildScenery(canvas, Places::ForSection(layout.title.section), layout.title.withFriend);
    const auto koala = Characters::BuildKoala(canvas, "Koala", layout.title.koalaAt, layout.title.koalaHeight);
    Infrastructure::Audio::SceneMusic::Add(canvas, "title_theme", "title_theme");

    auto& banner = Multiplication::UI::CreatePanel(canvas, "TitlePanel", {280, 250}, {1000, 330}).GetSceneObject();
    ScreenTexts::Show(Multiplication::UI::CreateLabel(banner, "Title", "", {0, 40}, {880, 150},
                                                      palette.TypeSize("display"), palette["ink"],
                                                      Engine::FontWeight::Bold),
                      ScreenTexts::Entry("Shell", "GameName"));
    ScreenTexts::Show(Multiplication::UI::CreateLabel(banner, "Subtitle", "", {0, -85}, {880, 80},
                                                      palette.TypeSize("heading") - 8, palette["inkSoft"]),
                      ScreenTexts::Entry("Shell", "Tagline"));

    auto& start = Multiplication::UI::CreateKitButton(canvas, "StartButton", " ", {270, -200}, {560, 190},
                                                      KitButton::Main, palette.TypeSize("title"));
    ScreenTexts::ShowOn(start, ScreenTexts::Entry("Shell", "Play"));
    // The title's one way on: Enter and Space start too.
    start.GetSceneObject().AddComponent<Engine::MainButtonKey>().button = &start;

    auto& parents = Multiplication::UI::CreateKitButton(canvas, "ParentsButton", " ", {-700, 455}, {420, 130},
                                                        KitButton::Plain, palette.TypeSize("body"));
    ScreenTexts::ShowOn(parents, ScreenTexts::Entry("Shell", "Parents"));
    auto& toParents = parents.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    // The guarded loader, because the parents' scene is on its protected list; the plain loader
    // would skip the gate.
    toParents.sceneLoader = shell.loader;
    toParents.sceneToLoad = ParentsSceneName;

    // The koala stretches up and settles again as the child taps Play.
    auto startAsset = std::make_shared<Engine::TimelineAsset>("StartTimeline");
    startAsset->SetFixedDuration(StartSeconds);
    auto& hop = startAsset->AddTrack<Timeline::Tweens::ScaleTransformTweenTrack>("KoalaHop");
    // Two clips split StartSeconds evenly: the stretch runs from 0 to 0.2 s and the settling from
    // 0.2 to 0.4 s, which fills the fixed duration exactly. Only the height changes, by 8 percent.
    auto& up = hop.AddClip(0, StartSeconds / 2).settings;
    up.to = {1.0f, 1.08f, 1.0f};
    auto& down = hop.AddClip(StartSeconds / 2, StartSeconds / 2).settings;
    // Begins at the scale the first clip ends on, so the koala doesn't jump at 0.2 s.
    down.from = up.to;
    auto& startTimeline = canvas.CreateChild("StartTimeline").AddComponent<Engine::TimelinePlayer>(startAsset);
    // The binding finds its track by name, so this text must match the one given to AddTrack
    // above.
    startTimeline.SetBinding("KoalaHop", koala.root);

    // Brings together what Play needs: the button, the hop, the mode question, and both scenes it
    // may go on to. The handler holds plain pointers to the button and the timeline player, which
    // live under the same canvas.
    auto& handler = canvas.AddComponent<Multiplication::Scenes::StartPlaying::StartPlayingHandler>();
    handler.firstRun = shell.firstRun;
    handler.startButton = &start;
    handler.startTimeline = &startTimeline;
    handler.showModeSelectionForFirstTime = [] { return ShowGameModeDialogForFirstTime(); };
    handler.introScene = IntroSceneName;
    handler.mapScene = MapSceneName;
    handler.sceneLoader = shell.loader;
    // The koala is glad when the child taps Play.
    start.OnClickAsObservable()
        .Subscribe([skeleton = Engine::Ref<Engine::Skeletal::SkeletonRenderer>(koala.skeleton)](const Engine::Unit&) {
            // Looked up through the Ref at each tap, so a skeleton that is already gone is
            // skipped.
            if (auto* renderer = skeleton.Get()) renderer->Play(0, "happy", true);
        })
        .AddTo(canvas);

    canvas.AddComponent<QuitOnBackKey>();
    AddNumbersFormatInitializer(canvas);
}

} // namespace

// Hands over Build as a function, so nothing is built at registration.
void RegisterTitleScene() { Engine::SceneManager::Register(TitleSceneName, Build); }

} // namespace Hollowpine::Game
