#include "Game/Scenes/LevelScene.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Timeline/ActivationTrack.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelSceneStages.h"
#include "Game/Scenes/PausePanel.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Scenery.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/JingleOnStateEnter.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Infrastructure/App/Variables/ResetGlobalIntegerVariable.h"
#include "Infrastructure/SceneObjectActivator.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Infrastructure/Timeline/Tweens/ScaleTransformTweenTrack.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"
#include "Multiplication/App/Help/EnableHelpForUIActionStage.h"
#include "Multiplication/App/Help/LevelActionHelpPointer.h"
#include "Multiplication/App/Levels/Actions.h"
#include "Multiplication/App/Levels/ActionsRunner.h"
#include "Multiplication/App/Levels/CinematicStage.h"
#include "Multiplication/App/Levels/EmptyLevelStage.h"
#include "Multiplication/App/Levels/FinalStage.h"
#include "Multiplication/App/Levels/GameCompletedStage.h"
#include "Multiplication/App/Levels/LevelStageSetup.h"
#include "Multiplication/App/Levels/LevelStages.h"
#include "Multiplication/App/Levels/LevelStagesRunner.h"
#include "Multiplication/App/Levels/PhotoStage.h"
#include "Multiplication/App/Levels/ResetApplicationOpeningTracker.h"
#include "Multiplication/App/Levels/ResolveTasksStage.h"
#include "Multiplication/App/Levels/SubLevel.h"
#include "Multiplication/App/Levels/TimelineStage.h"
#include "Multiplication/App/Levels/TutorialStage.h"
#include "Multiplication/App/Levels/UpdateStatisticsStage.h"
#include "Multiplication/App/Levels/WaitForUserInputStage.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/TaskPanel/PanelWidgets.h"
#include "Multiplication/App/TaskPanel/ProblemInputMethodComponent.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"
#include "Multiplication/App/TaskPanel/ProgressBar.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"
#include "Multiplication/App/TaskPanel/TaskPanelFactory.h"
#include "Multiplication/Scenes/Map/Candy.h"
#include "Multiplication/Scenes/Map/CoinsBar.h"
#include "Multiplication/UI/FlyingPictures.h"
#include "Multiplication/UI/Kit.h"
#include "Infrastructure/Audio/SpeakOnEnable.h"
#include "Infrastructure/Characters/LipSync/SkeletonMouth.h"
#include "Infrastructure/Characters/LipSync/SpokenLineAnimations.h"
#include "Multiplication/App/Inventory/GumBallInventoryItem.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Multiplication/App/TaskPanel/ReadAloud.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"
#include "Multiplication/UI/SparkleBurst.h"

#include <algorithm>
#include <string>

