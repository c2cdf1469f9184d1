// The hearts shown are always the lives the task stage counts: also when a level starts
// with the lives the last one ended with, and after every wrong answer.
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/GameAssets.h"
#include "Multiplication/App/TaskPanel/PanelWidgets.h"
#include "ScreenTour.h"

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;

class LevelLivesTest : public ::testing::Test {
  protected:
    // Hearts drawn full now (the full heart's alpha), of the three.
    int HeartsShown() const {
        int shown = 0;
        for (int life = 1; life <= Game::GameAssets::Lives; ++life) {
            auto* heart = tour.Find("LevelCanvas/TaskPanel/TopBar/Lives/Life" + std::to_string(life) + "/Heart");
            if (!heart) return -1;
            if (heart->GetComponent<Multiplication::App::TaskPanel::CanvasGroupAlpha>()->Alpha() > 0.99f) ++shown;
        }
        return shown;
    }
    void CloseExplanation() { tour.CloseExplanation(); }

    ScreenTour tour;
};

TEST_F(LevelLivesTest, ALevelStartedWithTheLastLevelsLivesShowsAndCountsThreeAndEachMissTakesOne) {
    // The level before ended with one life left.
    Game::GameAssets::Get().playersHealths->SetValue(1);
    tour.Load("Level1.3");
    tour.Tap("LevelCanvas/Stages/Intro/ContinueButton");
    tour.Tap("LevelCanvas/Stages/Tutorial/ContinueButton");
    ASSERT_TRUE(tour.app.RunUntil([&] { return tour.Waiting() != nullptr; }, 15.0));
    tour.app.RunFor(1.0);
    EXPECT_EQ(Game::GameAssets::Get().playersHealths->Value(), 3);
    EXPECT_EQ(HeartsShown(), 3);

    tour.Answer(false);
    tour.app.RunFor(1.0);
    EXPECT_EQ(HeartsShown(), 2);
    CloseExplanation();
    tour.Answer(false);
    tour.app.RunFor(1.0);
    EXPECT_EQ(HeartsShown(), 1);
    EXPECT_EQ(Game::GameAssets::Get().playersHealths->Value(), 1);
}

TEST_F(LevelLivesTest, TheNextActionStartsWithFullHeartsAfterTheLastEndedShort) {
    // Level 1.4: the choice action with one miss, then the keypad action.
    tour.Load("Level1.4");
    tour.Tap("LevelCanvas/Stages/Intro/ContinueButton");
    tour.Tap("LevelCanvas/Stages/Tutorial/ContinueButton");
    tour.Answer(false);
    CloseExplanation();
    auto* secondAction = tour.Find("LevelCanvas/Stages/Actions/Action2");
    ASSERT_NE(secondAction, nullptr);
    ASSERT_TRUE(tour.app.RunUntil(
        [&] {
            if (tour.Waiting() && !secondAction->ActiveInHierarchy()) tour.Answer(true);
            return secondAction->ActiveInHierarchy() && tour.Waiting();
        },
        60.0));
    tour.app.RunFor(1.0);
    EXPECT_EQ(HeartsShown(), 3);
}

// After the last heart: one koala comforts the child (the screen's own, where it stands,
// not a second one over the explanation), and the child is told why the tasks start again.
TEST_F(LevelLivesTest, TheLastHeartLostShowsOneKoalaAndSaysWhyTheTasksStartAgain) {
    tour.Load("Level1.3");
    tour.Tap("LevelCanvas/Stages/Intro/ContinueButton");
    tour.Tap("LevelCanvas/Stages/Tutorial/ContinueButton");
    for (int miss = 1; miss <= Game::GameAssets::Lives; ++miss) {
        tour.Answer(false);
        if (miss < Game::GameAssets::Lives) CloseExplanation();
    }
    ASSERT_TRUE(tour.app.RunUntil([&] { return tour.Find("LevelCanvas/TaskPanel/ErrorModal")->ActiveInHierarchy(); },
                                  5.0));
    tour.app.RunFor(6.0);
    auto* comforting = tour.Find("LevelCanvas/TaskPanel/ErrorModal/Koala");
    auto* own = tour.Find("LevelCanvas/Koala");
    ASSERT_TRUE(comforting && own);
    EXPECT_LT((comforting->GetComponent<Engine::RectTransform>()->CanvasCenter() -
               own->GetComponent<Engine::RectTransform>()->CanvasCenter())
                  .Magnitude(),
              1.0f)
        << "the comforting koala stands where the screen's koala is";

    const std::string message = "LevelCanvas/Stages/Actions/Action1/ResolveTasksStage/Panel";
    ASSERT_NE(tour.Find(message), nullptr);
    EXPECT_FALSE(tour.Find(message)->ActiveInHierarchy());
    CloseExplanation();
    ASSERT_TRUE(tour.app.RunUntil([&] { return tour.Find(message)->ActiveInHierarchy(); }, 3.0));
    EXPECT_EQ(tour.Find(message + "/Title")->GetComponent<Engine::Text>()->GetText(),
              "No hearts left! Let's do these tasks again.");
    tour.app.RunFor(2.0);
    EXPECT_TRUE(tour.Find(message)->ActiveInHierarchy()) << "long enough to read";
    ASSERT_TRUE(tour.app.RunUntil([&] { return tour.Waiting() != nullptr; }, 5.0));
    EXPECT_FALSE(tour.Find(message)->ActiveInHierarchy());
    EXPECT_EQ(Game::GameAssets::Get().playersHealths->Value(), Game::GameAssets::Lives);
}

} // namespace
