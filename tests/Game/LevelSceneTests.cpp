#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LevelScenePlan.h"
#include "Game/Scenes/LevelSceneStages.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Multiplication/App/Levels/FinalStage.h"
#include "Multiplication/App/Levels/GameCompletedStage.h"
#include "Multiplication/App/Levels/PointerDownTrigger.h"
#include "Multiplication/App/Levels/UpdateStatisticsStage.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/MultiplicationErrorModal.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"
#include "tests/Game/SceneTest.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine;
using Multiplication::App::Player::GameState;

class LevelSceneTest : public Tests::SceneTest {
  protected:
    // The scenes are registered by name here, so a test's own load and the jump at the end of a
    // level both find their builder. The level list is registered under the map's name as well,
    // which is why a finished level ends in LevelListCanvas.
    void SetUp() override {
        SceneTest::SetUp();
        Game::RegisterLoadingScene();
        Game::RegisterLevelListScene();
        Game::RegisterLevelScenes();
        // The map's place in the flow, taken here by the level list.
        Engine::SceneManager::Register(Game::MapSceneName, Game::BuildLevelListScene);
    }

    // Taps the koala the way a finger does: a pointer-down on it.
    static void TouchKoala() {
        auto* koala = Engine::SceneManager::ActiveScene().Find("LevelCanvas/Koala");
        // A fatal assertion leaves only this helper, not the test that called it. The test then
        // goes on and fails at its next wait.
        ASSERT_NE(koala, nullptr);
        Engine::PointerEventData event;
        auto* trigger = koala->GetComponent<Multiplication::App::Levels::PointerDownTrigger>();
        ASSERT_NE(trigger, nullptr) << "nobody listens to the koala";
        // The trigger is called directly with a default event, so no hit test or input frame takes
        // part in the touch.
        trigger->OnPointerDown(event);
    }
    // Waits up to 5.0 for the button that ends the intro and presses it after one more frame. The
    // object is looked up while still inactive, so the wait watches one pointer instead of
    // searching again in each frame.
    void PlayTheCutScene() {
        auto* continueObject = Engine::SceneManager::ActiveScene().Find("LevelCanvas/Stages/Intro/ContinueButton");
        ASSERT_NE(continueObject, nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return continueObject->ActiveInHierarchy(); }, 5.0));
        app.RunFrame();
        continueObject->GetComponent<Engine::Button>()->Press();
    }

    // Gives the names in child order, so a comparison also checks the sequence of the stages. A
    // missing path gives one telling entry instead of an empty list, which keeps it apart from an
    // object without children and makes the failure readable.
    static std::vector<std::string> ChildNames(const std::string& path) {
        std::vector<std::string> names;
        auto* object = Engine::SceneManager::ActiveScene().Find(path);
        if (!object) return {"<no " + path + ">"};
        for (const auto& child : object->Children())
            names.push_back(child->Name());
        return names;
    }

    // Null means either that the path does not exist or that the object lacks the component. A
    // test that expects null accepts both.
    template <class T> static T* StageOn(const std::string& path) {
        auto* object = Engine::SceneManager::ActiveScene().Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(LevelSceneTest, LevelThatIntroducesARowHasTheTutorialStatisticsAndOneTaskStagePerAction) {
    Load("Level1.4"); // introduces row 10; a choice action and a keypad action
    // The parentheses around the expected list are needed because the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(ChildNames("LevelCanvas/Stages"),
              (std::vector<std::string>{"Intro", "Tutorial", "UpdateStatistics", "Actions", "WellDone", "ResetOpenings",
                                        "Final"}));
    // Start is a child beside the actions, so a level with two actions has three entries here.
    EXPECT_EQ(ChildNames("LevelCanvas/Stages/Actions"), (std::vector<std::string>{"Start", "Action1", "Action2"}));
    EXPECT_EQ(ChildNames("LevelCanvas/Stages/Actions/Action2"),
              (std::vector<std::string>{"ShowTaskPanel", "ResolveTasksStage", "HideTaskPanel", "Candy"}));
    auto* statistics =
        StageOn<Multiplication::App::Levels::UpdateStatisticsStage>("LevelCanvas/Stages/UpdateStatistics");
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->multiplier, 10);
    auto* final = StageOn<Multiplication::App::Levels::FinalStage>("LevelCanvas/Stages/Final");
    ASSERT_NE(final, nullptr);
    // The next ids count from 1: after level 1.4 comes section 1, level 5.
    EXPECT_EQ(final->nextSectionId, 1);
    EXPECT_EQ(final->nextLevelId, 5);
    EXPECT_EQ(final->sceneToLoad, Game::MapSceneName);
    // The indices of the running level are set for the stages.
    const auto assets = Game::GameAssets::Get();
    // These indices count from 0, unlike the ids above: level 1.4 is stored as section index 0 and
    // level index 3.
    EXPECT_EQ(assets.currentSectionIndex->Value(), 0);
    EXPECT_EQ(assets.currentLevelIndex->Value(), 3);
    // The task panel, its lives and the koala are there; the panel waits hidden.
    auto* panel = Engine::SceneManager::ActiveScene().Find("LevelCanvas/TaskPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    // A missing Lives object would give a list of one entry, so the count of three also proves
    // that the path exists.
    EXPECT_EQ(ChildNames("LevelCanvas/TaskPanel/TopBar/Lives").size(), 3u);
    EXPECT_NE(Engine::SceneManager::ActiveScene().Find("LevelCanvas/Koala"), nullptr);
}

