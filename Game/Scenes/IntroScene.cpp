/*
 * Builds the story scene from the pages listed in the title layout. Each page is made hidden, and
 * one timeline switches the pages on in turn through tracks bound to them by name. A cinematic
 * stage holds that timeline and the proceed button, and a second stage after it loads the map
 * through the shared loader. The stage components are added once both stages are filled in.
 */
#include "Game/Scenes/IntroScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/ActivationTrack.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Scenery.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Game/Scenes/TitleSceneLayout.h"
#include "Game/Scenes/PausePanel.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Multiplication/App/Levels/IntoCinematicStage.h"
#include "Multiplication/App/Levels/LevelStageSetup.h"
#include "Multiplication/App/Levels/LevelStages.h"
#include "Multiplication/App/Levels/LevelStagesRunner.h"
#include "Multiplication/App/Levels/LocalizedLabel.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/UI/Kit.h"
#include "Infrastructure/Audio/SpeakOnEnable.h"
#include "Infrastructure/Characters/LipSync/SkeletonMouth.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <algorithm>

namespace Hollowpine::Game {
namespace {

using namespace Multiplication::App::Levels;
using Engine::SceneObject;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;

// How long each page of the story stays, time enough to read it aloud to a child.
constexpr double PageSeconds = 5.0;

// The story's last stage: on to the map.
class LoadSceneStage : public LevelStage {
  public:
    // May be null: the stage then completes at once without loading a scene.
    std::shared_ptr<ISceneLoader> sceneLoader;
    std::string sceneToLoad;