namespace Hollowpine::Game {
namespace {

using namespace Multiplication::App::Levels;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Multiplication::GameMode;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;
namespace Pictures = Multiplication::UI::Pictures;

// Where the koala stands in every stage of a level, and how tall it is.
constexpr Vector2 KoalaAt{-770, -250};
constexpr float KoalaHeight = 440.0f;
// The button that goes on, at the bottom between the koala and the friend.
constexpr Vector2 ContinueAt{0, -420};
constexpr Vector2 ContinueSize{460, 150};
// The coin counter of the candy stage, where the candy's coins fly.
constexpr Vector2 CoinCounterAt{760, 455};
// The friend's gum-ball machine, right of the middle; its chute is near its foot, and the
// gum ball rolls from there towards the koala and opens on the prize.
constexpr Vector2 GumBallAt{330, -170};
constexpr Vector2 GumBallSize{420, 560};
constexpr Vector2 GumBallChute{GumBallAt.x, GumBallAt.y - 233};
constexpr Vector2 PrizeAt{-180, -240};
// How long the child reads why an action starts again after its last heart, at least;
// where the koala says it, as long as the line lasts and a breath after it, so that the
// message does not go (and take the voice with it) before the line's end.
constexpr double OutOfLivesReadingSeconds = 3.0;
constexpr double OutOfLivesBreathSeconds = 0.5;

const Palette& Colours() { return Palette::Game(); }
// A sentence of the level's screens in a locale, its placeholders filled.
ScreenTexts::Composer Sentence(std::string key, std::vector<std::string> arguments = {}) {
    // The entry and its arguments are captured by value, so the composer can be kept and called
    // again for another locale. The arguments are plain strings fixed now; a text that must itself
    // be translated cannot go through here, as the intro's story line shows.
    return [entry = ScreenTexts::Entry("Level", std::move(key)), arguments = std::move(arguments)](
               const Engine::Locale& locale) { return entry.GetLocalizedStringIn(locale, arguments); };
}
// The place's own name in a locale.
Engine::LocalizedString PlaceName(const Place& place) { return ScreenTexts::Entry("Places", place.id); }

// A timeline without tracks, used purely as a delay: its fixed duration is what gives it a length.
// The player sits on its own child of `holder`, so the returned reference lives as long as that
// child.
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
    // The clip covers the last millisecond: for 1.5 seconds it starts at 1.499. A timeline shorter
    // than a millisecond gets a clip as long as itself, so the start never falls below zero.
    const double shown = std::min(0.001, seconds);
    track.AddActiveClip(seconds - shown, shown);
    auto& player = holder.CreateChild(name).AddComponent<Engine::TimelinePlayer>(asset);
    // The binding finds its track by name, so this string must stay the same as the one given to
    // AddTrack.
    player.SetBinding("ShowButton", &button.GetSceneObject());
    // Hidden while the scene is built, so that the button is not seen before the timeline first
    // runs.
    button.GetSceneObject().SetActive(false);
    return player;
}

// A timeline of `seconds` during which the (hidden) object is shown; hidden again after.
Engine::TimelinePlayer& ShownForTimeline(SceneObject& holder, const std::string& name, double seconds,
                                         SceneObject& shown) {
    auto asset = std::make_shared<Engine::TimelineAsset>(name);
    asset->SetFixedDuration(seconds);
    auto& track = asset->AddTrack<Engine::ActivationTrack>("Shown");
    track.postPlaybackState = Engine::ActivationPostPlayback::Inactive;
    track.AddActiveClip(0, seconds);
    auto& player = holder.CreateChild(name).AddComponent<Engine::TimelinePlayer>(asset);
    player.SetBinding("Shown", &shown);
    shown.SetActive(false);
    return player;
}

// Plays the clip on every click of the button (silent without one), through the
// interface's mixer group.
void AddClickSound(Engine::Button& button, std::shared_ptr<Engine::AudioClip> clip, bool effect = false) {
    auto& source = button.GetSceneObject().AddComponent<Engine::AudioSource>();
    // The candy passes `effect` as true, so its coin sound follows the sound effects; the tap
    // sounds keep the default and follow the interface.
    if (effect)
        Infrastructure::Audio::GameAudio::RouteToSoundEffects(source);
    else
        Infrastructure::Audio::GameAudio::RouteToInterface(source);
    auto& sound = button.GetSceneObject().AddComponent<Multiplication::App::TaskPanel::ClickSound>();
    sound.audioSource = &source;
    sound.clip = std::move(clip);
}

// The button is made with a blank label, which the localized entry then supplies, and at the
// shared place; a caller that needs it elsewhere moves its rect afterwards. It is visible on
// return: hiding it until its moment is the work of ShowButtonTimeline, which the photo does not
// use.
Engine::Button& ContinueButton(SceneObject& stage, std::shared_ptr<Engine::AudioClip> tap,
                               const std::string& labelKey = "Continue") {
    auto& button = Multiplication::UI::CreateKitButton(stage, "ContinueButton", " ", ContinueAt, ContinueSize,
                                                       KitButton::Go, Colours().TypeSize("button") + 8);
    ScreenTexts::ShowOn(button, ScreenTexts::Entry("Level", labelKey));
    AddClickSound(button, std::move(tap));
    return button;
}

// A paper panel with a title and, when given, a line below it.
SceneObject& StoryPanel(SceneObject& parent, ScreenTexts::Composer title, ScreenTexts::Composer line, Vector2 at,
                        Vector2 size) {
    auto& panel = Multiplication::UI::CreatePanel(parent, "Panel", at, size).GetSceneObject();
    // With a second line the title moves up by 16% of the height and the line goes 20% below the
    // middle: in a panel 300 high they sit at 48 and -60. Without one the title stays near the
    // middle, at 4.
    const float titleY = line ? size.y * 0.16f : 4.0f;
    ScreenTexts::Show(Multiplication::UI::CreateLabel(panel, "Title", "", {0, titleY}, {size.x - 120, 120},
                                                      Colours().TypeSize("title") + 16, Colours()["ink"],
                                                      Engine::FontWeight::Bold),
                      std::move(title));
    if (line)
        ScreenTexts::Show(Multiplication::UI::CreateLabel(panel, "Story", "", {0, -size.y * 0.2f}, {size.x - 120, 90},
                                                          Colours().TypeSize("heading"), Colours()["ink"]),
                          std::move(line));
    return panel;
}

// Leaves the level for the map with the back key or the task panel's back button. What
// the task panel is doing is abandoned first (the answer awaited, or the explanation on
// screen, which closes at once); the map is loaded once the task stage has had time to
// close the panel and report the interrupted action. Every answer given so far is already
// stored.
class LeaveLevelOnBackKey : public Engine::Component {
  public:
    Engine::Ref<Multiplication::App::TaskPanel::TaskPanel> taskPanel;
    // At most this long for the task panel to have something to abandon (between two
    // tasks there is nothing for a few frames; while the stage shows the out-of-lives
    // line there is nothing at all, and the level is left at once).
    double nextAskSeconds = 0.5;
    // At most this long for the abandoned task stage to end.
    double stageEndSeconds = 3.0;

    void Request() {
        if (!leaving) Leave().Forget();
    }

