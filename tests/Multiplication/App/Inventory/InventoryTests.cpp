// The wardrobe: the worn item of each category stored and read back, a stale stored id,
// the combined skin of the worn items, found prizes, and a purse naming unknown items.
#include "Multiplication/App/Inventory/Inventory.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Skeleton/SkeletonData.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Multiplication::App::Inventory::InventoryAsset;
using Multiplication::App::Inventory::ItemPointer;
using Multiplication::App::Player::PlayerAsset;

class InventoryTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        inventory = Fresh();
    }
    // The game's own wardrobe, read as on a new start of the game.
    static std::shared_ptr<InventoryAsset> Fresh() {
        auto fresh = std::make_shared<InventoryAsset>("Inventory");
        fresh->Load();
        return fresh;
    }
    std::string Shown(const InventoryAsset& wardrobe, const char* slot) {
        const auto data = wardrobe.SkeletonData();
        auto skin = inventory->Skin().Value();
        // The slot name serves twice, to find the slot and as the name of the attachment in it. No
        // skin and no attachment both end in null, so an empty result means that nothing is shown
        // there.
        const auto* shown = skin ? skin->GetAttachment(data->FindSlot(slot), slot) : nullptr;
        // Keeps what follows the last slash. Without a slash, rfind gives npos, adding 1 wraps to
        // 0, and the whole string is returned.
        return shown ? shown->picture.substr(shown->picture.rfind('/') + 1) : std::string{};
    }

    std::shared_ptr<InventoryAsset> inventory;
};

