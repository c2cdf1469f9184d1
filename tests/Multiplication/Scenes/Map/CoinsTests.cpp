/*
 * Checks what a candy pays, what is remembered of it, and how the coin bar shows the total. The
 * fixture connects a provider to a map of amounts per section, to three variables with the current
 * position, and to a stored code of the furthest rewarded action. The provider turns the position
 * into one code: a code above the stored one pays the section's amount, any other pays 1. Tests
 * set the position first, then let a candy live through some frames and compare the player's gold.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Settings/SettingsIntegerVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Player/IPurchasableItem.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/Scenes/Map/Candy.h"
#include "Multiplication/Scenes/Map/CandyCoinsAmountProviderAsset.h"
#include "Multiplication/Scenes/Map/CoinsAmountPerSectionMapAsset.h"
#include "Multiplication/Scenes/Map/CoinsBar.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
using namespace Hollowpine::Multiplication::Scenes::Map;
using Hollowpine::Infrastructure::Settings::SettingsIntegerVariable;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;
using Hollowpine::Multiplication::App::Player::PlayerAsset;

namespace {

class CoinsTest : public Hollowpine::Tests::PlayerDataTest {
  protected:
    void SetUp() override {
        // Comes first, so that the assets made below work on the fresh store and not on an earlier
        // one.
        PlayerDataTest::SetUp();
        map = Assets::Create<CoinsAmountPerSectionMapAsset>("CoinsPerSection");
        // Sections are numbered from 1 here while the section variable counts from 0, so index 0
        // pays 3, index 1 pays 5 and index 2 pays 8.
        map->mapItems = {{1, 3}, {2, 5}, {3, 8}};
        section = Assets::Create<GlobalIntegerVariable>("CurrentSectionIndex");
        level = Assets::Create<GlobalIntegerVariable>("CurrentLevelIndex");
        action = Assets::Create<GlobalIntegerVariable>("CurrentActionIndex");
        latest = Assets::Create<SettingsIntegerVariable>("LatestActionIndexCode");
        provider = Assets::Create<CandyCoinsAmountProviderAsset>("CandyCoins");
        provider->coinsAmountMap = map;
        provider->currentSectionIndex = section;
        provider->currentLevelIndex = level;
        provider->currentActionIndex = action;
        provider->latestActionIndexCode = latest;
        player = Assets::Create<PlayerAsset>("Player");
    }

    // Section and level count from 0, but the action counts from 1.
    void PlayAction(int sectionIndex, int levelIndex, int actionIndex) {
        section->SetValue(sectionIndex);
        level->SetValue(levelIndex);
        action->SetValue(actionIndex);
    }

    // A candy shown in the level and then taken away: returns what it paid.
    int CollectCandy() {
        auto& object = CreateObject("Candy");
        auto& label = object.CreateChild("Amount").AddComponent<Text>();
        auto& candy = object.AddComponent<Candy>();
        // Connected before the frame below, by the end of which the candy must have filled its
        // label.
        candy.player = player;
        candy.amountLabel = &label;
        candy.coinsAmountProvider = provider;
        // Gold is read before the first frame and again after the last, so the payment is counted
        // whether it comes on showing, hiding or destroying the candy.
        const int before = player->Gold().Value();
        app.RunFrame();
        // Copied now, because the label is a child of the object destroyed below.
        shownLabel = label.GetText();
        object.SetActive(false);
        Destroy(&object);
        app.RunFrame();
        return player->Gold().Value() - before;
    }

    Application app;
    std::shared_ptr<CoinsAmountPerSectionMapAsset> map;
    std::shared_ptr<GlobalIntegerVariable> section, level, action;
    std::shared_ptr<SettingsIntegerVariable> latest;
    std::shared_ptr<CandyCoinsAmountProviderAsset> provider;
    std::shared_ptr<PlayerAsset> player;
    std::string shownLabel;
};

TEST_F(CoinsTest, ActionCodeCombinesSectionLevelAndAction) {
    PlayAction(1, 2, 3);
    // (1 + 1) * 100 + (2 + 1) * 10 + (3 - 1) = 232. Later sections and levels therefore give
    // greater codes, which lets one stored number stand for the progress so far.
    EXPECT_EQ(provider->CurrentActionIndexCode(), 232);
    PlayAction(0, 0, 1);
    EXPECT_EQ(provider->CurrentActionIndexCode(), 110);
}

TEST_F(CoinsTest, FirstCompletionPaysTheSectionAmountAndAReplayPaysOne) {
    PlayAction(0, 0, 1);
    EXPECT_EQ(CollectCandy(), 3);
    EXPECT_EQ(shownLabel, "3 \u00D7");
    EXPECT_EQ(latest->Value(), 110);
    // The code is 110 again and no longer above the stored 110, so this counts as a replay.
    EXPECT_EQ(CollectCandy(), 1) << "the same action again";
    EXPECT_EQ(shownLabel, "1 \u00D7");
    EXPECT_EQ(latest->Value(), 110);
    EXPECT_EQ(player->Gold().Value(), 4);
}

TEST_F(CoinsTest, OnlyTheFurthestRewardedActionIsRemembered) {
    PlayAction(1, 2, 2); // 231
    EXPECT_EQ(CollectCandy(), 5);
    PlayAction(1, 0, 3); // 212: an action of an earlier level, never rewarded
    EXPECT_EQ(CollectCandy(), 1);
    // 212 is below 231, so the smaller code must not replace the stored one; otherwise actions
    // already rewarded would pay in full again.
    EXPECT_EQ(latest->Value(), 231);
    PlayAction(2, 0, 1); // 310
    EXPECT_EQ(CollectCandy(), 8);
    EXPECT_EQ(latest->Value(), 310);
}

TEST_F(CoinsTest, RewardedCodeAndCoinsSurviveARestart) {
    PlayAction(0, 3, 2);
    EXPECT_EQ(CollectCandy(), 3);
    // A new run of the game: fresh assets over the same store.
    auto nextLatest = std::make_shared<SettingsIntegerVariable>();
    // The name ties the variable to its stored value: a new variable with the same name reads what
    // the old one saved.
    nextLatest->SetName("LatestActionIndexCode");
    provider->latestActionIndexCode = nextLatest;
    // (0 + 1) * 100 + (3 + 1) * 10 + (2 - 1) = 141.
    EXPECT_EQ(nextLatest->Value(), 141);
    // The position has not changed and its code equals the stored one, so the new run pays 1 and
    // not 3.
    EXPECT_EQ(provider->GetCoinsAmount(), 1);
    PlayerAsset nextPlayer;
    EXPECT_EQ(nextPlayer.Gold().Value(), 3);
}

TEST_F(CoinsTest, SectionMissingFromTheMapFailsTheLookup) {
    // Index 5 means section 6, and the map lists only 1 to 3. The lookup throws and does not fall
    // back to some amount.
    PlayAction(5, 0, 1);
    EXPECT_THROW((void)provider->GetCoinsAmount(), KeyNotFoundException);
}

TEST_F(CoinsTest, SectionListedTwiceFailsTheMap) {
    // Section 2 is now listed twice, and even the lookup of section 1 fails: the list is checked
    // as a whole.
    map->mapItems.push_back({2, 1});
    EXPECT_THROW((void)map->GetCoinsAmountFor(1), ArgumentException);
}

struct Hat : Hollowpine::Multiplication::App::Player::IPurchasableItem {
    [[nodiscard]] std::string ItemId() const override { return "hat_red"; }
    [[nodiscard]] int Price() const override { return 2; }
};

TEST_F(CoinsTest, CoinBarFollowsCandiesAndPurchases) {
    // The bar starts at 4, the candy of the first section adds 3 to make 7, and the hat takes 2 to
    // leave 5.
    player->SetGoldAmount(4);
    auto& bar = CreateObject("CoinsBar");
    auto& label = bar.CreateChild("Label").AddComponent<Text>();
    auto& coins = bar.AddComponent<CoinsBar>();
    coins.player = player;
    coins.label = &label;
    app.RunFrame();
    EXPECT_EQ(label.GetText(), "4");

    PlayAction(0, 0, 1);
    CollectCandy();
    EXPECT_EQ(label.GetText(), "7");
    // No frame runs between the purchase and the check, so the label has to follow the change of
    // gold directly and not wait for an update.
    player->PurchaseItem(Hat{});
    EXPECT_EQ(label.GetText(), "5");
}

} // namespace
