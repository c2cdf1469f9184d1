#include "Game/Scenes/LevelScene.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Timeline/ActivationTrack.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelSceneStages.h"
#include "Game/Scenes/ProceduralArt.h"
#include "Infrastructure/Audio/JingleOnStateEnter.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Multiplication/App/Levels/Actions.h"
#include "Multiplication/App/Levels/CinematicStage.h"
#include "Multiplication/App/Levels/EmptyLevelStage.h"
#include "Multiplication/App/Levels/FinalStage.h"
#include "Multiplication/App/Levels/LevelStageSetup.h"
#include "Multiplication/App/Levels/LevelStages.h"
#include "Multiplication/App/Levels/LevelStagesRunner.h"
#include "Multiplication/App/Levels/PhotoStage.h"
#include "Multiplication/App/Levels/ResetApplicationOpeningTracker.h"
#include "Multiplication/App/Levels/ResolveTasksStage.h"
#include "Multiplication/App/Levels/SubLevel.h"
#include "Multiplication/App/Levels/TutorialStage.h"
#include "Multiplication/App/Levels/UpdateStatisticsStage.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/TaskPanel/ProblemInputMethodComponent.h"
#include "Multiplication/App/TaskPanel/PanelWidgets.h"
#include "Multiplication/App/TaskPanel/ProgressBar.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"
#include "Multiplication/App/TaskPanel/TaskPanelFactory.h"
#include "Multiplication/Scenes/Map/Candy.h"

#include <algorithm>
#include <string>

namespace Hollowpine::Game {
namespace {

using namespace Multiplication::App::Levels;
using Engine::Color;
using Engine::SceneObject;
using Multiplication::GameMode;

constexpr Color TextColor = Color::Rgb(0x2B3A55);
constexpr Color ContinueColor = Color::Rgb(0x7BC96F);

// Sky and ground of each section's place, cycling for the later sections.
struct Place {
    Color sky;
    Color ground;
    const char* name;
};
const Place Places[] = {
    {Color::Rgb(0xBFE3F2), Color::Rgb(0x6FAE5C), "the eucalyptus forest"},
    {Color::Rgb(0xCDE8F6), Color::Rgb(0x4F9FD1), "the river"},
    {Color::Rgb(0xFCE9C0), Color::Rgb(0xF2C572), "the beach"},
    {Color::Rgb(0xF7D9A8), Color::Rgb(0xD9A35F), "the desert"},
    {Color::Rgb(0xF4C9B0), Color::Rgb(0xB5533C), "the red rocks"},
    {Color::Rgb(0xD6E4F0), Color::Rgb(0x8A9BA8), "the mountains"},
    {Color::Rgb(0xE8F1F8), Color::Rgb(0xFFFFFF), "the snow"},
    {Color::Rgb(0xC9E0EA), Color::Rgb(0x7C8B96), "the harbour town"},
    {Color::Rgb(0x2D3566), Color::Rgb(0x1D2345), "the night sky"},
};
const Place& PlaceOf(int sectionId) { return Places[(sectionId - 1) % std::size(Places)]; }

Engine::TimelinePlayer& TimedTimeline(SceneObject& holder, const std::string& name, double seconds) {
    auto asset = std::make_shared<Engine::TimelineAsset>(name);
    asset->SetFixedDuration(seconds);
    return holder.CreateChild(name).AddComponent<Engine::TimelinePlayer>(asset);
}

// A timeline of `seconds` that brings the (hidden) button in over its last moment and
// leaves it shown: the button appears only once the stage listens for its click.
Engine::TimelinePlayer& ShowButtonTimeline(SceneObject& holder, const std::string& name, double seconds,
                                           Engine::Button& button) {
    auto asset = std::make_shared<Engine::TimelineAsset>(name);
    asset->SetFixedDuration(seconds);
    auto& track = asset->AddTrack<Engine::ActivationTrack>("ShowButton");
    track.postPlaybackState = Engine::ActivationPostPlayback::Active;
    const double shown = std::min(0.001, seconds);
    track.AddActiveClip(seconds - shown, shown);
    auto& player = holder.CreateChild(name).AddComponent<Engine::TimelinePlayer>(asset);
    player.SetBinding("ShowButton", &button.GetSceneObject());
    button.GetSceneObject().SetActive(false);
    return player;
}

// Plays the clip on every click of the button (silent without one).
void AddClickSound(Engine::Button& button, std::shared_ptr<Engine::AudioClip> clip) {
    auto& source = button.GetSceneObject().AddComponent<Engine::AudioSource>();
    auto& sound = button.GetSceneObject().AddComponent<Multiplication::App::TaskPanel::ClickSound>();
    sound.audioSource = &source;
    sound.clip = std::move(clip);
}

Engine::Button& ContinueButton(SceneObject& stage, std::shared_ptr<Engine::AudioClip> tap,
                               const std::string& label = "Continue") {
    auto& button = Engine::Ui::CreateButton(stage, "ContinueButton", label, {640, -400}, {460, 150}, ContinueColor, 64);
    if (auto* caption = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true))
        caption->color = Color::Rgb(0x1F2A44);
    AddClickSound(button, std::move(tap));
    return button;
}

Engine::Text& Caption(SceneObject& parent, const std::string& name, const std::string& text, Engine::Vector2 at,
                      float size = 72.0f) {
    auto& caption = Engine::Ui::CreateText(parent, name, text, at, {1500, 140}, size);
    caption.color = TextColor;
    return caption;
}

// A friendly stand-in for the koala until its skeleton is drawn.
void BuildKoala(SceneObject& canvas) {
    auto& koala = Engine::Ui::CreateImage(canvas, "Koala", {-650, -170}, {416, 520});
    koala.sprite = Engine::UiSprite{{}, Art::MakeTexture(Art::KoalaSitting(256)), Color::White()};
    koala.raycastTarget = false;
}

// Leaves the level for the level list with the back key. A task under way is abandoned
// first through the panel's own back button, and the list is loaded once the task stage
// has had time to close the panel and report the interrupted action; every answer given
// so far is already stored.
class LeaveLevelOnBackKey : public Engine::Component {
  public:
    Engine::Ref<Engine::Button> taskPanelBackButton;
    Engine::Ref<Multiplication::App::TaskPanel::TaskPanel> taskPanel;
    // At most this long for the abandoned task stage to end.
    double stageEndSeconds = 3.0;