TEST_F(LevelSceneTest, LastLevelOfASectionEndsWithThePhotoAndNamesTheNextSection) {
    Load("Level1.7");
    const auto stages = ChildNames("LevelCanvas/Stages");
    // The first section's friend gives a prize from its gum-ball machine after the photo.
    EXPECT_EQ(stages,
              (std::vector<std::string>{"Intro", "Actions", "Photo", "GumBall", "WellDone", "ResetOpenings", "Final"}));
    auto* final = StageOn<Multiplication::App::Levels::FinalStage>("LevelCanvas/Stages/Final");
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->nextSectionId, 2);
    EXPECT_EQ(final->nextLevelId, 1);
}

// Only a section whose friend has a prize in the wardrobe's content ends with the gum-ball
// machine; the other sections' last levels go from the photo to the celebration.
TEST_F(LevelSceneTest, GumBallMachineStandsOnlyWhereTheSectionHasAPrize) {
    const auto inventory = Multiplication::App::Inventory::InventoryAsset::Game();
    ASSERT_NE(inventory->PrizeOfSection(2), nullptr);
    ASSERT_EQ(inventory->PrizeOfSection(3), nullptr);
    const auto levels = Game::LevelsOf(Game::ConfigurationFor(GameState::Mode().Value()));
    for (const int section : {2, 3}) {
        Game::LevelDescriptor last{section, 1};
        for (const auto& level : levels)
            if (level.SectionId() == section) last = level;
        SCOPED_TRACE(last.ToString());
        Load(Game::LevelSceneName(last));
        const auto stages = ChildNames("LevelCanvas/Stages");
        const auto photo = std::find(stages.begin(), stages.end(), "Photo");
        ASSERT_NE(photo, stages.end());
        EXPECT_EQ(std::find(stages.begin(), stages.end(), "GumBall") != stages.end(), section == 2);
    }
}

// A prize the child found before (a replay of the section's last level) is not given
// again: the stage ends at once and the machine's prize never shows.
TEST_F(LevelSceneTest, GumBallMachineGivesAFoundPrizeNoMore) {
    Load("Level1.7");
    auto* stage = StageOn<Game::GumBallStage>("LevelCanvas/Stages/GumBall");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->prizeItem, nullptr);
    Game::GameAssets::Get().player->MarkItemAsFound(*stage->prizeItem);
    auto run = stage->Run();
    app.RunFrame();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(stage->prize->ActiveSelf());
}

// From the second photo on the album has a page to turn to: the level earning it makes
// the album's hint due.
TEST_F(LevelSceneTest, TheSecondPhotoMakesTheAlbumHintDue) {
    Load("Level2.6");
    const auto stages = ChildNames("LevelCanvas/Stages");
    const auto photo = std::find(stages.begin(), stages.end(), "Photo");
    ASSERT_NE(photo, stages.end());
    ASSERT_NE(photo + 1, stages.end());
    EXPECT_EQ(*(photo + 1), "EnableAlbumHelp");
}

