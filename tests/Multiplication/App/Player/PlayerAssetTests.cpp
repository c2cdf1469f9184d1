/*
 * Exercises the player's purse and item lists through PlayerAsset and compares them with what was
 * saved. Changes go in through one asset, and the result is read either from the encrypted
 * preferences with Stored or through a second asset built from the same store. This catches a
 * change that reaches memory but not the store. Purchases also raise an event, which must come
 * after the save, and a refused purchase must leave coins and items as they were.
 */
#include "Multiplication/App/Player/PlayerAsset.h"

#include "Engine/Core/Exceptions.h"
#include "Multiplication/Player/PlayerGameState.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>

using Hollowpine::Multiplication::App::Player::IPurchasableItem;
using Hollowpine::Multiplication::App::Player::PlayerAsset;
using Hollowpine::Multiplication::Player::PlayerGameState;

namespace Hollowpine::Tests {
namespace {

// Smallest item a purchase needs: a fixed id and a price.
class Item final : public IPurchasableItem {
public:
    Item(std::string id, int price) : id(std::move(id)), price(price) {}
    [[nodiscard]] std::string ItemId() const override { return id; }
    [[nodiscard]] int Price() const override { return price; }

private:
    std::string id;
    int price;
};

class PlayerAssetTest : public PlayerDataTest {
protected:
    // Reads the saved state without going through a PlayerAsset. If the text cannot be parsed, the
    // fallback has -1 coins and an item called unreadable, which no test expects, so a broken save
    // is not mistaken for an empty purse.
    PlayerGameState Stored() {
        return Engine::Json::FromText<PlayerGameState>(Engine::EncryptedPreferences::GetString("player_state"))
            .value_or(PlayerGameState{-1, {"unreadable"}, {}});
    }
};

TEST_F(PlayerAssetTest, FirstStartHasNoCoinsAndNoItems) {
    PlayerAsset player;
    EXPECT_EQ(player.Gold().Value(), 0);
    EXPECT_EQ(player.PurchasedItems().Count(), 0u);
    EXPECT_TRUE(player.OpenedItems().empty());
}

struct PurchaseCase {
    const char* name;
    int price;
    bool bought;
    int goldAfter;
};

class PurchaseTest : public PlayerAssetTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, BuysWhatTheCoinsCoverAndNothingElse) {
    const auto& c = GetParam();
    PlayerAsset player;
    player.AddGold(10);
    const Item item("hat.red", c.price);
    std::vector<std::string> raised;
    auto subscription = player.ItemPurchased().Subscribe([&](const std::string& id) {
        // Raised after the purse was saved.
        EXPECT_EQ(Stored().PurchasedItems, std::vector<std::string>{id});
        raised.push_back(id);
    });

    // The question and the purchase must agree, so CanPurchase is asked before the coins are
    // spent.
    EXPECT_EQ(player.CanPurchase(item), c.bought);
    if (c.bought) {
        player.PurchaseItem(item);
        EXPECT_EQ(raised, std::vector<std::string>{"hat.red"});
    } else {
        // Caught by hand because the parameter name and the message are checked too, not just the
        // exception type.
        try {
            player.PurchaseItem(item);
            FAIL() << "bought without enough coins";
        } catch (const Engine::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "item");
            EXPECT_EQ(error.BareMessage(), "Not enough gold to pay for item.");
        }
        EXPECT_TRUE(raised.empty());
    }
    EXPECT_EQ(player.Gold().Value(), c.goldAfter);
    // Holds for a refused purchase as well: the 10 coins were saved by AddGold and must still be
    // there.
    EXPECT_EQ(Stored().Gold, c.goldAfter);
    EXPECT_EQ(player.PurchasedItems().Count(), c.bought ? 1u : 0u);
    subscription.Dispose();
}

