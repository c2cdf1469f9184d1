// The intro cut-scene: skippable while the remote switch allows it, otherwise played to
// its end and closed with the continue button.
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/RemoteConfigService.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Levels/IntoCinematicStage.h"
#include "Multiplication/App/Levels/LocalizedLabel.h"
#include "Multiplication/App/Levels/SkipNextStages.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/Configuration/AppConfig.h"
#include "StageTestWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Engine;
using namespace Hollowpine::Multiplication::App::Levels;
using Hollowpine::Multiplication::Configuration::AppConfig;

namespace {

namespace fs = std::filesystem;

// Notes each reference and completes without waiting, so an empty list proves that no scene change
// was asked for.
class RecordingSceneLoader : public ISceneLoader {
  public:
    std::vector<std::string> loads;
    Task<void> LoadScene(std::string sceneReference) override {
        loads.push_back(std::move(sceneReference));
        co_return;
    }
};

class IntoCinematicStageTest : public Hollowpine::Tests::StageTestWorld {
  protected:
    void SetUp() override {
        StageTestWorld::SetUp();
        // The process id and the test name keep the folders of parallel processes and of different
        // tests apart.
        folder = fs::temp_directory_path() / ("intro-stage-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // An empty set of switches leaves them at their defaults, under which skipping is allowed.
        UseConfiguration("{}");
        auto& canvas = Ui::CreateCanvas("Canvas");
        button = &Ui::CreateButton(canvas, "ProceedButton", "Skip", {0, 0}, {400, 150});
        stage = &CreateObject("Intro").AddComponent<IntoCinematicStage>();
        stage->proceedButton = button;
        stage->proceedButtonLabel = button->GetSceneObject().GetComponentInChildren<Text>(true);
        stage->proceedButtonLabelText = LocalizedString("Shell", "Continue");
        stage->sceneLoader = loader;
        stage->sceneReference = "Map";
        // Two pages of 1.0 make a story of 2.0. The tests time their checks by this: 0.5 falls in
        // page one, 1.5 in page two, and 2.5 after the end. The counters record how often each
        // page was played.
        stage->timelines = {&MakeTimeline("PageOne", 1.0, &firstPlays), &MakeTimeline("PageTwo", 1.0, &secondPlays)};
        stage->showButtonTimeline = &MakeTimeline("ShowButton", 0.2, &showPlays);
    }
    void TearDown() override {
        // The current service and the AppConfig values are static, so a switch set by one test
        // would carry over. Removing the service and updating again clears it before the next
        // test.
        RemoteConfigService::SetCurrent(nullptr);
        EventProperties changes;
        AppConfig::UpdateValuesFromConfig(changes);
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        StageTestWorld::TearDown();
    }

    // The remote switches as the last fetch left them (the service's cache).
    void UseConfiguration(const std::string& configs) {
        // A new number for each call, so a second configuration in one test gets its own file.
        const auto cache = folder / ("config-" + std::to_string(++caches) + ".json");
        // Wraps the switches, so {} becomes {"configs":{}}. The temporary stream closes at the end
        // of this statement, which puts the content in the file before the service is built on it.
        std::ofstream(cache) << R"({"configs":)" << configs << "}";
        RemoteConfigService::SetCurrent(std::make_shared<RemoteConfigService>(cache, nullptr));
        EventProperties changes;
        // Takes over the new values at once: a stage in the middle of its run reacts before this
        // call returns.
        AppConfig::UpdateValuesFromConfig(changes);
    }

    // Gives the key of the localized entry and not the displayed text, so the checks do not depend
    // on a translation. It is empty as long as the label has no LocalizedLabel.
    [[nodiscard]] std::string LabelEntry() const {
        auto* text = stage->proceedButtonLabel.Get();
        auto* label = text ? text->GetSceneObject().GetComponent<LocalizedLabel>() : nullptr;
        return label ? label->Entry().EntryReference() : "";
    }
    [[nodiscard]] bool ButtonShown() const { return button->GetSceneObject().ActiveInHierarchy(); }

    fs::path folder;
    int caches = 0;
    std::shared_ptr<RecordingSceneLoader> loader = std::make_shared<RecordingSceneLoader>();
    Button* button = nullptr;
    IntoCinematicStage* stage = nullptr;
    int firstPlays = 0, secondPlays = 0, showPlays = 0;
};

TEST_F(IntoCinematicStageTest, ATapDuringTheStorySkipsToTheNextSceneAndEndsTheContainer) {
    ASSERT_TRUE(AppConfig::Cinematic::CanSkipIntro().Value()) << "skipping is allowed unless the remote says no";
    auto task = stage->Run();
    app.RunFor(0.5);
    EXPECT_TRUE(ButtonShown()) << "the skip button is there during the story";
    button->Press();
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_NE(dynamic_cast<SkipNextStages*>(task.Result().get()), nullptr);
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Map"});
    // Page two would have begun at 1.0, so running on for 2.0 shows that the skip stopped the
    // story.
    app.RunFor(2.0);
    EXPECT_EQ(secondPlays, 0) << "the rest of the story does not play on";
}

TEST_F(IntoCinematicStageTest, AStoryWatchedToTheEndWaitsForContinueAndLoadsNothing) {
    auto task = stage->Run();
    app.RunFor(2.5);
    EXPECT_EQ(firstPlays, 1);
    EXPECT_EQ(secondPlays, 1);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(LabelEntry(), "Continue");
    EXPECT_EQ(showPlays, 0) << "a button that was shown already needs no showing";
    // The same button that skips during the story now only continues: the result is StageCompleted
    // and not SkipNextStages.
    button->Press();
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_NE(dynamic_cast<StageCompleted*>(task.Result().get()), nullptr);
    EXPECT_TRUE(loader->loads.empty()) << "the next stage goes on, not the skip";
}

TEST_F(IntoCinematicStageTest, WhenSkippingIsNotAllowedTheButtonComesOnlyAfterTheStory) {
    UseConfiguration(R"({"Cinematic.CanSkipIntro": false})");
    ASSERT_FALSE(AppConfig::Cinematic::CanSkipIntro().Value());
    auto task = stage->Run();
    app.RunFor(1.5);
    EXPECT_FALSE(ButtonShown());
    // This reaches 2.5, past the story's 2.0 and the 0.2 of the timeline that shows the button.
    app.RunFor(1.0);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(showPlays, 1);
    EXPECT_EQ(LabelEntry(), "Continue");
    button->Press();
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_NE(dynamic_cast<StageCompleted*>(task.Result().get()), nullptr);
    EXPECT_TRUE(loader->loads.empty());
}

TEST_F(IntoCinematicStageTest, ASwitchArrivingDuringTheStoryTakesTheSkipButtonAwayAtOnce) {
    auto task = stage->Run();
    app.RunFor(0.3);
    ASSERT_TRUE(ButtonShown());
    UseConfiguration(R"({"Cinematic.CanSkipIntro": false})");
    // Checked without running a frame, so the button has to go as part of the configuration update
    // itself.
    EXPECT_FALSE(ButtonShown());
    // The button comes back only when the story is over, now as the continue button.
    ASSERT_TRUE(app.RunUntil([&] { return ButtonShown(); }, 5.0));
    EXPECT_EQ(secondPlays, 1) << "the whole story played";
    button->Press();
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_TRUE(loader->loads.empty());
}

TEST_F(IntoCinematicStageTest, TheSceneGoingAwayDuringTheStoryStopsTheStageAndLoadsNothing) {
    auto task = stage->Run();
    app.RunFor(0.3);
    Destroy(&button->GetSceneObject());
    Destroy(&stage->GetSceneObject());
    // A canceled task counts as completed too, so this wait ends although the stage never returns
    // a result.
    ASSERT_TRUE(Finish(task, 5));
    // A destroyed stage's run stops where it waited; the runner of the next scene goes on.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(loader->loads.empty()) << "a destroyed button is not a skip";
}

} // namespace
