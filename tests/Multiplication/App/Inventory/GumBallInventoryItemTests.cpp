// The prize of a gum-ball machine: nothing while it is shown; found, worn and stored as
// worn when it goes away, without coins, a prize with a price too; a machine that never
// showed its prize gives nothing. The wardrobe screen still offers a priced prize for its
// price, and buying it changes nothing that is worn. The prizes of the content file.
#include "Multiplication/App/Inventory/GumBallInventoryItem.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Multiplication/App/Inventory/InventoryBrowser.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Hollowpine::Tests {
namespace {

using Multiplication::App::Inventory::GumBallInventoryItem;
using Multiplication::App::Inventory::InventoryAction;
using Multiplication::App::Inventory::InventoryAsset;
using Multiplication::App::Inventory::InventoryBrowser;
using Multiplication::App::Player::PlayerAsset;

class GumBallTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // Loading reads the stored choices, so the store of the base fixture has to be set up
        // first.
        inventory = Fresh();
        player = std::make_shared<PlayerAsset>();
    }
    // The game's own wardrobe, read as on a new start of the game.
    static std::shared_ptr<InventoryAsset> Fresh() {
        auto fresh = std::make_shared<InventoryAsset>("Inventory");
        fresh->Load();
        return fresh;
    }
    // The prize on an object of its own, as the machine shows it.
    GumBallInventoryItem& Prize(const std::string& itemId, bool shown = true) {
        auto& object = Engine::CreateObject("Prize");
        // Set before the component is added: with shown false the prize component never sees its
        // object active, which is the case of a machine that never showed its prize.
        object.SetActive(shown);
        auto& prize = object.AddComponent<GumBallInventoryItem>();
        prize.player = player;
        prize.inventoryItem = inventory->FindItem(itemId);
        prize.inventory = inventory;
        return prize;
    }
    // Looks only at the found items of the purse. Bought items are kept in a separate list, so a
    // prize can be found without being purchased.
    static bool Found(PlayerAsset& purse, const std::string& id) {
        const auto& opened = purse.OpenedItems();
        return std::ranges::find(opened, id) != opened.end();
    }
    // The category must exist in the loaded wardrobe and have a worn item, as neither pointer is
    // checked here.
    std::string Worn(const std::string& category) const {
        return inventory->FindCategory(category)->SelectedItem().Value()->ItemId();
    }

    Engine::Application app;
    std::shared_ptr<InventoryAsset> inventory;
    std::shared_ptr<PlayerAsset> player;
};

struct PrizeCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    const char* item;
    // Has to be the category that holds the item, since the worn item of this category is compared
    // with the item's id.
    const char* category;
    int coins;  // in the purse when the prize comes
};

class HandedOutPrize : public GumBallTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(HandedOutPrize, IsFoundAndWornWhenItGoesAwayWithoutTakingCoins) {
    const auto& c = GetParam();
    player->AddGold(c.coins);
    auto& prize = Prize(c.item);
    ASSERT_NE(prize.inventoryItem, nullptr);
    const std::string before = Worn(c.category);
    app.RunFrames(2);
    EXPECT_FALSE(Found(*player, c.item)) << "shown, not given yet";
    EXPECT_EQ(Worn(c.category), before);

    // No frame is run between this call and the checks, so the prize must be handed out within
    // SetActive itself and not on a later update.
    prize.GetSceneObject().SetActive(false);
    EXPECT_TRUE(Found(*player, c.item));
    EXPECT_EQ(Worn(c.category), c.item);
    EXPECT_EQ(player->Gold().Value(), c.coins) << "a prize costs nothing";
    EXPECT_EQ(player->PurchasedItems().Count(), 0u) << "found is not bought";

    // Both are stored: a new start finds the prize found and worn.
    EXPECT_EQ(Engine::EncryptedPreferences::GetString("inventory_" + std::string(c.category) + "_selected_item"), c.item);
    // A new purse reads the stored state as it is constructed, without a load call; the wardrobe
    // needs the Load in Fresh for the same.
    PlayerAsset restarted;
    EXPECT_TRUE(Found(restarted, c.item));
    inventory = Fresh();
    EXPECT_EQ(Worn(c.category), c.item);
}