  protected:
    void Start() override {
        Engine::Input::BackPressed()
            .Subscribe([this](const Engine::Unit&) {
                if (!leaving) Leave().Forget();
            })
            .AddTo(GetSceneObject());
    }

  private:
    Engine::Task<void> Leave() {
        leaving = true;
        Engine::Log::Information("[Level]: the back key leaves the level");
        if (auto* back = taskPanelBackButton.Get(); back && back->GetSceneObject().ActiveInHierarchy()) {
            // Between two tasks nothing can be abandoned yet: wait (briefly) for the next ask.
            for (int frame = 0; frame < 60 && !IsAnswerPending(); ++frame) {
                auto next = Engine::NextFrame();
                co_await next;
            }
            if (auto* still = taskPanelBackButton.Get()) still->Press();
            // The stage ends the abandoned action (closing the panel, reporting it) and then
            // asks again: once an answer is pending again, nothing of that action is left to
            // finish.
            for (double waited = 0; waited < stageEndSeconds && !IsAnswerPending();
                 waited += Engine::Time::UnscaledDeltaTime()) {
                auto next = Engine::NextFrame();
                co_await next;
            }
        }
        auto load = GameAssets::Get().sceneLoader->LoadScene(LevelListSceneName);
        co_await load;
    }
    [[nodiscard]] bool IsAnswerPending() const {
        auto* panel = taskPanel.Get();
        return panel && panel->Current() && panel->Current()->IsAnswerPending();
    }
    bool leaving = false;
};

struct LevelBuilder {
    explicit LevelBuilder(const LevelScenePlan& levelPlan) : plan(levelPlan) {}
    const LevelScenePlan& plan;
    GameAssets assets = GameAssets::Get();
    SceneObject* canvas = nullptr;
    Multiplication::App::TaskPanel::TaskPanelObjects panel;
    const std::shared_ptr<Engine::AudioClip> tapSound = Infrastructure::Audio::RenderedAudio::Sound("ui_tap");
    const std::shared_ptr<Engine::AudioClip> coinSound = Infrastructure::Audio::RenderedAudio::Sound("coin");

    void BuildIntro(SceneObject& stages) {
        auto& intro = LevelStageSetup::AddStage<CinematicStage>(stages, "Intro");
        auto& object = intro.GetSceneObject();
        Caption(object, "Title", "Level " + plan.level.ToString(), {0, 360}, 96);
        Caption(object, "Story", "The koala sets off to " + std::string(PlaceOf(plan.level.SectionId()).name) + ".",
                {0, 240}, 60);
        auto& proceed = ContinueButton(object, tapSound);
        intro.timelines.push_back(&ShowButtonTimeline(object, "IntroTimeline", 1.5, proceed));
        intro.proceedButton = &proceed;
    }