TEST_F(LevelSceneTest, CutSceneOnlyLevelPlaysThroughToTheMapAndMovesTheProgressOn) {
    Load("Level1.1");
    // With Start as the only child there is no task to solve, so the intro and the koala are all
    // the test has to play.
    EXPECT_EQ(ChildNames("LevelCanvas/Stages/Actions"), std::vector<std::string>{"Start"});
    auto* continueObject = Engine::SceneManager::ActiveScene().Find("LevelCanvas/Stages/Intro/ContinueButton");
    ASSERT_NE(continueObject, nullptr);
    // The button comes in at the end of the cut-scene.
    EXPECT_FALSE(continueObject->ActiveInHierarchy());
    PlayTheCutScene();
    // The first level waits for the child to touch the koala.
    ASSERT_TRUE(app.RunUntil(
        [] { return Engine::SceneManager::ActiveScene().Find("LevelCanvas/Stages/TouchKoala")->ActiveInHierarchy(); },
        5.0));
    // Time passes without a touch and the scene must still be the level. This shows that the stage
    // waits for the child and does not run out by itself.
    app.RunFor(1.0);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Level1.1");
    TouchKoala();
    ASSERT_TRUE(app.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == Game::MapSceneName; }, 10.0));
    // Winning 1.1 makes 1.2 the active level; both ids count from 1.
    EXPECT_EQ(GameState::Progress().ActiveSectionId(), 1);
    EXPECT_EQ(GameState::Progress().ActiveLevelId(), 2);
    EXPECT_TRUE(Game::GameAssets::Get().lastRunningLevelCompletedSuccessfully->Value());
    // The list offers every level of the game.
    EXPECT_NE(Engine::SceneManager::ActiveScene().Find("LevelListCanvas/Levels/12.6"), nullptr);
}

TEST_F(LevelSceneTest, AChildWhoDoesNotTouchTheKoalaIsShownWhereOnceAndNeverAgainAfterTheTouch) {
    Load("Level1.1");
    PlayTheCutScene();
    // The hand is found although it is hidden, because a lookup by path also returns inactive
    // objects. The checks below therefore ask for its active state and not for its existence.
    auto* hand = Engine::SceneManager::ActiveScene().Find("LevelCanvas/Stages/TouchKoala/Hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(app.RunUntil(
        [] { return Engine::SceneManager::ActiveScene().Find("LevelCanvas/Stages/TouchKoala")->ActiveInHierarchy(); },
        5.0));
    // Not at once: the child gets a moment to find the koala.
    app.RunFor(2.0);
    EXPECT_FALSE(hand->ActiveInHierarchy());
    // Together with the 2.0 before, 3.5 have passed since the stage began, so the hint has to
    // appear somewhere between these two moments.
    app.RunFor(1.5);
    EXPECT_TRUE(hand->ActiveInHierarchy());
    TouchKoala();
    app.RunFrame();
    EXPECT_FALSE(hand->ActiveInHierarchy());
    // The status is kept outside the scene, so it survives the second load below and keeps the
    // hand away there.
    EXPECT_EQ(Game::ShellAssets::Get().touchKoalaHelp->Value(),
              Multiplication::App::Help::HelpActionStatus::ReviewedByUser);
    // Seen once, the hint stays away when the level is played again.
    Load("Level1.1");
    PlayTheCutScene();
    ASSERT_TRUE(app.RunUntil(
        [] { return Engine::SceneManager::ActiveScene().Find("LevelCanvas/Stages/TouchKoala")->ActiveInHierarchy(); },
        5.0));
    // Longer than the 3.5 after which the hand was visible in the first round, so a hint that was
    // merely late would be caught.
    app.RunFor(4.0);
    // The hand is looked up again because the earlier pointer belongs to the scene that the second
    // load replaced.
    EXPECT_FALSE(Engine::SceneManager::ActiveScene().Find("LevelCanvas/Stages/TouchKoala/Hand")->ActiveInHierarchy());
}