// The priced wand comes once with an empty purse and once with 50 coins: the first shows that
// lacking coins does not hold the prize back, the second that coins at hand are not taken, so the
// purse still holds 50.
INSTANTIATE_TEST_SUITE_P(Prizes, HandedOutPrize,
                         ::testing::Values(PrizeCase{"FreeCrown", "hat_crown", "hat", 0},
                                           PrizeCase{"PricedWandNeverBought", "hammer_magic_wand", "hammer", 0},
                                           PrizeCase{"PricedWandWithTheCoinsToBuyIt", "hammer_magic_wand", "hammer", 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GumBallTest, MachineThatNeverShowedItsPrizeGivesNothing) {
    auto& prize = Prize("hat_crown", false);
    app.RunFrames(2);
    // The object goes away here as well, but it was never active, so its end must not count as the
    // end of a shown prize. The frame after it lets the destruction finish before the checks.
    Engine::Destroy(&prize.GetSceneObject());
    app.RunFrame();
    EXPECT_FALSE(Found(*player, "hat_crown"));
    EXPECT_EQ(Worn("hat"), "hat_none");
}

TEST_F(GumBallTest, SceneClosingOnTheShownPrizeHandsItOut) {
    auto& prize = Prize("hat_crown");
    app.RunFrame();
    // Nothing hides the prize first: destroying an active object has to hand it out just as
    // SetActive(false) does, or a player leaving the scene early would lose the prize.
    Engine::Destroy(&prize.GetSceneObject());
    app.RunFrame();
    EXPECT_TRUE(Found(*player, "hat_crown"));
    EXPECT_EQ(Worn("hat"), "hat_crown");
}

TEST_F(GumBallTest, PrizeShownTwiceIsFoundOnce) {
    auto& prize = Prize("hat_crown");
    for (int i = 0; i < 2; ++i) {
        // Changes nothing in the first round, as the prize starts out shown; in the second it
        // brings the prize back after it was handed out. The prize thus goes away twice, and
        // comparing the whole list below shows a double entry.
        prize.GetSceneObject().SetActive(true);
        app.RunFrame();
        prize.GetSceneObject().SetActive(false);
    }
    EXPECT_EQ(player->OpenedItems(), std::vector<std::string>{"hat_crown"});
}

TEST_F(GumBallTest, PrizeWithoutItsPurseGivesNothingAndSaysSo) {
    auto& prize = Prize("hat_crown");
    // Taken away after the component was set up but before the prize goes away, the moment at
    // which the purse is needed.
    prize.player = nullptr;
    std::vector<std::string> warnings;
    const auto id = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Warning) warnings.push_back(line.message);
    });
    app.RunFrame();
    prize.GetSceneObject().SetActive(false);
    // The listener writes to a local vector by reference, so it is removed before the first ASSERT
    // that could leave the test.
    Engine::Log::RemoveListener(id);
    // Without a purse the wardrobe stays untouched too: the prize is not worn when it cannot be
    // marked as found.
    EXPECT_EQ(Worn("hat"), "hat_none");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[GumBallInventoryItem]"), std::string::npos) << warnings[0];
}