  protected:
    void Start() override {
        Engine::Input::BackPressed().Subscribe([this](const Engine::Unit&) { Request(); }).AddTo(GetSceneObject());
        if (auto* panel = taskPanel.Get()) {
            Engine::Ref<LeaveLevelOnBackKey> self(this);
            panel->backButtonLeaves = [self] {
                if (auto* leave = self.Get()) leave->Request();
            };
        }
    }

  private:
    Engine::Task<void> Leave() {
        leaving = true;
        Engine::Log::Information("[Level]: the back key leaves the level");
        if (auto* panel = taskPanel.Get(); panel && panel->GetSceneObject().ActiveInHierarchy()) {
            // Between two tasks nothing can be abandoned yet: wait (briefly) for the next ask.
            bool abandoned = false;
            for (double waited = 0; waited < nextAskSeconds; waited += Engine::Time::UnscaledDeltaTime()) {
                auto* still = taskPanel.Get();
                if (!still || (abandoned = still->Abandon())) break;
                auto next = Engine::NextFrame();
                co_await next;
            }
            // The stage ends the abandoned action (closing the panel, reporting it) and then
            // asks again: once an answer is pending again, nothing of that action is left to
            // finish.
            for (double waited = 0; abandoned && waited < stageEndSeconds && !IsAnswerPending();
                 waited += Engine::Time::UnscaledDeltaTime()) {
                auto next = Engine::NextFrame();
                co_await next;
            }
        }
        auto load = GameAssets::Get().sceneLoader->LoadScene(MapSceneName);
        co_await load;
    }
    [[nodiscard]] bool IsAnswerPending() const {
        auto* panel = taskPanel.Get();
        return panel && panel->Current() && panel->Current()->IsAnswerPending();
    }
    bool leaving = false;
};

// A graphic takes taps only while this component's stage runs: before the stage listens
// for them, a tap on it would be lost.
class TappableWhileStageRuns : public Engine::Component {
  public:
    Engine::Ref<Engine::Graphic> target;
    Engine::Ref<Engine::Component> collider;

  protected:
    void OnEnable() override { SetTappable(true); }
    void OnDisable() override { SetTappable(false); }

  private:
    void SetTappable(bool tappable) {
        if (auto* graphic = target.Get()) graphic->raycastTarget = tappable;
        if (auto* body = collider.Get()) body->SetEnabled(tappable);
    }
};

struct LevelBuilder {
    explicit LevelBuilder(const LevelScenePlan& levelPlan)
        : plan(levelPlan), place(Places::ForSection(levelPlan.level.SectionId())) {}
    const LevelScenePlan& plan;
    const Place& place;
    GameAssets assets = GameAssets::Get();
    SceneObject* canvas = nullptr;
    Characters::Character koala;
    Characters::Character friendCharacter;
    Multiplication::App::TaskPanel::TaskPanelObjects panel;
    const std::shared_ptr<Engine::AudioClip> tapSound = Infrastructure::Audio::RenderedAudio::Sound("ui_tap");
    const std::shared_ptr<Engine::AudioClip> coinSound = Infrastructure::Audio::RenderedAudio::Sound("coin");
    // The koala's mouth, moved by the lines it says.
    std::weak_ptr<Infrastructure::Characters::LipSync::IMouth> mouth;

    void Say(SceneObject& shown, const std::string& line) { Infrastructure::Audio::SpeakOnEnable::Add(shown, line, mouth); }

    void BuildIntro(SceneObject& stages) {
        auto& intro = LevelStageSetup::AddStage<CinematicStage>(stages, "Intro");
        auto& object = intro.GetSceneObject();
        StoryPanel(object, Sentence("Title", {plan.level.ToString()}),
                   [name = PlaceName(place)](const Engine::Locale& locale) {
                       return ScreenTexts::Entry("Level", "Story")
                           .GetLocalizedStringIn(locale, {name.GetLocalizedStringIn(locale)});
                   },
                   {0, 330}, {1400, 300});
        Say(object, "Level.Story." + place.id);
        auto& proceed = ContinueButton(object, tapSound);
        // The koala walks in and waves to the friend before the story goes on.
        intro.timelines.push_back(
            &Characters::WalkInTimeline(object, koala, {KoalaAt.x - 420, KoalaAt.y}, KoalaAt, friendCharacter));
        intro.timelines.push_back(&ShowButtonTimeline(object, "IntroTimeline", 1.5, proceed));
        intro.proceedButton = &proceed;
    }

    void BuildTutorial(SceneObject& stages, int row) {
        auto& tutorial = LevelStageSetup::AddStage<TutorialStage>(stages, "Tutorial");
        auto& object = tutorial.GetSceneObject();
        auto& panel = StoryPanel(object, Sentence("TableTitle", {std::to_string(row)}), {}, {60, 40}, {1100, 720});
        Say(object, "Level.TableTitle." + std::to_string(row));
        if (auto* title = panel.Find("Title"))
            title->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 250});
        // The examples read like the task lines that follow them, in their digits and direction.
        for (int i = 1; i <= 3; ++i) {
            auto& example = Multiplication::UI::CreateLabel(panel, "Example" + std::to_string(i), "",
                                                            {0, 240.0f - 140.0f * i}, {900, 140},
                                                            Colours().TypeSize("display"), Colours()["ink"],
                                                            Engine::FontWeight::Bold);
            const Multiplication::App::Problems::MultiplicationProblem problem(
                row, i, Multiplication::App::Problems::InputType::Input);
            Multiplication::App::TaskPanel::ProblemsDisplay::ShowFixedLine(example, problem,
                                                                           std::to_string(problem.CorrectAnswer()));
        }
        tutorial.tutorialTimeline = &TimedTimeline(object, "TutorialTimeline", 2.0);
        auto& proceed = ContinueButton(object, tapSound, "LetsGo");
        proceed.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({60, -440});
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