TEST_F(LevelSceneTest, OnlyTheLastLevelOfTheGameTellsThatTheGameIsCompleted) {
    // The last level is taken from the configuration of the current mode, so the test does not
    // depend on a fixed section or level number.
    const auto levels = Game::LevelsOf(Game::ConfigurationFor(GameState::Mode().Value()));
    Load(Game::LevelSceneName(levels.back()));
    auto* completed = StageOn<Multiplication::App::Levels::GameCompletedStage>("LevelCanvas/Stages/GameCompleted");
    ASSERT_NE(completed, nullptr);
    // Both sides must be the same shared variable, not just equal values; otherwise the stage
    // would set a flag that the shell does not read.
    EXPECT_EQ(completed->gameCompletedVariable, Game::ShellAssets::Get().gameCompleted);
    const auto stages = ChildNames("LevelCanvas/Stages");
    // After the celebration, right before the closing stages that return to the map.
    ASSERT_GE(stages.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(stages.end() - 3, stages.end())),
              (std::vector<std::string>{"GameCompleted", "ResetOpenings", "Final"}));
    Load(Game::LevelSceneName(levels[levels.size() - 2]));
    EXPECT_EQ(StageOn<Multiplication::App::Levels::GameCompletedStage>("LevelCanvas/Stages/GameCompleted"), nullptr);
}

// The message after the last heart stays up as long as the koala says it, and a breath
// more, however long the line runs in the language; three seconds where it is not said.
class OutOfLivesMessageTest : public LevelSceneTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void TearDown() override {
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("en"));
        LevelSceneTest::TearDown();
    }
    // The build's recording of the line in the language, in seconds; 0 without one.
    static double Spoken(const std::string& language) {
        std::ifstream in(Infrastructure::Audio::RenderedAudio::Folder() + "/Voices/" + language + "/index.json");
        const auto index = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        if (!index.is_object() || !index.value("voiced", false)) return 0.0;
        return index["lines"].value("Level.OutOfLives", nlohmann::json::object()).value("duration", 0.0);
    }
};

TEST_P(OutOfLivesMessageTest, StaysUpUntilTheLineIsSaid) {
    const std::string language = GetParam();
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(language));
    Load("Level1.4");
    auto* holder = Find("LevelCanvas/Stages/Actions/Action1/ResolveTasksStage/OutOfLivesTimeline");
    ASSERT_NE(holder, nullptr);
    const auto* timeline = holder->GetComponent<Engine::TimelinePlayer>();
    ASSERT_NE(timeline, nullptr);
    const double spoken = Spoken(language);
    if (language != "fo") {
        EXPECT_GT(spoken, 3.0) << "the line outlasts the three seconds of reading";
    }
    EXPECT_NEAR(timeline->Duration(), spoken > 0 ? spoken + 0.5 : 3.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Languages, OutOfLivesMessageTest, ::testing::Values("en", "th", "fo"),
                         [](const auto& info) { return std::string(info.param); });

// The examples of a new row read like the task lines that follow them: right to left
// only with Eastern Arabic digits, in school order with Western digits (Arabic too) and
// in Hebrew, whatever way the language's own texts run.
struct TutorialLineCase {
    const char* language;
    Multiplication::App::Player::GameNumbersFormat format;
    bool rightToLeft;
};
void PrintTo(const TutorialLineCase& c, std::ostream* out) {
    *out << c.language << (c.format == Multiplication::App::Player::GameNumbersFormat::EastArabic ? " Eastern" : " Western");
}

class TutorialExamplesTest : public LevelSceneTest, public ::testing::WithParamInterface<TutorialLineCase> {
  protected:
    void TearDown() override {
        Engine::RightToLeftText::SetUseEastArabicNumbers(false);
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("en"));
        LevelSceneTest::TearDown();
    }
};