TEST_F(InventoryTest, FirstStartWearsTheFirstItemOfEveryCategory) {
    ASSERT_EQ(inventory->Categories().size(), 4u);
    for (const auto& category : inventory->Categories())
        EXPECT_EQ(category->SelectedItem().Value(), category->items.front()) << category->Name();
    // The first hat is the item for wearing none, so its slot has no attachment although an item
    // is selected.
    EXPECT_EQ(Shown(*inventory, "hat"), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(InventoryTest, WornItemIsStoredAndReadBackOnTheNextStart) {
    // Selecting through the wardrobe finds the item's category and stores the id at once; there is
    // no separate save call.
    inventory->SelectItem(inventory->FindItem("hat_top_hat"));
    EXPECT_EQ(Engine::EncryptedPreferences::GetString("inventory_hat_selected_item"), "hat_top_hat");
    EXPECT_EQ(Shown(*inventory, "hat"), "top_hat.svg");
    // A new wardrobe replaces the old one, so the checks below can only see what came from
    // storage, the rebuilt skin included.
    inventory = Fresh();
    EXPECT_EQ(inventory->FindCategory("hat")->SelectedItem().Value()->ItemId(), "hat_top_hat");
    EXPECT_EQ(Shown(*inventory, "hat"), "top_hat.svg");
}

TEST_F(InventoryTest, CombinedSkinDressesEverySlotAndFollowsEachChange) {
    int skins = 0;
    // Subscribing reports the first combination at once, which makes 1; the hat, the glasses and
    // the vest add one each, 4 in all.
    auto subscription = inventory->Skin().Subscribe([&](const auto&) { ++skins; });
    inventory->SelectItem(inventory->FindItem("hat_cap"));
    inventory->SelectItem(inventory->FindItem("glasses_sun"));
    inventory->SelectItem(inventory->FindItem("body_vest"));
    EXPECT_EQ(Shown(*inventory, "hat"), "cap.svg");
    EXPECT_EQ(Shown(*inventory, "glasses"), "sunglasses.svg");
    // Slots need not be named like categories: an item of the body category dresses the slot
    // "shirt".
    EXPECT_EQ(Shown(*inventory, "shirt"), "vest.svg");
    EXPECT_EQ(skins, 4) << "the first combination, then one per change";
    inventory->SelectItem(inventory->FindItem("hat_cap"));
    EXPECT_EQ(skins, 4) << "wearing what is worn rebuilds nothing";
    inventory->SelectItem(inventory->FindItem("hat_none"));
    EXPECT_EQ(Shown(*inventory, "hat"), "") << "taken off";
    subscription.Dispose();
}

TEST_F(InventoryTest, StaleStoredItemWearsTheFirstAndIsReported) {
    // The wardrobe of SetUp is already loaded, so the stale id takes effect only with the fresh
    // one made next.
    Engine::EncryptedPreferences::SetString("inventory_hat_selected_item", "hat_from_a_later_version");
    inventory = Fresh();
    EXPECT_EQ(inventory->FindCategory("hat")->SelectedItem().Value()->ItemId(), "hat_none");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("hat_from_a_later_version"), std::string::npos) << errors[0];
    // Falling back to the first item must not write to storage; the unknown id stays until the
    // player chooses again.
    EXPECT_EQ(Engine::EncryptedPreferences::GetString("inventory_hat_selected_item"), "hat_from_a_later_version")
        << "left for the next choice to replace";
}

TEST_F(InventoryTest, ItemOfAnotherCategoryIsRefusedAndNothingStored) {
    const auto hats = inventory->FindCategory("hat");
    // Asks the category itself, which accepts only its own items; the wardrobe's SelectItem would
    // have passed the glasses on to theirs.
    EXPECT_THROW(hats->SelectItem(inventory->FindItem("glasses_round")), Engine::ArgumentOutOfRangeException);
    // The missing key also shows that the load in SetUp stores nothing: wearing the first item by
    // default is not a stored choice.
    EXPECT_FALSE(Engine::EncryptedPreferences::HasKey("inventory_hat_selected_item"));
}

TEST_F(InventoryTest, FoundPrizeIsWornWithoutCoins) {
    PlayerAsset player;
    const auto crown = inventory->FindItem("hat_crown");
    ASSERT_TRUE(crown && crown->hiddenItem);
    EXPECT_FALSE(player.IsItemAvailable(*crown));
    // Does both halves in one call, marking the item as found in the purse and wearing it. The
    // purse starts without coins and stays at 0.
    Multiplication::App::Inventory::HandOutFoundItem(player, *inventory, crown);
    EXPECT_TRUE(player.IsItemAvailable(*crown));
    EXPECT_EQ(player.Gold().Value(), 0);
    EXPECT_EQ(inventory->FindCategory("hat")->SelectedItem().Value(), crown);
}

TEST_F(InventoryTest, PurseNamingUnknownItemsKeepsTheKnownOnesAndReportsTheRest) {
    PlayerAsset player;
    player.AddGold(50);
    player.PurchaseItem(*inventory->FindItem("hat_cap"));
    // An item that no category of the wardrobe holds, as a purse could name after the content has
    // changed. Its price of 1 and the 4 for the cap are well within the 50 coins, so both
    // purchases go through.
    struct Unknown final : Multiplication::App::Player::IPurchasableItem {
        std::string ItemId() const override { return "hat_old_beret"; }
        int Price() const override { return 1; }
    } unknown;
    player.PurchaseItem(unknown);
    // Only errors from the report that follows shall be counted.
    errors.clear();
    const auto reported = inventory->ReportUnknownItems(player);
    EXPECT_EQ(reported, std::vector<std::string>{"hat_old_beret"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("hat_old_beret"), std::string::npos);
    EXPECT_EQ(player.PurchasedItems().Count(), 2u) << "nothing is dropped from the purse";
}

TEST(InventoryContent, RefusesAWardrobeWithTwoItemsOfOneId) {
    InventoryAsset inventory("Broken");
    std::string error;
    // A double id refuses the whole wardrobe: the load returns false and names the id in the error
    // text handed back through the last argument.
    EXPECT_FALSE(inventory.LoadFrom(R"({"categories": [{"name": "hat", "items": [
        {"name": "a", "id": "same"}, {"name": "b", "id": "same"}]}]})",
                                    "items.json", &error));
    EXPECT_NE(error.find("'same'"), std::string::npos) << error;
}

// An id of nothing but spaces counts as missing. The id is then the prefix inventory_item_ with
// the name, so "beret" becomes inventory_item_beret, and renaming such an item changes its id.
TEST(InventoryContent, ItemWithoutIdIsKnownByItsName) {
    InventoryAsset inventory("Plain");
    ASSERT_TRUE(inventory.LoadFrom(R"({"categories": [{"name": "hat", "items": [{"name": "beret", "id": "  "}]}]})",
                                   "items.json"));
    EXPECT_EQ(inventory.Categories()[0]->items[0]->ItemId(), "inventory_item_beret");
}

} // namespace
} // namespace Hollowpine::Tests