    void BuildTutorial(SceneObject& stages, int row) {
        auto& tutorial = LevelStageSetup::AddStage<TutorialStage>(stages, "Tutorial");
        auto& object = tutorial.GetSceneObject();
        Caption(object, "Title", "The table of " + std::to_string(row), {0, 380}, 90);
        for (int i = 1; i <= 3; ++i)
            Caption(object, "Example" + std::to_string(i),
                    std::to_string(row) + " \u00D7 " + std::to_string(i) + " = " + std::to_string(row * i),
                    {0, 260.0f - 110.0f * i}, 80);
        tutorial.tutorialTimeline = &TimedTimeline(object, "TutorialTimeline", 2.0);
        auto& proceed = ContinueButton(object, tapSound, "Let's go");
        tutorial.proceedButtonTimeline = &ShowButtonTimeline(object, "ProceedButtonTimeline", 0.5, proceed);
        tutorial.proceedButton = &proceed;
        tutorial.currentSectionIndex = assets.currentSectionIndex;
        tutorial.currentLevelIndex = assets.currentLevelIndex;
        tutorial.supportedGameModes = {GameMode::x10, GameMode::x12};

        auto& statistics = LevelStageSetup::AddStage<UpdateStatisticsStage>(stages, "UpdateStatistics");
        statistics.multiplier = row;
        statistics.maxMultiplier = Multiplication::App::Player::GameState::Mode().Value() == GameMode::x10 ? 10 : 12;
        statistics.currentSectionIndex = assets.currentSectionIndex;
        statistics.currentLevelIndex = assets.currentLevelIndex;
        statistics.supportedGameModes = {GameMode::x10, GameMode::x12};
    }

    void BuildAction(SceneObject& actions, int position) {
        auto& sub = LevelStageSetup::AddStage<SubLevel>(actions, "Action" + std::to_string(position));
        auto& object = sub.GetSceneObject();
        sub.stages = &object.AddComponent<LevelStages>();

        auto& show = LevelStageSetup::AddStage<SetObjectActiveStage>(object, "ShowTaskPanel");
        show.target = panel.root;
        show.active = true;

        auto& tasks = LevelStageSetup::AddStage<ResolveTasksStage>(object, "ResolveTasksStage");
        tasks.taskPanel = Engine::Ref<Engine::Component>(panel.panel);
        tasks.progressBar = Engine::Ref<Engine::Component>(static_cast<Engine::Component*>(panel.progressBar));
        tasks.playersHealths = assets.playersHealths;
        tasks.progress = assets.taskProgress;
        tasks.proceedToNextActionOnFailVariable = assets.proceedToNextActionOnFail;
        tasks.currentSectionIndex = assets.currentSectionIndex;
        tasks.currentLevelIndex = assets.currentLevelIndex;
        tasks.currentActionIndex = assets.currentActionIndex;
        tasks.showTaskPanelTimeline = panel.showPanelTimeline;
        tasks.hideTaskPanelTimeline = panel.hidePanelTimeline;

        auto& hide = LevelStageSetup::AddStage<SetObjectActiveStage>(object, "HideTaskPanel");
        hide.target = panel.root;
        hide.active = false;

        auto& candyStage = LevelStageSetup::AddStage<CandyStage>(object, "Candy");
        auto& candyButton = Engine::Ui::CreateButton(candyStage.GetSceneObject(), "CandyButton", "", {300, -120},
                                                     {360, 240}, Color::Rgb(0xF58BB5));
        auto& label = Engine::Ui::CreateText(candyButton.GetSceneObject(), "Amount", "", {-75, 0}, {220, 200}, 90);
        label.color = Color::White();
        label.alignment = Engine::TextAlignment::Right;
        auto& coin = Engine::Ui::CreateImage(candyButton.GetSceneObject(), "Coin", {110, 0}, {110, 110});
        coin.sprite = Engine::UiSprite{{}, Art::MakeTexture(Art::Coin(128)), Color::White()};
        coin.raycastTarget = false;
        auto& candy = candyButton.GetSceneObject().AddComponent<Multiplication::Scenes::Map::Candy>();
        candy.player = assets.player;
        candy.amountLabel = &label;
        candy.coinsAmountProvider = assets.candyCoins;
        AddClickSound(candyButton, coinSound);
        candyButton.GetSceneObject().SetActive(false);
        candyStage.candy = &candyButton.GetSceneObject();
        candyStage.collectButton = &candyButton;
    }

    void BuildActions(SceneObject& stages) {
        auto& stage = LevelStageSetup::AddStage<ActionsStage>(stages, "Actions");
        auto& object = stage.GetSceneObject();
        auto& container = object.AddComponent<Actions>();
        container.selectedActionIndex = assets.currentActionIndex;
        stage.actions = &container;
        stage.currentActionIndex = assets.currentActionIndex;
        // Position 0 holds no tasks: the task stage at position p asks for action p - 1.
        LevelStageSetup::AddStage<EmptyLevelStage>(object, "Start");
        for (std::size_t i = 0; i < plan.actions.size(); ++i)
            BuildAction(object, static_cast<int>(i) + 1);
    }