    // Waits for the load to finish before it reports the stage as completed, so the runner does
    // not see the end of the stage while the map is still loading.
    Engine::Task<StageRunResult> Run() override {
        if (sceneLoader) co_await sceneLoader->LoadScene(sceneToLoad);
        co_return std::make_shared<StageCompleted>();
    }
};

SceneObject& BuildPage(SceneObject& parent, const ScreenStage& page, int number) {
    const Palette& palette = Palette::Game();
    auto& object = Engine::Ui::CreateRect(parent, "Page" + std::to_string(number), {0, 0}, {1920, 1080});
    BuildScenery(object, Places::ForSection(page.section), page.withFriend);
    // The koala in what it wears, doing what the page tells (its clock runs while the page is up).
    const auto koala = Characters::BuildKoala(object, "Koala", page.koalaAt, page.koalaHeight);
    koala.Play(page.koalaAnimation);
    auto& panel = Multiplication::UI::CreatePanel(object, "Panel", {180, 330}, {1400, 260}).GetSceneObject();
    auto& line = Multiplication::UI::CreateLabel(panel, "Story", "", {0, 0}, {1260, 200}, palette.TypeSize("heading"),
                                                 palette["ink"], Engine::FontWeight::Bold);
    // The page's text key is used twice, for the written line here and with the prefix \"Shell.\"
    // for the spoken one below, so both follow from the one value in the layout.
    ScreenTexts::Show(line, ScreenTexts::Entry("Shell", page.text));
    // Hidden before the speaker is added, so that building the scene does not count as the page
    // coming up. From here on the page's timeline track decides when it shows.
    object.SetActive(false);
    // The koala tells its story as the page comes up.
    Infrastructure::Audio::SpeakOnEnable::Add(object, "Shell." + page.text,
                                              Infrastructure::Characters::LipSync::SkeletonMouth::Of(koala.skeleton));
    return object;
}

void Build(Engine::Scene& scene) {
    const Palette& palette = Palette::Game();
    const auto layout = TitleLayout::Load();
    const auto shell = ShellAssets::Get();

    auto& canvas = Engine::Ui::CreateCanvas("IntroCanvas", &scene);
    Engine::Ui::CreateImage(canvas, "Sky", {0, 0}, {1920, 1080}, palette["sky"]).raycastTarget = false;
    Infrastructure::Audio::SceneMusic::Add(canvas, "title_theme", "title_theme");
    auto& pages = Engine::Ui::CreateRect(canvas, "Pages", {0, 0}, {1920, 1080});

    // One timeline shows the pages in turn and leaves the last one up.
    auto story = std::make_shared<Engine::TimelineAsset>("StoryTimeline");
    // Keeps the pages in order until the timeline player exists and can be bound to them. The
    // scene owns the objects; these are plain pointers.
    std::vector<SceneObject*> built;
    for (std::size_t i = 0; i < layout.intro.size(); ++i) {
        built.push_back(&BuildPage(pages, layout.intro[i], static_cast<int>(i) + 1));
        auto& track = story->AddTrack<Engine::ActivationTrack>("Page" + std::to_string(i + 1));
        track.postPlaybackState = i + 1 == layout.intro.size() ? Engine::ActivationPostPlayback::Active
                                                               : Engine::ActivationPostPlayback::Inactive;
        // Clips follow each other without a gap: the third page (i = 2) runs from second 10 to
        // second 15.
        track.AddActiveClip(PageSeconds * static_cast<double>(i), PageSeconds);
    }
    // Three pages give 15 seconds. With no pages the length is still that of one page, 5 seconds,
    // and not zero.
    story->SetFixedDuration(PageSeconds * static_cast<double>(std::max<std::size_t>(layout.intro.size(), 1)));

    auto& stages = Engine::Ui::CreateRect(canvas, "Stages", {0, 0}, {1920, 1080});
    auto& cinematic = LevelStageSetup::AddStage<IntoCinematicStage>(stages, "Story");
    auto& object = cinematic.GetSceneObject();
    auto& player = object.CreateChild("StoryTimeline").AddComponent<Engine::TimelinePlayer>(story);
    // The names must match those given to AddTrack, counted from 1, or a track has no page to
    // switch.
    for (std::size_t i = 0; i < built.size(); ++i)
        player.SetBinding("Page" + std::to_string(i + 1), built[i]);
    auto& proceed = Multiplication::UI::CreateKitButton(object, "ProceedButton", " ", {60, -430}, {460, 150},
                                                        KitButton::Go, palette.TypeSize("button") + 8);
    // The button starts out reading Skip; the stage is handed the Continue text below, along with
    // the label to put it on.
    if (auto* label = proceed.GetSceneObject().GetComponentInChildren<Engine::Text>(true))
        LocalizedLabel::On(*label).SetEntry(ScreenTexts::Entry("Shell", "Skip"));
    // This timeline has no tracks, so it moves nothing itself and only provides a span of 0.3
    // seconds.
    auto showAsset = std::make_shared<Engine::TimelineAsset>("ShowButtonTimeline");
    showAsset->SetFixedDuration(0.3);
    cinematic.timelines.push_back(&player);
    cinematic.showButtonTimeline =
        &object.CreateChild("ShowButtonTimeline").AddComponent<Engine::TimelinePlayer>(showAsset);
    cinematic.proceedButton = &proceed;
    cinematic.proceedButtonLabel = proceed.GetSceneObject().GetComponentInChildren<Engine::Text>(true);
    cinematic.proceedButtonLabelText = ScreenTexts::Entry("Shell", "Continue");
    // The cinematic gets the same loader and map name as the stage after it, so both ways out of
    // the story lead to the same scene. Change the two together.
    cinematic.sceneLoader = shell.stageLoader;
    cinematic.sceneReference = MapSceneName;

    auto& toMap = LevelStageSetup::AddStage<LoadSceneStage>(stages, "ToMap");
    toMap.sceneLoader = shell.stageLoader;
    toMap.sceneToLoad = MapSceneName;
    // Added after both stages stand under this object with their fields set, so neither component
    // can meet a half-built list.
    stages.AddComponent<LevelStages>();
    stages.AddComponent<LevelStagesRunner>();
    // The story plays faster; the scene after it must not (also when the run began here).
    PlaceGameRunningState();

    canvas.AddComponent<BackKeyLoadsScene>().sceneName = TitleSceneName;
    AddPausePanel(scene);
}

} // namespace

// Build is private to this source, so registering it under the scene's name is how the rest of the
// game reaches it.
void RegisterIntroScene() { Engine::SceneManager::Register(IntroSceneName, Build); }

} // namespace Hollowpine::Game