#include "Multiplication/App/Inventory/InventoryBrowser.h"

namespace Hollowpine::Tests {
namespace {

using Multiplication::App::Inventory::InventoryAction;
using Multiplication::App::Inventory::InventoryBrowser;

// Adds a purse to the wardrobe fixture. Browser and test share both objects, so a test can change
// the purse and see an open browser follow.
class BrowserTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        player = std::make_shared<PlayerAsset>();
    }
    // Position 1 is the hats. Browsing starts on the worn item, which is hat_none as long as the
    // test has chosen nothing else.
    InventoryBrowser Hats() {
        InventoryBrowser browser(inventory, player);
        browser.SelectCategory(1);
        return browser;
    }
    std::shared_ptr<PlayerAsset> player;
};

TEST_F(BrowserTest, BrowsingWrapsRoundAndSkipsHiddenItemsNotFound) {
    auto browser = Hats();
    EXPECT_EQ(browser.Shown()->ItemId(), "hat_none");
    // Stepping back from the first hat wraps to the end, where the crown stands last. It is hidden
    // and not found, so the step goes on to the graduation cap before it.
    browser.Previous();
    EXPECT_EQ(browser.Shown()->ItemId(), "hat_graduation_cap") << "the crown is hidden";
    browser.Next();
    EXPECT_EQ(browser.Shown()->ItemId(), "hat_none");
    // The browser is already open when the crown is found; the same step back now stops on it.
    player->MarkItemAsFound(*inventory->FindItem("hat_crown"));
    browser.Previous();
    EXPECT_EQ(browser.Shown()->ItemId(), "hat_crown");
    EXPECT_EQ(inventory->FindCategory("hat")->SelectedItem().Value()->ItemId(), "hat_none") << "browsing wears nothing";
}

struct ActionCase {
    const char* name;
    int coins;
    const char* item;
    InventoryAction action;
    // The price less the coins when they fall short, otherwise 0: the cap costs 4, so 3 coins
    // leave 1 missing.
    int missing;
};

class BrowserAction : public BrowserTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(BrowserAction, FollowsTheCoinsAndWhatIsOwned) {
    const auto& c = GetParam();
    player->AddGold(c.coins);
    auto browser = Hats();
    // Ends only if browsing can reach the item. A hidden item that was not found, or an id of
    // another category, would keep this going round forever.
    while (browser.Shown()->ItemId() != c.item)
        browser.Next();
    EXPECT_EQ(browser.Action(), c.action);
    EXPECT_EQ(browser.MissingCoins(), c.missing);
}