TEST_P(TutorialExamplesTest, RunTheWayOfTheTaskLine) {
    using Multiplication::App::TaskPanel::ProblemsDisplay;
    const auto& param = GetParam();
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(param.language));
    GameState::NumbersFormat().SetValue(param.format);
    Engine::RightToLeftText::SetUseEastArabicNumbers(
        param.format == Multiplication::App::Player::GameNumbersFormat::EastArabic);
    Load("Level1.2"); // introduces row 0
    PlayTheCutScene();
    auto* tutorial = Find("LevelCanvas/Stages/Tutorial/Panel");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return tutorial->ActiveInHierarchy(); }, 10.0));
    app.RunFrames(2); // the shown fields have heard the language
    EXPECT_EQ(ProblemsDisplay::RunsRightToLeft(), param.rightToLeft) << "the task line's own rule";
    for (int i = 1; i <= 3; ++i) {
        auto* object = Find("LevelCanvas/Stages/Tutorial/Panel/Example" + std::to_string(i));
        ASSERT_NE(object, nullptr) << i;
        auto* line = object->GetComponent<Engine::RightToLeftText>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->rightToLeft, param.rightToLeft) << i;
        const Multiplication::App::Problems::MultiplicationProblem problem(
            0, i, Multiplication::App::Problems::InputType::Input);
        EXPECT_EQ(line->GetText(), ProblemsDisplay::BuildLine(problem, "0", param.format)) << i;
        const std::string shown = line->DisplayedText();
        EXPECT_EQ(shown.find_first_of("0123456789") != std::string::npos, !param.rightToLeft) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TutorialExamplesTest,
    ::testing::Values(TutorialLineCase{"en", Multiplication::App::Player::GameNumbersFormat::Normal, false},
                      TutorialLineCase{"he", Multiplication::App::Player::GameNumbersFormat::Normal, false},
                      TutorialLineCase{"ar", Multiplication::App::Player::GameNumbersFormat::Normal, false},
                      TutorialLineCase{"ar", Multiplication::App::Player::GameNumbersFormat::EastArabic, true}),
    [](const auto& info) {
        return std::string(info.param.language) + (info.param.rightToLeft ? "EasternDigits" : "WesternDigits");
    });

// From the last wrong answer to the message that the tasks start again, exactly one
// koala is seen at every frame: the screen's own, dimmed behind the explanation, until
// the comforting one takes its place in front of the dimming (drawn before the card, so
// nothing covers the explanation), and the screen's own again once the explanation
// closes.
class OneKoalaAfterTheLastHeartTest : public LevelSceneTest {
  protected:
    struct Seen {
        std::vector<Engine::SceneObject*> koalas;  // visible koala skeletons
        bool anyDrawnAfterTheCard = false;         // while the explanation shows
    };

    // Every object under `object`, in the order they are drawn (a parent before its
    // children, siblings in order).
    static void InDrawOrder(Engine::SceneObject& object, std::vector<Engine::SceneObject*>& order) {
        order.push_back(&object);
        for (const auto& child : object.Children())
            InDrawOrder(*child, order);
    }

    static Seen Look() {
        Seen seen;
        std::vector<Engine::SceneObject*> order;
        InDrawOrder(*Find("LevelCanvas"), order);
        auto* card = Find("LevelCanvas/TaskPanel/ErrorModal/Card");
        const auto cardAt = std::find(order.begin(), order.end(), card) - order.begin();
        const bool explaining = card && card->ActiveInHierarchy() && Engine::CanvasGroup::AlphaFor(*card) > 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            auto* renderer = order[i]->GetComponent<Engine::Skeletal::SkeletonRenderer>();
            if (!renderer || !renderer->GetSkeleton() || renderer->GetSkeleton()->Data().name.find("koala") == std::string::npos)
                continue;
            if (!order[i]->ActiveInHierarchy() || !renderer->IsActiveAndEnabled() ||
                Engine::CanvasGroup::AlphaFor(*order[i]) <= 0)
                continue;
            seen.koalas.push_back(order[i]);
            if (explaining && static_cast<std::ptrdiff_t>(i) > cardAt) seen.anyDrawnAfterTheCard = true;
        }
        return seen;
    }

    static std::string Paths(const std::vector<Engine::SceneObject*>& objects) {
        std::string text;
        for (const auto* object : objects) {
            std::string path;
            for (const auto* at = object; at; at = at->Parent()) path = "/" + at->Name() + path;
            text += path + " ";
        }
        return text;
    }

    static Multiplication::App::TaskPanel::OptionButton* WrongOptionWaiting() {
        using namespace Multiplication::App::TaskPanel;
        auto* panel = Find("LevelCanvas/TaskPanel")->GetComponent<TaskPanel>();
        auto* choice = dynamic_cast<ChoiceSelectionTaskPanel*>(panel ? panel->Current() : nullptr);
        if (!choice || !choice->IsActiveAndEnabled() || !choice->IsAnswerPending() || !choice->Problem()) return nullptr;
        for (const auto& option : choice->optionButtons)
            if (option && option->Interactable() && option->Value() != choice->Problem()->CorrectAnswer())
                return option.Get();
        return nullptr;
    }
};

