/*
 * Checks when a level brings up the rating question, what is stored about it and what is reported.
 * The fixture gives RateUs a scripted dialog and a store hook; At sets the active level, Ask runs
 * one request to its end, and Stored reads the saved progress. Game state and preferences are
 * static, so they are reset around each fixture test. Separate tests read the level table from
 * JSON.
 */
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Areas/Rating/RateUs.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Hollowpine::Multiplication::App::Player::GameState;
namespace Rating = Hollowpine::Multiplication::Areas::Rating;
using Rating::RateUsDialogType;
using Rating::RateUsRequestResult;

namespace {

// The game's question, answered without a screen.
class AnsweredDialog final : public Rating::CustomRateUsDialog {
  public:
    // Tests change this before asking; every request then returns it, as the dialog itself
    // remembers nothing but the count.
    RateUsRequestResult answer = RateUsRequestResult::SelectedNotNow;
    int shown = 0;
    Engine::Task<RateUsRequestResult> RequestReviewAsync() override {
        ++shown;
        co_return answer;
    }
};

struct TableCase {
    const char* name;
    const char* text;
    bool reads;
};

class RateUsTableTest : public ::testing::TestWithParam<TableCase> {};

// One bad entry rejects the whole table rather than being skipped, while an empty list is still a
// valid table.
TEST_P(RateUsTableTest, ReadsOnlyAWholeTable) {
    EXPECT_EQ(Rating::ParseRateUsLevelConfig(GetParam().text).has_value(), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RateUsTableTest,
    ::testing::Values(TableCase{"Good", R"({"LevelConfigs":[{"LevelId":"2.1","DialogType":"Native"}]})", true},
                      TableCase{"Empty", R"({"LevelConfigs":[]})", true},
                      TableCase{"NotJson", "2.1=Native", false},
                      TableCase{"UnknownType", R"({"LevelConfigs":[{"LevelId":"2.1","DialogType":"Popup"}]})", false},
                      TableCase{"BadLevel", R"({"LevelConfigs":[{"LevelId":"two","DialogType":"Custom"}]})", false},
                      TableCase{"NoList", R"({"Levels":[]})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RateUsTableTest, DefaultTableOfThisBuildAsksWithTheGamesQuestion) {
    const auto& table = Rating::LevelsToShowRateUsDialog();
    ASSERT_EQ(table.size(), 4u);
    for (const char* level : {"2.1", "2.6", "4.1", "9.1"})
        EXPECT_EQ(table.at(Rating::LevelDescriptor::Parse(level)), RateUsDialogType::Custom) << level;
}

class RateUsTest : public Hollowpine::Tests::SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        // A fixed 32-byte key, set before ForgetAll and before the tests use stored values;
        // TearDown undoes the steps in reverse order.
        EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 4));
        GameState::ForgetAll();
        dialog = std::make_shared<AnsweredDialog>();
        dialog->appWasRatedVariable = Assets::Create<Hollowpine::Infrastructure::Variables::GlobalBoolVariable>("Rated");
        auto& object = CreateObject("RateUs");
        object.SetActive(false); // asked by the tests, not on its first frame
        rateUs = &object.AddComponent<Rating::RateUs>();
        rateUs->customRateUsDialogTemplate = dialog;
        // With false here no request gets past the store check, as the desktop test below shows.
        rateUs->storeTakesReviews = [] { return true; };
    }
    void TearDown() override {
        GameState::ForgetAll();
        EncryptedPreferences::ResetKey();
        SceneTestWorld::TearDown();
    }

    void At(int section, int level) { GameState::Progress().SetActiveSectionAndLevel(section, level, false); }
    void Ask() {
        auto task = rateUs->RequestReviewIfRequired();
        // A failed ASSERT leaves only Ask, not the calling test, so the checks after it still run.
        ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 1.0));
    }
    // The default -1 stands for no stored progress, as no section and level give a negative
    // number.
    static int Stored() { return EncryptedPreferences::GetInt(Rating::RateUs::NewProgressSettingKey, -1); }

    std::shared_ptr<AnsweredDialog> dialog;
    Rating::RateUs* rateUs = nullptr;
};