// The cap at 4 and at 3 coins tests both sides of its price. hat_none is worn from the start yet
// gives Worn and not TakeOff, as there is nothing to take off.
INSTANTIATE_TEST_SUITE_P(Cases, BrowserAction,
                         ::testing::Values(ActionCase{"Affordable", 4, "hat_cap", InventoryAction::Buy, 0},
                                           ActionCase{"OneCoinShort", 3, "hat_cap", InventoryAction::Missing, 1},
                                           ActionCase{"NoCoins", 0, "hat_top_hat", InventoryAction::Missing, 12},
                                           ActionCase{"NothingIsWornAtFirst", 0, "hat_none", InventoryAction::Worn, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserTest, BuyingPaysWearsAndStoresBothAtOnce) {
    player->AddGold(5);
    auto browser = Hats();
    browser.Next();
    ASSERT_EQ(browser.Shown()->ItemId(), "hat_cap");
    // One press buys and puts on: 5 coins less the price of 4 leave 1, and the action moves on to
    // TakeOff.
    EXPECT_TRUE(browser.Press());
    EXPECT_EQ(player->Gold().Value(), 1);
    EXPECT_EQ(browser.Action(), InventoryAction::TakeOff);
    EXPECT_EQ(Engine::EncryptedPreferences::GetString("inventory_hat_selected_item"), "hat_cap");
    // Read with no save call in between, so the purchase itself must have written the purse, coins
    // and item together.
    const auto stored = Engine::EncryptedPreferences::GetString("player_state");
    EXPECT_NE(stored.find("\"Gold\":1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("hat_cap"), std::string::npos) << stored;
    // The same button now takes the cap off by wearing hat_none. The cap stays bought, so the next
    // action is PutOn and not Buy.
    EXPECT_TRUE(browser.Press()) << "taken off";
    EXPECT_EQ(inventory->FindCategory("hat")->SelectedItem().Value()->ItemId(), "hat_none");
    EXPECT_EQ(browser.Action(), InventoryAction::PutOn) << "bought stays bought";
}

TEST_F(BrowserTest, TooFewCoinsChangeNothing) {
    player->AddGold(3);
    auto browser = Hats();
    browser.Next();
    // With 3 coins for a cap of 4 the press reports false, and purse, purchases and worn hat must
    // all stay as they were.
    EXPECT_FALSE(browser.Press());
    EXPECT_EQ(player->Gold().Value(), 3);
    EXPECT_EQ(player->PurchasedItems().Count(), 0u);
    EXPECT_EQ(inventory->FindCategory("hat")->SelectedItem().Value()->ItemId(), "hat_none");
}

} // namespace
} // namespace Hollowpine::Tests

#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Multiplication/App/Inventory/InventoryAnalytics.h"

namespace Hollowpine::Tests {
namespace {

// Puts a recording service in place of the real analytics, so tests can read the events sent. Each
// test gets a fixture of its own and so starts with an empty list.
class InventoryAnalyticsTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        Engine::Analytics::SetService(service);
    }
    void TearDown() override {
        // The service is set for the whole program, so it is taken out again before the rest is
        // torn down and does not reach later tests.
        Engine::Analytics::SetService(nullptr);
        BrowserTest::TearDown();
    }
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : service->events)
            names.push_back(event.name);
        return names;
    }
    std::string Parameter(std::size_t event, const std::string& key) const {
        for (const auto& [name, value] : service->events.at(event).parameters)
            if (name == key) return value;
        return "<none>";
    }
    std::shared_ptr<Engine::RecordingAnalyticsService> service = std::make_shared<Engine::RecordingAnalyticsService>();
};

TEST_F(InventoryAnalyticsTest, PurchaseIsToldWithTheActiveLevel) {
    // Section 2 and level 3 are joined with a dot to the "2.3" expected below.
    Multiplication::App::Player::GameState::Progress().SetActiveSectionAndLevel(2, 3, true);
    // Has to start before the purchase to hear of it. Adding coins sends nothing, as the single
    // event below shows.
    auto tracking = Multiplication::App::Inventory::TrackPurchases(*player);
    player->AddGold(10);
    auto browser = Hats();
    browser.Next();
    browser.Press();
    ASSERT_EQ(Names(), std::vector<std::string>{"ItemPurchased"});
    EXPECT_EQ(Parameter(0, "levelId"), "2.3");
    EXPECT_EQ(Parameter(0, "itemId"), "hat_cap");
    tracking.Dispose();
}

// The tracker compares the look at each map with the one it remembers. The first call has nothing
// to compare with and sends nothing, two changes before the second call make one event, and the
// third finds the look unchanged.
TEST_F(InventoryAnalyticsTest, ChangedLookIsToldOnceAtTheNextMapAndNotAgain) {
    Multiplication::App::Inventory::LookTracker tracker;
    EXPECT_FALSE(tracker.OnMapLoaded(*inventory)) << "the first map only remembers";
    inventory->SelectItem(inventory->FindItem("glasses_sun"));
    inventory->SelectItem(inventory->FindItem("body_vest"));
    EXPECT_TRUE(tracker.OnMapLoaded(*inventory));
    EXPECT_FALSE(tracker.OnMapLoaded(*inventory));
    ASSERT_EQ(Names(), std::vector<std::string>{"LookChanged"});
    EXPECT_EQ(Parameter(0, "glassId"), "glasses_sun");
    EXPECT_EQ(Parameter(0, "bodyId"), "body_vest");
    // The event carries the whole look, so categories that did not change are sent too, here with
    // their first items.
    EXPECT_EQ(Parameter(0, "hatId"), "hat_none");
    EXPECT_EQ(Parameter(0, "hammerId"), "hammer_none");
}

} // namespace
} // namespace Hollowpine::Tests