    // The coin counter of the candy stage: a paper pill with a coin and the purse.
    SceneObject& BuildCoinCounter(SceneObject& parent) {
        auto& pill = Multiplication::UI::CreatePanel(parent, "CoinCounter", CoinCounterAt, {300, 130}).GetSceneObject();
        auto& coin = Engine::Ui::CreateImage(pill, "Coin", {-80, 2}, {96, 96});
        coin.SetSprite(Pictures::FromSet("coins/coin.svg"));
        coin.preserveAspect = true;
        // Here and on the other decorative pictures, touches are not taken by the image and go on
        // to what lies behind it.
        coin.raycastTarget = false;
        auto& count =
            Multiplication::UI::CreateLabel(pill, "Coins", "0", {50, 0}, {150, 110}, Colours().TypeSize("display") - 32,
                                            Colours()["ink"], Engine::FontWeight::Bold);
        auto& bar = count.GetSceneObject().AddComponent<Multiplication::Scenes::Map::CoinsBar>();
        bar.player = assets.player;
        bar.label = &count;
        return pill;
    }

    void BuildCandy(SceneObject& action) {
        auto& candyStage = LevelStageSetup::AddStage<CandyStage>(action, "Candy");
        auto& object = candyStage.GetSceneObject();
        auto& counter = BuildCoinCounter(object);
        // The button is the candy's whole rectangle; the picture and the amount lie on it.
        auto& candyButton = Engine::Ui::CreateButton(object, "CandyButton", "", {0, -150}, {600, 300}, Color::Clear());
        candyButton.colors.pressedColor = Color::White();
        candyButton.colors.disabledColor = Color::White();
        auto& candyObject = candyButton.GetSceneObject();
        auto& look = Engine::Ui::CreateRect(candyObject, "Look", {0, 0}, {600, 300});
        auto& picture = Engine::Ui::CreateImage(look, "Picture", {0, 0}, {600, 300});
        picture.SetSprite(Pictures::Ours("candy.svg"));
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        auto& pill = Multiplication::UI::CreatePanel(look, "AmountPill", {0, 250}, {340, 150}).GetSceneObject();
        auto& label =
            Multiplication::UI::CreateLabel(pill, "Amount", "", {-50, 2}, {200, 120}, Colours().TypeSize("display"),
                                            Colours()["ink"], Engine::FontWeight::Bold);
        label.alignment = Engine::TextAlignment::Right;
        auto& coin = Engine::Ui::CreateImage(pill, "Coin", {100, 2}, {100, 100});
        coin.SetSprite(Pictures::FromSet("coins/coin.svg"));
        coin.preserveAspect = true;
        coin.raycastTarget = false;
        // A hand points at the candy: tap it.
        auto& hand = Engine::Ui::CreateImage(look, "Pointer", {390, -20}, {170, 170});
        hand.SetSprite(Pictures::FromSet("pointers/hand_left.svg"));
        hand.preserveAspect = true;
        hand.raycastTarget = false;
        auto& candy = candyObject.AddComponent<Multiplication::Scenes::Map::Candy>();
        candy.player = assets.player;
        candy.amountLabel = &label;
        candy.coinsAmountProvider = assets.candyCoins;
        AddClickSound(candyButton, coinSound, true);
        // The look hides as the candy opens; a candy shown again is whole again.
        candyObject.AddComponent<Infrastructure::SceneObjectActivator>().objectToActivate = &look;
        candyObject.SetActive(false);
        candyStage.candy = &candyObject;
        candyStage.collectButton = &candyButton;
        candyStage.candyLook = &look;
        candyStage.coinCounter = &counter;
        candyStage.coinFlight = &Multiplication::UI::FlyingPictures::Build(object, "FlyingCoins",
                                                                           Pictures::FromSet("coins/coin.svg"), 5, 96);
        auto& sparkles = Multiplication::UI::SparkleBurst::Build(object, "Sparkles", 8, 60);
        sparkles.radius = 140.0f;
        sparkles.GetSceneObject().SetActive(false);
        candyStage.sparkles = &sparkles;
    }