TEST_F(OneKoalaAfterTheLastHeartTest, IsSeenAtEveryFrameAndNeverOverTheExplanation) {
    using Multiplication::App::TaskPanel::MultiplicationErrorModal;
    Load("Level1.2");
    PlayTheCutScene();
    if (auto* tutorial = Find("LevelCanvas/Stages/Tutorial/ContinueButton")) {
        ASSERT_TRUE(app.RunUntil([&] { return tutorial->ActiveInHierarchy(); }, 10.0));
        app.RunFrame();
        tutorial->GetComponent<Engine::Button>()->Press();
    }
    auto* modal = Find("LevelCanvas/TaskPanel/ErrorModal")->GetComponent<MultiplicationErrorModal>();
    ASSERT_NE(modal, nullptr);
    auto* screenKoala = Find("LevelCanvas/Koala");
    auto* comfortingKoala = Find("LevelCanvas/TaskPanel/ErrorModal/Koala");
    ASSERT_NE(comfortingKoala, nullptr);
    // The message after the last heart.
    auto* message = Find("LevelCanvas/Stages/Actions/Action1/ResolveTasksStage/Panel");
    ASSERT_NE(message, nullptr);

    Multiplication::App::TaskPanel::OptionButton* option = nullptr;
    for (int wrong = 1; wrong <= 3; ++wrong) {
        ASSERT_TRUE(app.RunUntil([&] { return (option = WrongOptionWaiting()) != nullptr; }, 15.0)) << wrong;
        option->button->Press();
        if (wrong == 3) break;
        ASSERT_TRUE(app.RunUntil([&] { return modal->IsWaitingForClose(); }, 15.0)) << wrong;
        modal->proceedButton->Press();
        ASSERT_TRUE(app.RunUntil([&] { return !modal->IsShowing(); }, 5.0)) << wrong;
    }

    // Frame by frame until the round has started again with its next task.
    bool comforted = false, told = false, closed = false;
    int frames = 0;
    while (!(closed && WrongOptionWaiting()) && frames < 60 * 40) {
        app.RunFrame();
        ++frames;
        const auto seen = Look();
        ASSERT_EQ(seen.koalas.size(), 1u) << "frame " << frames << ": " << Paths(seen.koalas);
        EXPECT_FALSE(seen.anyDrawnAfterTheCard) << "frame " << frames;
        if (seen.koalas.front()->IsChildOf(*comfortingKoala)) comforted = true;
        if (message->ActiveInHierarchy()) {
            told = true;
            EXPECT_TRUE(seen.koalas.front()->IsChildOf(*screenKoala)) << "frame " << frames;
        }
        if (modal->IsWaitingForClose() && !closed) {
            closed = true;
            modal->proceedButton->Press();
        }
    }
    EXPECT_TRUE(comforted) << "the comforting koala never came";
    EXPECT_TRUE(told) << "the child was not told why the tasks start again";
    EXPECT_TRUE(closed);
    EXPECT_TRUE(screenKoala->ActiveInHierarchy());
}

