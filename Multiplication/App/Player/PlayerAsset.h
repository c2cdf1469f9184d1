#pragma once
// The coin purse and the items bought or found: one shared data asset. The stored
// state ("player_state", encrypted) is loaded on first use; every change is saved and
// flushed at once.
#include "Engine/Core/Asset.h"
#include "Engine/Reactive/ReactiveCollection.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"
#include "Multiplication/App/Player/IPurchasableItem.h"

#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Player {

class PlayerAsset : public Engine::Asset {
public:
    static constexpr const char* Key = "player_state";

    using Engine::Asset::Asset;

    [[nodiscard]] const Engine::IReadOnlyReactiveProperty<int>& Gold();
    [[nodiscard]] const Engine::IReadOnlyReactiveCollection<std::string>& PurchasedItems();
    // Ids of found items, each once, in the order they were found.
    [[nodiscard]] const std::vector<std::string>& OpenedItems();
    // Raised with the item id after each purchase, once the purse is saved.
    [[nodiscard]] Engine::Observable<std::string> ItemPurchased() const { return itemPurchased.AsObservable(); }

    [[nodiscard]] bool CanPurchase(const IPurchasableItem& item);
    // Not enough coins: argument-out-of-range error for "item", "Not enough gold to pay
    // for item.", nothing changed.
    void PurchaseItem(const IPurchasableItem& item);
    [[nodiscard]] bool IsItemAvailable(const IPurchasableItem& item);
    void MarkItemAsFound(const IPurchasableItem& item);
    void AddGold(int coinsAmount);
    void SetGoldAmount(int coinsAmount);

private:
    void EnsureLoaded();
    void Save();

    bool loaded = false;
    Engine::ReactiveProperty<int> gold{0};
    Engine::ReactiveCollection<std::string> purchasedItems;
    std::vector<std::string> openedItems;
    Engine::Subject<std::string> itemPurchased;
};

} // namespace Hollowpine::Multiplication::App::Player
