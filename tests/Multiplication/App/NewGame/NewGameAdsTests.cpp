/*
 * Tests the offer of another game: how far a player must have come before it is made, and what its
 * two state objects show. With no page to link to, both stay hidden after the start; opening the
 * dialog must be remembered, switch the visible state and send one analytics event. The component
 * tests build a canvas by hand and run frames before they read the states.
 */
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/NewGame/NewGameAds.h"
#include "Multiplication/App/Player/GameState.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace NewGame = Hollowpine::Multiplication::App::NewGame;

namespace {

struct ProgressCase {
    int section, level;
    bool farEnough;
};

class NewGameProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(NewGameProgressTest, OfferedFromThePastTheFourthLevel) {
    EXPECT_EQ(NewGame::NewGameAds::FarEnough(GetParam().section, GetParam().level), GetParam().farEnough);
}

// The section is compared before the level: 1.4 is too early and 1.5 is enough, while 2.1 counts
// although its level number is below 4.
INSTANTIATE_TEST_SUITE_P(Levels, NewGameProgressTest,
                         ::testing::Values(ProgressCase{1, 4, false}, ProgressCase{1, 5, true}, ProgressCase{2, 1, true},
                                           ProgressCase{1, 1, false}));

class NewGameAdsTest : public Hollowpine::Tests::SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        // The base world is up by now, so its key is replaced here, and the game state is
        // forgotten next so that nothing read earlier is carried into the test.
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 2));
        Hollowpine::Multiplication::App::Player::GameState::ForgetAll();
    }
    void TearDown() override {
        // The state is dropped while the key it was used with is still set; the base world goes
        // down last.
        Hollowpine::Multiplication::App::Player::GameState::ForgetAll();
        Engine::EncryptedPreferences::ResetKey();
        SceneTestWorld::TearDown();
    }
};

TEST_F(NewGameAdsTest, DesktopBuildHasNoPageToOfferSoBothStatesStayHidden) {
    EXPECT_FALSE(NewGame::GetQuillmoorsAppLink().has_value());
    // Section 3 is past the limit, so it is the missing link and not the progress that keeps the
    // states hidden.
    Hollowpine::Multiplication::App::Player::GameState::Progress().SetActiveSectionAndLevel(3, 1, false);
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& active = Engine::Ui::CreateRect(canvas, "Active", {0, 0}, {10, 10});
    auto& inactive = Engine::Ui::CreateRect(canvas, "Inactive", {0, 0}, {10, 10});
    auto& ads = canvas.AddComponent<NewGame::NewGameAds>();
    ads.activeAdsStateObject = &active;
    ads.nonActiveAdsStateObject = &inactive;
    app.RunFrames(2);
    EXPECT_FALSE(active.ActiveSelf());
    EXPECT_FALSE(inactive.ActiveSelf());
}

TEST_F(NewGameAdsTest, OpeningTheAnnouncementIsReportedAndRemembered) {
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& active = Engine::Ui::CreateRect(canvas, "Active", {0, 0}, {10, 10});
    auto& inactive = Engine::Ui::CreateRect(canvas, "Inactive", {0, 0}, {10, 10});
    auto& ads = canvas.AddComponent<NewGame::NewGameAds>();
    ads.activeAdsStateObject = &active;
    ads.nonActiveAdsStateObject = &inactive;
    ads.adsDialogTemplate = NewGame::NewGameAdsDialogTemplate();
    app.RunFrames(2);
    EXPECT_FALSE(NewGame::NewGameAds::IsTryNewGameAdsWasOpened());
    ads.ShowAdsDialog();
    app.RunFor(0.5);
    EXPECT_TRUE(NewGame::NewGameAds::IsTryNewGameAdsWasOpened());
    EXPECT_TRUE(inactive.ActiveSelf());
    EXPECT_FALSE(active.ActiveSelf());
    const auto opened = analytics->Named("AdsDialogOpened");
    ASSERT_EQ(opened.size(), 1u);
    // The event carries the value from before this opening, so it says False although the flag
    // already reads true.
    EXPECT_EQ(*opened[0].parameters.Find("wasOpenedBefore"), "False");
}

} // namespace