// A development build offers the action to start from; the player's build does not.
class LevelActionSelectionTest : public LevelSceneTest {
  protected:
    // The variant has the plan of level 1.4 with the choice switched on, under a name of its own,
    // so the plain Level1.4 stays registered beside it. The plan is made inside the builder, so it
    // follows the game mode at the moment the scene is built.
    void SetUp() override {
        LevelSceneTest::SetUp();
        Engine::SceneManager::Register("DevelopmentLevel1.4", [](Engine::Scene& scene) {
            auto plan = Game::PlanLevel(Game::ConfigurationFor(GameState::Mode().Value()), {1, 4});
            plan.offerActionSelection = true;
            Game::BuildLevelScene(scene, plan);
        });
    }
    // Brings level 1.4 through its intro and tutorial, pressing each continue button once it is
    // visible, and waits for the Actions stage. The two extra frames let that stage either show
    // the choice or start an action before the tests look.
    void ToTheActions() {
        PlayTheCutScene();
        auto* tutorial = Find("LevelCanvas/Stages/Tutorial/ContinueButton");
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return tutorial->ActiveInHierarchy(); }, 10.0));
        app.RunFrame();
        tutorial->GetComponent<Engine::Button>()->Press();
        ASSERT_TRUE(app.RunUntil([] { return Find("LevelCanvas/Stages/Actions")->ActiveInHierarchy(); }, 10.0));
        app.RunFrames(2);
    }
    // A missing object and a missing text both give "(none)", so a comparison fails with a
    // readable value instead of a null access.
    static std::string Label(const std::string& path) {
        auto* object = Find(path);
        auto* text = object ? object->GetComponentInChildren<Engine::Text>(true) : nullptr;
        return text ? text->GetText() : "(none)";
    }
};

TEST_F(LevelActionSelectionTest, TheChosenActionRunsFirstAndTheOnesBeforeItAreLeftOut) {
    // On by default only in a development build; this test build is not one.
    Game::ShellAssets::Get().actionSelectionEnabled->SetValue(true);
    Load("DevelopmentLevel1.4");
    ToTheActions();
    const std::string panel = "LevelCanvas/Stages/Actions/ActionSelection";
    ASSERT_NE(Find(panel), nullptr);
    ASSERT_TRUE(Find(panel)->ActiveInHierarchy());
    EXPECT_EQ(Label(panel + "/Action1"), "Action1");
    EXPECT_EQ(Label(panel + "/Action2"), "Action2");
    EXPECT_EQ(Find(panel + "/Action3"), nullptr) << "one button per action of the level";
    EXPECT_FALSE(Find("LevelCanvas/Stages/Actions/Action1")->ActiveInHierarchy()) << "nothing runs before the choice";
    Find(panel + "/Action2")->GetComponent<Engine::Button>()->Press();
    app.RunFrames(3);
    EXPECT_FALSE(Find(panel)->ActiveInHierarchy());
    // The stored value follows the number in the action's name: choosing Action2 gives 2. The
    // level index, by contrast, counts from 0.
    EXPECT_EQ(Game::GameAssets::Get().currentActionIndex->Value(), 2);
    EXPECT_TRUE(Find("LevelCanvas/Stages/Actions/Action2")->ActiveInHierarchy());
}

TEST_F(LevelActionSelectionTest, SwitchedOffItStartsFromTheFirstAction) {
    Game::ShellAssets::Get().actionSelectionEnabled->SetValue(false);
    Load("DevelopmentLevel1.4");
    ToTheActions();
    // The plan still asks for the choice, so the panel exists and is only inactive. The setting
    // decides whether it is shown.
    EXPECT_FALSE(Find("LevelCanvas/Stages/Actions/ActionSelection")->ActiveInHierarchy());
    EXPECT_TRUE(Find("LevelCanvas/Stages/Actions/Action1")->ActiveInHierarchy());
}

TEST_F(LevelActionSelectionTest, ALevelStartsWithItsFirstActionWhateverTheLevelBeforeLeftInTheIndex) {
    // A level of two actions played to its end leaves the index past them.
    const auto index = Game::GameAssets::Get().currentActionIndex;
    index->SetValue(3);
    Load("Level1.4");
    app.RunFrames(2);
    EXPECT_EQ(index->Value(), 0) << "set back as the level opens";
    ToTheActions();
    EXPECT_TRUE(Find("LevelCanvas/Stages/Actions/Action1")->ActiveInHierarchy());
    EXPECT_EQ(index->Value(), 1);
}