TEST_F(RateUsTest, ConfiguredLevelAsksOnceAndStoresItsProgress) {
    At(2, 1);
    Ask();
    EXPECT_EQ(dialog->shown, 1);
    // Progress is section times 100 plus level, so 2.1 is 2 * 100 + 1 = 201.
    EXPECT_EQ(Stored(), 201);
    const auto requested = analytics->Named("RateUsRequested");
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(*requested[0].parameters.Find("dialogType"), "Custom");
    EXPECT_EQ(*requested[0].parameters.Find("result"), "SelectedNotNow");
    EXPECT_EQ(*requested[0].parameters.Find("context"), "2.1");
    Ask();
    EXPECT_EQ(dialog->shown, 1) << "2.1 asked a second time";
}

TEST_F(RateUsTest, LevelAtOrBelowTheHighestAskedAsksNothing) {
    At(2, 6);
    Ask();
    At(2, 1); // a replay after 2.6 was reached
    EXPECT_EQ(Stored(), 206);
    // 2.1 is 201 and lies below the stored 206, so neither the question nor the stored value
    // changes.
    Ask();
    EXPECT_EQ(dialog->shown, 1);
    EXPECT_EQ(Stored(), 206);
}

TEST_F(RateUsTest, LevelMissingFromTheTableStoresNothingSoALaterOneStillAsks) {
    At(1, 5);
    Ask();
    EXPECT_EQ(dialog->shown, 0);
    EXPECT_EQ(Stored(), -1);
    At(2, 1);
    Ask();
    EXPECT_EQ(dialog->shown, 1);
}

TEST_F(RateUsTest, OlderSectionKeyBecomesTheProgressOfThatSectionsFirstLevel) {
    // The older key holds a bare section: 3 turns into 3 * 100 + 1 = 301 and the key is removed.
    // The move happens in the request, before the level is compared, so 206 is already too low.
    EncryptedPreferences::SetInt(Rating::RateUs::OldProgressSettingKey, 3);
    At(2, 6);
    Ask();
    EXPECT_EQ(Stored(), 301);
    EXPECT_FALSE(EncryptedPreferences::HasKey(Rating::RateUs::OldProgressSettingKey));
    EXPECT_EQ(dialog->shown, 0) << "301 is above 2.6";
}

TEST_F(RateUsTest, AfterAYesTheGamesQuestionIsNotRequiredButStillReported) {
    dialog->answer = RateUsRequestResult::SelectedOk;
    At(2, 1);
    Ask();
    // 2.6 is in the table and above 201, so only the earlier yes keeps the dialog away.
    At(2, 6);
    Ask();
    EXPECT_EQ(dialog->shown, 1);
    const auto requested = analytics->Named("RateUsRequested");
    ASSERT_EQ(requested.size(), 2u);
    EXPECT_EQ(*requested[1].parameters.Find("result"), "NotRequired");
}

TEST_F(RateUsTest, NativeRequestWithoutAStoreSheetIsAnError) {
    // Calls RequestReview directly, so no level has to be set and the reported context is the
    // given text.
    auto task = rateUs->RequestReview(RateUsDialogType::Native, std::string("DevSettingsMenu"));
    ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 1.0));
    EXPECT_EQ(task.Result(), RateUsRequestResult::NativeError);
    EXPECT_EQ(*analytics->Named("RateUsRequested").at(0).parameters.Find("context"), "DevSettingsMenu");
}

TEST_F(RateUsTest, DesktopBuildAsksNothingAndStoresNothing) {
    rateUs->storeTakesReviews = [] { return false; };
    At(2, 1);
    Ask();
    EXPECT_EQ(dialog->shown, 0);
    EXPECT_EQ(Stored(), -1);
    EXPECT_TRUE(analytics->Named("RateUsRequested").empty());
}

TEST(AppRatingTest, DesktopBuildHasNoReviewPage) { EXPECT_EQ(Rating::AppRating::ReviewPageAddress(), ""); }

} // namespace