    void BuildAction(SceneObject& actions, int position) {
        auto& sub = LevelStageSetup::AddStage<SubLevel>(actions, "Action" + std::to_string(position));
        auto& object = sub.GetSceneObject();
        sub.stages = &object.AddComponent<LevelStages>();
        sub.stageType = assets.actionState;
        sub.stageTypeState = assets.applicationState;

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
        // With the last heart gone the child is told why the action's tasks start again.
        auto& outOfLives = StoryPanel(tasks.GetSceneObject(), Sentence("OutOfLives"), {}, {180, 120}, {1300, 220});
        Say(outOfLives, "Level.OutOfLives");
        const double spoken = Infrastructure::Characters::LipSync::SpokenLineAnimations::Seconds(
            Engine::LocalizationSettings::SelectedLocale().Code(), "Level.OutOfLives");
        const double shown = std::max(OutOfLivesReadingSeconds, spoken > 0 ? spoken + OutOfLivesBreathSeconds : 0.0);
        tasks.onOutOfAttemptsTimeline =
            &ShownForTimeline(tasks.GetSceneObject(), "OutOfLivesTimeline", shown, outOfLives);

        auto& hide = LevelStageSetup::AddStage<SetObjectActiveStage>(object, "HideTaskPanel");
        hide.target = panel.root;
        hide.active = false;

        BuildCandy(object);
    }

    void BuildActions(SceneObject& stages) {
        auto& stage = LevelStageSetup::AddStage<ActionsStage>(stages, "Actions");
        auto& object = stage.GetSceneObject();
        auto& container = object.AddComponent<Actions>();
        container.selectedActionIndex = assets.currentActionIndex;
        stage.actions = &container;
        if (plan.offerActionSelection) BuildActionSelection(stage, container);
        // Position 0 holds no tasks: the task stage at position p asks for action p - 1.
        LevelStageSetup::AddStage<EmptyLevelStage>(object, "Start");
        for (std::size_t i = 0; i < plan.actions.size(); ++i)
            BuildAction(object, static_cast<int>(i) + 1);
    }

