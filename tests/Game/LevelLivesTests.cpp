// The hearts shown are always the lives the task stage counts: also when a level starts
// with the lives the last one ended with, and after every wrong answer.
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

} // namespace