    void BuildPhoto(SceneObject& stages) {
        auto& photo = LevelStageSetup::AddStage<PhotoStage>(stages, "Photo");
        auto& object = photo.GetSceneObject();
        Caption(object, "Title",
                "A photo with a friend from " + std::string(PlaceOf(plan.level.SectionId()).name) + "!", {0, 400}, 64);
        auto& frame = Engine::Ui::CreateImage(object, "PhotoFrame", {200, 40}, {760, 560}, Color::White());
        auto& picture =
            Engine::Ui::CreateImage(frame.GetSceneObject(), "PhotoImage", {0, 0}, {700, 500}, Color::White());
        photo.photoImage = &picture;
        const Place& place = PlaceOf(plan.level.SectionId());
        photo.photo = Engine::UiSprite{"", Art::MakeTexture(Art::Snapshot(700, 500, place.sky, place.ground)), Color::White()};
        photo.proceedButton = &ContinueButton(object, tapSound);
    }

    void BuildFinal(SceneObject& stages) {
        auto& reset = LevelStageSetup::AddStage<ResetApplicationOpeningTracker>(stages, "ResetOpenings");
        reset.currentSectionIndex = assets.currentSectionIndex;
        reset.currentLevelIndex = assets.currentLevelIndex;

        auto& final = LevelStageSetup::AddStage<FinalStage>(stages, "Final");
        final.GetSceneObject().AddComponent<Infrastructure::Audio::JingleOnStateEnter>().jingle = "win_jingle";
        final.sceneLoader = assets.stageSceneLoader;
        final.sceneToLoad = LevelListSceneName;
        final.lastRunningLevelCompletedSuccessfully = assets.lastRunningLevelCompletedSuccessfully;
        const auto next = plan.nextLevel.value_or(plan.level);
        final.nextSectionId = next.SectionId();
        final.nextLevelId = next.LevelId();
    }

    void Build(Engine::Scene& scene) {
        assets.currentSectionIndex->SetValue(plan.level.SectionId() - 1);
        assets.currentLevelIndex->SetValue(plan.level.LevelId() - 1);

        canvas = &Engine::Ui::CreateCanvas("LevelCanvas", &scene);
        const auto& place = PlaceOf(plan.level.SectionId());
        Engine::Ui::CreateImage(*canvas, "Sky", {0, 0}, {1920, 1080}, place.sky);
        Engine::Ui::CreateImage(*canvas, "Ground", {0, -400}, {1920, 280}, place.ground);
        BuildKoala(*canvas);
        Infrastructure::Audio::SceneMusic::Add(*canvas, "level_theme");

        auto& stages = Engine::Ui::CreateRect(*canvas, "Stages", {0, 0}, {1920, 1080});

        Multiplication::App::TaskPanel::TaskPanelFactoryOptions options;
        options.playersHealths = assets.playersHealths;
        options.progress = assets.taskProgress;
        options.useNewKeyboardVariable = assets.useNewKeyboard;
        options.lives = GameAssets::Lives;
        panel = Multiplication::App::TaskPanel::BuildTaskPanel(*canvas, options);
        panel.root->SetActive(false);

        BuildIntro(stages);
        if (plan.introducedRow) BuildTutorial(stages, *plan.introducedRow);
        BuildActions(stages);
        if (plan.endsSection) BuildPhoto(stages);
        BuildFinal(stages);
        stages.AddComponent<LevelStages>();
        stages.AddComponent<LevelStagesRunner>();

        auto& leave = canvas->AddComponent<LeaveLevelOnBackKey>();
        leave.taskPanelBackButton = panel.backButton;
        leave.taskPanel = panel.panel;
    }
};

} // namespace

void BuildLevelScene(Engine::Scene& scene, const LevelScenePlan& plan) {
    LevelBuilder builder(plan);
    builder.Build(scene);
}

void RegisterLevelScenes() {
    using Multiplication::App::Player::GameState;
    const auto mode = GameState::Mode().Value();
    for (const auto& level : LevelsOf(ConfigurationFor(mode))) {
        Engine::SceneManager::Register(LevelSceneName(level), [level](Engine::Scene& scene) {
            // The plan is read when the scene is built: the mode may have changed since.
            const auto current = GameState::Mode().Value();
            BuildLevelScene(scene, PlanLevel(ConfigurationFor(current), level, current != GameMode::Custom));
        });
    }
}

} // namespace Hollowpine::Game