    void BuildPhoto(SceneObject& stages) {
        auto& photo = LevelStageSetup::AddStage<PhotoStage>(stages, "Photo");
        auto& object = photo.GetSceneObject();
        auto& banner = Multiplication::UI::CreatePanel(object, "Banner", {0, 440}, {1500, 150}).GetSceneObject();
        ScreenTexts::Show(Multiplication::UI::CreateLabel(banner, "Title", "", {0, 4}, {1400, 110},
                                                          Colours().TypeSize("heading") + 8, Colours()["ink"],
                                                          Engine::FontWeight::Bold),
                          ScreenTexts::Entry("Level", "PhotoTitle"));
        // The frame's window (700 x 500 at 60, 74 of its 840 x 720) shows the photo: the
        // place with the koala and the friend, cut to the window.
        auto& holder = Engine::Ui::CreateRect(object, "PhotoFrame", {0, -5}, {840, 720});
        auto& window = Engine::Ui::CreateRect(holder, "Window", {-10, 36}, {700, 500});
        window.AddComponent<Engine::RectMask2D>();
        auto& picture = Engine::Ui::CreateImage(window, "PhotoImage", {0, 0}, {889, 500});
        picture.raycastTarget = false;
        photo.photoImage = &picture;
        photo.photo = Engine::UiSprite{Pictures::Ours(place.landscape), nullptr, Color::White()};
        const auto pictured = Characters::BuildKoala(picture.GetSceneObject(), "Koala", {-140, -60}, 300);
        pictured.Play("happy");
        Infrastructure::Audio::SpeakOnEnable::Add(object, "Level.PhotoTitle",
                                                  Infrastructure::Characters::LipSync::SkeletonMouth::Of(pictured.skeleton));
        Characters::BuildStandingFriend(picture.GetSceneObject(), "Friend", place.friendPicture, {150, -220}, 210,
                                        place.friendFlip)
            .Play("happy");
        auto& frame = Engine::Ui::CreateImage(holder, "Frame", {0, 0}, {840, 720});
        frame.SetSprite(Pictures::Ours("photo_frame.svg"));
        frame.raycastTarget = false;
        ScreenTexts::Show(Multiplication::UI::CreateLabel(holder, "Caption", "", {0, -272}, {720, 80},
                                                          Colours().TypeSize("body"), Colours()["ink"]),
                          PlaceName(place));
        auto& proceed = ContinueButton(object, tapSound);
        proceed.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -458});
        photo.proceedButton = &proceed;
    }

    // At the end of a section the friend thanks the koala with a turn of its gum-ball
    // machine: the prize is a hidden item of the wardrobe, worn at once.
    void BuildGumBall(SceneObject& stages) {
        const auto inventory = Multiplication::App::Inventory::InventoryAsset::Game();
        const auto prizeItem = inventory->PrizeOfSection(plan.level.SectionId());
        if (!prizeItem) return;
        auto& stage = LevelStageSetup::AddStage<GumBallStage>(stages, "GumBall");
        auto& object = stage.GetSceneObject();
        StoryPanel(object, Sentence("GumBall"), {}, {180, 330}, {1300, 200});
        Say(object, "Level.GumBall");
        auto& machine = Engine::Ui::CreateButton(object, "Machine", "", GumBallAt, GumBallSize, Color::Clear());
        machine.colors.pressedColor = Color::White();
        machine.colors.disabledColor = Color::White();
        auto& look = Engine::Ui::CreateImage(machine.GetSceneObject(), "Picture", {0, 0}, GumBallSize);
        look.SetSprite(Pictures::Ours("gumball_machine.svg"));
        look.preserveAspect = true;
        look.raycastTarget = false;
        AddClickSound(machine, tapSound);
        // The hand points at the handle from the koala's side, clear of the friend.
        auto& hand = Engine::Ui::CreateImage(object, "Pointer", {GumBallAt.x - 260, GumBallAt.y - 130}, {170, 170});
        hand.SetSprite(Pictures::FromSet("pointers/hand_right.svg"));
        hand.preserveAspect = true;
        hand.raycastTarget = false;
        auto& ball = Engine::Ui::CreateImage(object, "Ball", GumBallChute, {110, 110});
        ball.SetSprite(Pictures::Ours("gum_ball.svg"));
        ball.raycastTarget = false;
        ball.GetSceneObject().SetActive(false);

        auto& prize = Engine::Ui::CreateRect(object, "Prize", PrizeAt, {300, 300});
        auto& sparkles = Multiplication::UI::SparkleBurst::Build(prize, "Sparkles", 10, 70);
        sparkles.radius = 200.0f;
        sparkles.playOnEnable = true;
        auto& picture = Engine::Ui::CreateImage(prize, "Picture", {0, 0}, {260, 260});
        picture.SetSprite(inventory->PictureOf(*prizeItem));
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        auto& handOut = prize.AddComponent<Multiplication::App::Inventory::GumBallInventoryItem>();
        handOut.player = assets.player;
        handOut.inventoryItem = prizeItem;
        handOut.inventory = inventory;
        prize.SetActive(false);

        stage.player = assets.player;
        stage.prizeItem = prizeItem;
        stage.turnButton = &machine;
        stage.hand = &hand.GetSceneObject();
        stage.ball = &ball.GetSceneObject();
        stage.ballStop = {PrizeAt.x, GumBallChute.y, 0};
        stage.prize = &prize;
        stage.koala = koala.skeleton;
    }

    // A short celebration before the level closes, with the win jingle and a wide smile.
    void BuildWellDone(SceneObject& stages, const Characters::Character& koala) {
        auto& stage = LevelStageSetup::AddStage<TimelineStage>(stages, "WellDone");
        auto& object = stage.GetSceneObject();
        object.AddComponent<Infrastructure::Audio::JingleOnStateEnter>().jingle = "win_jingle";
        Characters::PlayOnStateEnter(object, koala, "jump");
        Say(object, "Level.WellDone");
        auto& panel = StoryPanel(object, Sentence("WellDone"), Sentence("Finished", {plan.level.ToString()}), {0, 300},
                                 {1100, 300});
        auto& trophy = Engine::Ui::CreateImage(object, "Trophy", {0, -150}, {300, 300});
        trophy.SetSprite(Pictures::FromSet("rewards/trophy.svg"));
        trophy.preserveAspect = true;
        trophy.raycastTarget = false;
        auto& sparkles = Multiplication::UI::SparkleBurst::Build(object, "Sparkles", 10, 80);
        sparkles.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -150});
        sparkles.radius = 260.0f;
        sparkles.durationSeconds = 1.2f;
        sparkles.playOnEnable = true;
        (void)panel;
        stage.timeline = &TimedTimeline(object, "WellDoneTimeline", 1.8);
    }

    // From the second photo on, the album has pages to turn: the map points at it, and it
    // opens once on its second page.
    void BuildAlbumHint(SceneObject& stages) {
        auto& enable =
            LevelStageSetup::AddStage<Multiplication::App::Help::EnableHelpForUIActionStage>(stages, "EnableAlbumHelp");
        enable.state = ShellAssets::Get().photoAlbumHelp;
    }

    // After the last level of the game: the game knows it has been played to its end.
    void BuildGameCompleted(SceneObject& stages) {
        auto& completed = LevelStageSetup::AddStage<GameCompletedStage>(stages, "GameCompleted");
        completed.gameCompletedVariable = ShellAssets::Get().gameCompleted;
    }

    // The first level waits for a touch of the koala; a child who does not find it gets
    // a pointing hand after a moment, until the first touch.
    void BuildTouchKoala(SceneObject& stages, SceneObject& koala) {
        const auto help = ShellAssets::Get().touchKoalaHelp;
        auto& enable =
            LevelStageSetup::AddStage<Multiplication::App::Help::EnableHelpForUIActionStage>(stages, "EnableTouchHelp");
        enable.state = help;

        // A touch anywhere on the koala counts.
        auto& area =
            Engine::Ui::CreateImage(koala, "TouchArea", {0, 0}, {KoalaHeight * 0.8f, KoalaHeight}, Color::Clear());
        area.raycastTarget = false;
        auto& collider = koala.AddComponent<Engine::BoxCollider2D>();
        collider.SetEnabled(false);

        auto& stage = LevelStageSetup::AddStage<WaitForUserInputStage>(stages, "TouchKoala");
        auto& object = stage.GetSceneObject();
        stage.touchableSceneObjects.push_back(&collider);
        auto& tappable = object.AddComponent<TappableWhileStageRuns>();
        tappable.target = &area;
        tappable.collider = &collider;
        StoryPanel(object, Sentence("TouchKoala"), {}, {180, 330}, {1300, 200});
        Say(object, "Level.TouchKoala");

        auto& pointer = object.AddComponent<Multiplication::App::Help::LevelActionHelpPointer>();
        auto& visible = object.AddComponent<Infrastructure::Variables::LocalBoolVariable>();
        visible.runtimeInitialValue = true;
        auto& hand = Engine::Ui::CreateImage(object, "Hand", {KoalaAt.x + 330, KoalaAt.y + 40}, {200, 200});
        hand.SetSprite(Pictures::FromSet("pointers/hand_left.svg"));
        hand.preserveAspect = true;
        hand.raycastTarget = false;
        hand.GetSceneObject().SetActive(false);
        pointer.isVisible = &visible;
        pointer.touchableObject = &collider;
        pointer.state = help;
        pointer.handPointer = &hand.GetSceneObject();
        // The hand taps the air in front of the koala while it is shown.
        auto idle = std::make_shared<Engine::TimelineAsset>("HandIdle");
        idle->SetFixedDuration(1.0);
        auto& tap = idle->AddTrack<Timeline::Tweens::ScaleTransformTweenTrack>("HandTap");
        auto& press = tap.AddClip(0, 0.5).settings;
        press.to = {1.12f, 1.12f, 1.0f};
        auto& release = tap.AddClip(0.5, 0.5).settings;
        release.from = press.to;
        auto& idlePlayer = object.CreateChild("HandIdle").AddComponent<Engine::TimelinePlayer>(idle);
        idlePlayer.endMode = Engine::TimelineEndMode::Loop;
        idlePlayer.playOnAwake = true;
        idlePlayer.SetBinding("HandTap", &hand.GetSceneObject());
        idlePlayer.GetSceneObject().SetActive(false);
        pointer.idleTimeline = &idlePlayer;
    }

    // The choice of the action to start from, offered only by a development build.
    void BuildActionSelection(ActionsStage& stage, Actions& container) {
        auto& object = stage.GetSceneObject();
        auto& runner = object.AddComponent<ActionsRunner>();
        // The stage runs it, not its own first frame.
        runner.SetEnabled(false);
        runner.actions = &container;
        runner.actionSelectionUIEnabledVariable = ShellAssets::Get().actionSelectionEnabled;
        runner.currentActionIndex = assets.currentActionIndex;
        // Three buttons a row, each row centred; the panel as tall as its rows.
        const std::size_t count = plan.actions.size();
        // Rounds up: 7 actions give (7 + 2) / 3 = 3 rows and a panel 280 + 570 = 850 high. Without
        // actions there are no rows, and the loop below does not run.
        const std::size_t rows = (count + 2) / 3;
        const float height = 280.0f + 190.0f * static_cast<float>(rows);
        auto& panel =
            Multiplication::UI::CreatePanel(object, "ActionSelection", {0, 60}, {1300, height}).GetSceneObject();
        ScreenTexts::Show(Multiplication::UI::CreateLabel(panel, "Title", "", {0, height / 2 - 100}, {1100, 110},
                                                          Colours().TypeSize("title"), Colours()["ink"],
                                                          Engine::FontWeight::Bold),
                          Sentence("ChooseAction"));
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t row = i / 3;
            // The last row may be short: of 7 actions, row 2 holds min(3, 7 - 6) = 1. Inside the
            // loop this is at least 1, since `i` is below `count`.
            const std::size_t inRow = std::min<std::size_t>(3, count - row * 3);
            // Spreads a row evenly about the middle: three buttons at -400, 0 and 400, two at -200
            // and 200, a single one at 0.
            const float x = 400.0f * (static_cast<float>(i % 3) - static_cast<float>(inRow - 1) / 2.0f);
            // In the panel 850 high the rows lie at 165, -25 and -215, below the title at 325.
            const float y = height / 2 - 260.0f - 190.0f * static_cast<float>(row);
            auto& button =
                Multiplication::UI::CreateKitButton(panel, "Action" + std::to_string(i + 1), " ", {x, y}, {360, 150},
                                                    KitButton::Plain, Colours().TypeSize("body"));
            AddClickSound(button, tapSound);
            // Added in the order of the plan, so the index of a button in this list is the index
            // of its action there.
            runner.buttons.push_back(&button);
        }
        runner.actionSelectionPanel = &panel;
        stage.runner = &runner;
    }

    void BuildFinal(SceneObject& stages) {
        // Added before the final stage, since that one loads another scene and ends this one.
        auto& reset = LevelStageSetup::AddStage<ResetApplicationOpeningTracker>(stages, "ResetOpenings");
        reset.currentSectionIndex = assets.currentSectionIndex;
        reset.currentLevelIndex = assets.currentLevelIndex;

        auto& final = LevelStageSetup::AddStage<FinalStage>(stages, "Final");
        final.sceneLoader = assets.stageSceneLoader;
        final.sceneToLoad = MapSceneName;
        final.lastRunningLevelCompletedSuccessfully = assets.lastRunningLevelCompletedSuccessfully;
        // After the last level there is no next one, so the level itself stands in and the ids
        // passed on still name a real level.
        const auto next = plan.nextLevel.value_or(plan.level);
        final.nextSectionId = next.SectionId();
        final.nextLevelId = next.LevelId();
    }

    void Build(Engine::Scene& scene) {
        // A level changes the speed of game time; the next scene must start at normal speed
        // again, however this run began (a level opened straight from the command line too).
        PlaceGameRunningState();
        assets.currentSectionIndex->SetValue(plan.level.SectionId() - 1);
        assets.currentLevelIndex->SetValue(plan.level.LevelId() - 1);
        Multiplication::App::TaskPanel::ReadAloud::SetSection(plan.level.SectionId());

        canvas = &Engine::Ui::CreateCanvas("LevelCanvas", &scene);
        // A level starts with its first action, whatever the level before left in the index.
        auto& firstAction = canvas->AddComponent<Infrastructure::App::Variables::ResetGlobalIntegerVariable>();
        firstAction.source = assets.currentLevelIndex;
        firstAction.target = assets.currentActionIndex;
        // The friend is a skeleton of its own, where the place's picture of it stood.
        const auto scenery = BuildScenery(*canvas, place, false);
        friendCharacter = Characters::BuildStandingFriend(*scenery.root, "Friend", place.friendPicture, place.friendAt,
                                                          place.friendHeight, place.friendFlip);
        koala = Characters::BuildKoala(*canvas, "Koala", KoalaAt, KoalaHeight);
        mouth = Infrastructure::Characters::LipSync::SkeletonMouth::Of(koala.skeleton);
        Characters::ReactToAnswers(koala, assets.taskProgress, assets.playersHealths);
        Infrastructure::Audio::SceneMusic::Add(*canvas, "level_theme");

        auto& stages = Engine::Ui::CreateRect(*canvas, "Stages", {0, 0}, {1920, 1080});

        Multiplication::App::TaskPanel::TaskPanelFactoryOptions options;
        options.playersHealths = assets.playersHealths;
        options.progress = assets.taskProgress;
        options.useNewKeyboardVariable = assets.useNewKeyboard;
        options.lives = GameAssets::Lives;
        options.koalaAt = KoalaAt;
        options.koalaHeight = KoalaHeight;
        options.buildKoala = [](Engine::SceneObject& holder, float height) {
            Characters::BuildKoala(holder, "Figure", {0, 0}, height);
        };
        options.screenKoala = koala.root;
        panel = Multiplication::App::TaskPanel::BuildTaskPanel(*canvas, options);
        panel.root->SetActive(false);
        Characters::LookAt(koala, *panel.root);

        BuildIntro(stages);
        if (plan.level.SectionId() == 1 && plan.level.LevelId() == 1) BuildTouchKoala(stages, *koala.root);
        if (plan.introducedRow) BuildTutorial(stages, *plan.introducedRow);
        BuildActions(stages);
        if (plan.endsSection) BuildPhoto(stages);
        if (plan.endsSection && plan.level.SectionId() >= 2) BuildAlbumHint(stages);
        if (plan.endsSection) BuildGumBall(stages);
        BuildWellDone(stages, koala);
        if (!plan.nextLevel) BuildGameCompleted(stages);
        BuildFinal(stages);
        stages.AddComponent<LevelStages>();
        stages.AddComponent<LevelStagesRunner>();

        canvas->AddComponent<LeaveLevelOnBackKey>().taskPanel = panel.panel;
        AddPausePanel(scene);
    }
};

} // namespace

// The plan need only live for the length of this call: the builder ends here, and the texts made
// from the plan hold copies.
void BuildLevelScene(Engine::Scene& scene, const LevelScenePlan& plan) {
    LevelBuilder builder(plan);
    builder.Build(scene);
}

void RegisterLevelScenes() {
    using Multiplication::App::Player::GameState;
    // The levels of every mode: the mode can change during the run (in the parents'
    // section), and the map of the new mode must find the scenes of its levels.
    std::vector<LevelDescriptor> levels;
    for (const auto mode : {GameMode::x10, GameMode::x12, GameMode::Custom})
        for (const auto& level : LevelsOf(ConfigurationFor(mode)))
            if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    for (const auto& level : levels) {
        Engine::SceneManager::Register(LevelSceneName(level), [level](Engine::Scene& scene) {
            // The plan is read when the scene is built: the mode may have changed since.
            const auto current = GameState::Mode().Value();
            auto plan = PlanLevel(ConfigurationFor(current), level, current != GameMode::Custom);
            plan.offerActionSelection = Infrastructure::Settings::AppBuildSettings::IsDevelopmentMode();
            BuildLevelScene(scene, plan);
        });
    }
}

} // namespace Hollowpine::Game
