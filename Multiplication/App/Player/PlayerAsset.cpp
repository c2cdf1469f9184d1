/*
 * Holds the coins and the two item lists in memory and mirrors them to one encrypted record. The
 * public methods that touch this state call EnsureLoaded first, and those that change it end with
 * Save, which writes the record as a whole. That order is essential: saving before loading would
 * replace the stored purse with an empty one. Purchases may repeat an id, while found items behave
 * as a set.
 */
#include "Multiplication/App/Player/PlayerAsset.h"

#include "Engine/Core/Exceptions.h"
#include "Multiplication/Player/PlayerGameState.h"
#include "Multiplication/Player/StoredRecord.h"

#include <algorithm>
#include <limits>

namespace Hollowpine::Multiplication::App::Player {
namespace {

using Multiplication::Player::PlayerGameState;
using Multiplication::Player::StoredRecord;
using Multiplication::Player::StoredValueKind;

// Coins never wrap around: a sum beyond the int32 range stops at its edge.
int ClampedSum(int a, int b) {
    // Added in 64 bits, where two ints cannot overflow, then clamped: 2147483647 + 1 stays
    // 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// The reference leads to the member itself, so a caller can keep it and see later changes as long
// as the asset lives.
const Engine::IReadOnlyReactiveProperty<int>& PlayerAsset::Gold() {
    EnsureLoaded();
    return gold;
}

const Engine::IReadOnlyReactiveCollection<std::string>& PlayerAsset::PurchasedItems() {
    EnsureLoaded();
    return purchasedItems;
}

const std::vector<std::string>& PlayerAsset::OpenedItems() {
    EnsureLoaded();
    return openedItems;
}

bool PlayerAsset::CanPurchase(const IPurchasableItem& item) {
    EnsureLoaded();
    return gold.Value() >= item.Price();
}

void PlayerAsset::PurchaseItem(const IPurchasableItem& item) {
    EnsureLoaded();
    // Checked before anything changes. A price equal to the purse is affordable: 30 coins buy an
    // item for 30 and leave 0.
    if (!CanPurchase(item)) throw Engine::ArgumentOutOfRangeException("item", "Not enough gold to pay for item.");
    const auto itemId = item.ItemId();
    // Earlier purchases are not looked up, so buying the same item again adds its id again and
    // costs its price again.
    purchasedItems.Add(itemId);
    gold.SetValue(ClampedSum(gold.Value(), -item.Price()));
    Save();
    // Last, so that a listener reading the purse finds the item added and the coins already taken.
    itemPurchased.OnNext(itemId);
}

// Answers from the found items alone; neither a purchase nor the price makes an item available
// here.
bool PlayerAsset::IsItemAvailable(const IPurchasableItem& item) {
    EnsureLoaded();
    return std::ranges::find(openedItems, item.ItemId()) != openedItems.end();
}

void PlayerAsset::MarkItemAsFound(const IPurchasableItem& item) {
    EnsureLoaded();
    auto itemId = item.ItemId();
    // Finding an item again keeps its first place in the order.
    if (std::ranges::find(openedItems, itemId) == openedItems.end()) openedItems.push_back(std::move(itemId));
    Save();
}

void PlayerAsset::AddGold(int coinsAmount) {
    EnsureLoaded();
    // A negative amount takes coins away.
    gold.SetValue(ClampedSum(gold.Value(), coinsAmount));
    Save();
}

// Takes the amount as given, with no range check; SetMoneyAmountPanel refuses negative numbers
// before it calls this.
void PlayerAsset::SetGoldAmount(int coinsAmount) {
    EnsureLoaded();
    gold.SetValue(coinsAmount);
    Save();
}

void PlayerAsset::EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    auto state = StoredRecord::Read<PlayerGameState>("PlayerAsset", Key, StoredValueKind::Encrypted);
    gold.SetValue(state.Gold);
    purchasedItems.Clear();
    // Repeats are kept here, since each entry stands for one purchase.
    for (auto& itemId : state.PurchasedItems) purchasedItems.Add(std::move(itemId));
    // A set: a stored list with repeats keeps each id once.
    openedItems.clear();
    for (auto& itemId : state.OpenedItems)
        if (std::ranges::find(openedItems, itemId) == openedItems.end()) openedItems.push_back(std::move(itemId));
}

void PlayerAsset::Save() {
    PlayerGameState state;
    state.Gold = gold.Value();
    state.PurchasedItems = purchasedItems.Items();
    state.OpenedItems = openedItems;
    StoredRecord::Write(Key, state, StoredValueKind::Encrypted);
    // The write above goes to the preference store; this call flushes it.
    Engine::Preferences::Current().Save();
}

} // namespace Hollowpine::Multiplication::App::Player