// With 10 coins, a price of 10 leaves 0 and a price of 3 leaves 7. A price of 11 is one too many
// and leaves 10. The exact price counts as affordable.
INSTANTIATE_TEST_SUITE_P(PlayerAsset, PurchaseTest,
                         ::testing::Values(PurchaseCase{"ExactPrice", 10, true, 0},
                                           PurchaseCase{"CheaperItem", 3, true, 7},
                                           PurchaseCase{"OneCoinShort", 11, false, 10}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerAssetTest, PurchasesKeepTheirOrderAcrossALoad) {
    {
        // The inner scope ends this player before the next one is built, so the reloaded values
        // have to come from the store.
        PlayerAsset player;
        player.SetGoldAmount(100);
        player.PurchaseItem(Item("glasses.blue", 20));
        player.PurchaseItem(Item("hat.red", 30));
        player.PurchaseItem(Item("body.star", 5));
    }
    PlayerAsset reloaded;
    EXPECT_EQ(reloaded.Gold().Value(), 45);
    // The ids are not in alphabetical order, so a list that was sorted on the way would fail. The
    // coins are 100 - 20 - 30 - 5 = 45.
    EXPECT_EQ(reloaded.PurchasedItems().Items(), (std::vector<std::string>{"glasses.blue", "hat.red", "body.star"}));
}

TEST_F(PlayerAssetTest, MarkingAnItemFoundTwiceStoresItOnce) {
    PlayerAsset player;
    const Item prize("hammer.gold", 0);
    EXPECT_FALSE(player.IsItemAvailable(prize));
    player.MarkItemAsFound(prize);
    player.MarkItemAsFound(prize);
    EXPECT_TRUE(player.IsItemAvailable(prize));
    EXPECT_EQ(Stored().OpenedItems, std::vector<std::string>{"hammer.gold"});
    // A new asset must load the single entry too, not just find it in the saved text.
    EXPECT_EQ(PlayerAsset().OpenedItems(), std::vector<std::string>{"hammer.gold"});
}

TEST_F(PlayerAssetTest, GoldChangesAreSavedAndPublished) {
    PlayerAsset player;
    std::vector<int> seen;
    auto subscription = player.Gold().AsObservable().Subscribe([&](int gold) { seen.push_back(gold); });
    player.AddGold(5);
    player.AddGold(2);
    player.SetGoldAmount(40);
    // The leading 0 is the current value, delivered on subscribing. Then come 5, 5 + 2 = 7, and
    // 40, which replaces the amount instead of adding to it.
    EXPECT_EQ(seen, (std::vector<int>{0, 5, 7, 40}));
    EXPECT_EQ(PlayerAsset().Gold().Value(), 40);
    subscription.Dispose();
}

TEST_F(PlayerAssetTest, StoredJsonUsesTheKeysLetterForLetter) {
    PlayerAsset player;
    player.AddGold(12);
    player.MarkItemAsFound(Item("gum.ball", 0));
    const auto json = Engine::Json::Value::parse(Engine::EncryptedPreferences::GetString("player_state"));
    // Compares the whole document, so a renamed or extra key fails, and an empty purchase list
    // must be written as an empty array.
    EXPECT_EQ(json, (Engine::Json::Value{{"Gold", 12},
                                         {"PurchasedItems", Engine::Json::Value::array()},
                                         {"OpenedItems", {"gum.ball"}}}));
    // The underlying store must not contain the plain key name, although the encrypted preferences
    // are read by that name.
    EXPECT_FALSE(store->HasKey("player_state"));
}

TEST_F(PlayerAssetTest, CoinsSaturateInsteadOfWrapping) {
    PlayerAsset player;
    // One below the largest int, so adding 5 would overflow. The sum has to stop at the maximum,
    // as a wrapped value would turn the purse negative.
    player.SetGoldAmount(std::numeric_limits<int>::max() - 1);
    player.AddGold(5);
    EXPECT_EQ(player.Gold().Value(), std::numeric_limits<int>::max());
}

} // namespace
} // namespace Hollowpine::Tests