// A found prize with a price is worn, yet not owned: the wardrobe offers it for its price
// (or says how many coins are missing), and buying it pays and keeps it worn without
// putting anything on anew.
TEST_F(GumBallTest, FoundPricedPrizeIsStillOfferedForItsPriceAndBuyingItKeepsItWorn) {
    auto& prize = Prize("hammer_magic_wand");
    app.RunFrame();
    prize.GetSceneObject().SetActive(false);
    const auto wand = inventory->FindItem("hammer_magic_wand");
    // The steps below need a real price: for a free item, Price() - 1 would add minus one coin.
    ASSERT_GT(wand->Price(), 0);

    InventoryBrowser browser(inventory, player);
    // Categories are chosen by position, so the next line makes sure that position 3 is still the
    // hammers after a change of the content file.
    browser.SelectCategory(3);
    ASSERT_EQ(browser.Category().Name(), "hammer");
    ASSERT_EQ(browser.Shown(), wand) << "the browsing starts on what is worn";
    // One coin under the price gives Missing with 1 coin to go, one more coin turns the same item
    // into Buy, and the purchase then brings the purse to exactly 0.
    player->AddGold(wand->Price() - 1);
    EXPECT_EQ(browser.Action(), InventoryAction::Missing);
    EXPECT_EQ(browser.MissingCoins(), 1);
    player->AddGold(1);
    EXPECT_EQ(browser.Action(), InventoryAction::Buy);

    int changes = 0;
    auto watch = inventory->FindCategory("hammer")->SelectedItem().AsObservable().Subscribe([&](const auto&) { ++changes; });
    // Subscribing can already report the current value, so counting starts anew here and covers
    // the purchase alone.
    changes = 0;
    EXPECT_TRUE(browser.Press());
    EXPECT_EQ(player->Gold().Value(), 0);
    EXPECT_EQ(player->PurchasedItems().Count(), 1u);
    EXPECT_EQ(Worn("hammer"), "hammer_magic_wand");
    EXPECT_EQ(changes, 0) << "already worn: nothing is put on anew";
    EXPECT_EQ(browser.Action(), InventoryAction::TakeOff);
    watch.Dispose();
}

// Ties the test to the content file: sections 1 and 2 have a prize. A section without one, or the
// number 0, gives null and does not throw, so callers have to check.
TEST_F(GumBallTest, EverySectionPrizeOfTheContentIsAHiddenItemOfItsOwn) {
    const auto crown = inventory->PrizeOfSection(1);
    const auto wand = inventory->PrizeOfSection(2);
    ASSERT_TRUE(crown && wand);
    EXPECT_EQ(crown->ItemId(), "hat_crown");
    EXPECT_EQ(wand->ItemId(), "hammer_magic_wand");
    EXPECT_EQ(inventory->PrizeOfSection(3), nullptr);
    EXPECT_EQ(inventory->PrizeOfSection(0), nullptr);
    for (const auto& prize : {crown, wand}) {
        // Hidden keeps the prize out of the wardrobe's browsing until it is found.
        EXPECT_TRUE(prize->hiddenItem) << prize->ItemId();
        EXPECT_NE(inventory->PictureOf(*prize), "") << prize->ItemId() << " has a picture to show as it is won";
    }
    EXPECT_TRUE(errors.empty());
}

TEST(GumBallContent, PrizeNamingNoItemOrASecondOneOfASectionIsLeftOutAndTheRestLoads) {
    std::vector<std::string> errors;
    // This test has no fixture that collects errors, so it listens for them itself.
    const auto id = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Error) errors.push_back(line.message);
    });
    InventoryAsset inventory("Prizes");
    // Of the four prizes, the crown is taken for section 1, hat_tiara is no item and leaves
    // section 2 empty, and the beret is refused as a second prize of section 1. The refusal does
    // not use the beret up: the last entry still gives it to section 3. That makes two errors, in
    // the order of the entries.
    const bool loaded = inventory.LoadFrom(R"({"categories": [{"name": "hat", "items": [
        {"name": "none", "id": "hat_none"}, {"name": "crown", "id": "hat_crown", "hidden": true},
        {"name": "beret", "id": "hat_beret", "hidden": true}]}],
        "prizes": [{"section": 1, "item": "hat_crown"}, {"section": 2, "item": "hat_tiara"},
                   {"section": 1, "item": "hat_beret"}, {"section": 3, "item": "hat_beret"}]})",
                                           "items.json");
    Engine::Log::RemoveListener(id);
    // A faulty prize is reported but does not fail the load, unlike two items with one id, which
    // refuse the whole wardrobe.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(inventory.PrizeOfSection(1)->ItemId(), "hat_crown") << "the first prize of a section stays";
    EXPECT_EQ(inventory.PrizeOfSection(2), nullptr);
    EXPECT_EQ(inventory.PrizeOfSection(3)->ItemId(), "hat_beret");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("items.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("hat_tiara"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("second prize"), std::string::npos) << errors[1];
}

} // namespace
} // namespace Hollowpine::Tests