TEST_F(LevelActionSelectionTest, ThePlayersBuildHasNoChoice) {
    Load("Level1.4");
    // Here the panel must not exist at all, since the plan of the plain level does not ask for it.
    // That is stricter than the hidden panel of the test before.
    EXPECT_EQ(Find("LevelCanvas/Stages/Actions/ActionSelection"), nullptr);
}

TEST_F(LevelSceneTest, TheButtonsAndTheCandySoundThroughTheSoundGroupsNotTheMusic) {
    Load("Level1.4");
    const auto sources =
        Engine::SceneManager::ActiveScene().Find("LevelCanvas")->GetComponentsInChildren<Engine::AudioSource>(true);
    // Without a lower bound the loop below would pass on a scene that has no audio sources.
    ASSERT_GE(sources.size(), 4u);
    for (auto* source : sources) {
        // The group is dereferenced in the next step, so a source without one has to end the test
        // here, naming the object it sits on.
        ASSERT_TRUE(source->OutputAudioMixerGroup()) << source->GetSceneObject().Path();
        const auto& group = source->OutputAudioMixerGroup()->Name();
        EXPECT_TRUE(group == Infrastructure::Audio::GameAudio::SfxGroupName ||
                    group == Infrastructure::Audio::GameAudio::UiGroupName)
            << source->GetSceneObject().Path() << " plays through " << group;
    }
}

// Cut-scenes play faster than the tasks; whatever speed a level left, the next scene
// runs at normal speed (the map's frame rate is read on game time).
TEST_F(LevelSceneTest, CutScenesRunFasterAndTheSceneAfterTheLevelRunsAtNormalSpeed) {
    Load("Level1.2");
    ASSERT_TRUE(app.RunUntil([] { return Find("LevelCanvas/Stages/Intro")->ActiveInHierarchy(); }, 5.0));
    app.RunFrames(2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.2f);
    Load(Game::MapSceneName);
    app.RunFrames(2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The koala of the first level takes a touch only once the stage that waits for it
// listens: before, a touch on it would go nowhere.
TEST_F(LevelSceneTest, TheKoalaCanBeTouchedOnlyOnceTheStageListens) {
    Engine::Input::Install();
    Engine::Input::SetScreenSize({1920, 1080});
    Engine::EventSystem events;
    Load("Level1.1");
    auto* area = Find("LevelCanvas/Koala/TouchArea");
    ASSERT_NE(area, nullptr);
    const auto centre = area->GetComponent<Engine::RectTransform>()->CanvasCenter();
    const auto hit = [&] { return Engine::EventSystem::RaycastUi(Engine::Input::Mapping().CanvasToWindow(centre)); };
    app.RunFor(0.5);
    EXPECT_NE(hit(), area) << "the koala takes taps during the story, where nobody listens";
    PlayTheCutScene();
    ASSERT_TRUE(app.RunUntil([] { return Find("LevelCanvas/Stages/TouchKoala")->ActiveInHierarchy(); }, 5.0));
    EXPECT_EQ(hit(), area);
    Engine::Input::InjectTapAtCanvas(centre);
    EXPECT_TRUE(ReachesScene(Game::MapSceneName));
}

// A run that starts in the tables up to 10 and switches to 12 finds the levels of the
// sections that only the tables up to 12 have.
class LevelScenesOfAChangedModeTest : public Tests::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameState::Mode().SetValue(Multiplication::GameMode::x10);
        Game::RegisterLoadingScene();
        Game::RegisterLevelScenes();
    }
};

TEST_F(LevelScenesOfAChangedModeTest, TheLevelsOfTheNewModeCanBeLoaded) {
    GameState::Mode().SetValue(Multiplication::GameMode::x12);
    const auto levels = Game::LevelsOf(Game::ConfigurationFor(Multiplication::GameMode::x12));
    for (const auto& level : levels)
        EXPECT_TRUE(Engine::SceneManager::IsRegistered(Game::LevelSceneName(level))) << level.ToString();
    Load(Game::LevelSceneName(levels.back()));
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::LevelSceneName(levels.back()));
}

} // namespace
