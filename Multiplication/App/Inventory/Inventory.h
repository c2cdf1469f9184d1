#pragma once
// The koala's wardrobe: items in categories (body, hat, accessories, hammer), each item
// a skin of the koala's skeleton with a price in coins (0: free) and possibly hidden
// until found. In every category exactly one item is worn; the choice is stored per
// category (encrypted, "inventory_<category>_selected_item") and survives a restart.
// The worn items' skins, in category order, make one combined skin that every scene
// puts on its koala. Owning (coins, bought and found ids) is the purse's (PlayerAsset).
// The items come from Content/Inventory/items.json, with the prizes of the sections'
// gum-ball machines.
#include "Engine/Core/Asset.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Skeleton/SkeletonData.h"
#include "Multiplication/App/Player/IPurchasableItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Player {
class PlayerAsset;
}

namespace Hollowpine::Multiplication::App::Inventory {

class InventoryItem : public Player::IPurchasableItem {
public:
    std::string name;      // the item's own name in the content file
    std::string skinName;  // a skin of the koala's skeleton
    int price = 0;
    bool hiddenItem = false;
    std::string image;     // a picture shown instead of the koala wearing it; may be empty
    float previewScale = 0;  // 0: the category's
    std::string labelKey;  // its name on the inventory screen (a string key of the "Inventory" table)

    // The stored id: itemId when set, else "inventory_item_" + name (kept from then on).
    [[nodiscard]] std::string ItemId() const override;
    [[nodiscard]] int Price() const override { return price; }
    [[nodiscard]] bool AvailableWithoutPurchase() const { return price == 0; }
    void SetItemId(std::string id) { itemId = std::move(id); }

private:
    mutable std::string itemId;
};

using ItemPointer = std::shared_ptr<InventoryItem>;

class InventoryCategory {
public:
    explicit InventoryCategory(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    std::vector<ItemPointer> items;  // browsing order; the first is worn when nothing is stored
    std::string labelKey;
    float previewScale = 1;

    [[nodiscard]] const Engine::IReadOnlyReactiveProperty<ItemPointer>& SelectedItem();
    // Wears the item and stores the choice (also when it is worn already, which tells
    // nobody). An item of another category: argument-out-of-range error, nothing stored.
    void SelectItem(const ItemPointer& item);
    [[nodiscard]] bool ContainsItem(const InventoryItem* item) const;
    [[nodiscard]] ItemPointer FindItem(const std::string& itemId) const;
    [[nodiscard]] std::string SelectedItemSettingsKey() const { return "inventory_" + name_ + "_selected_item"; }
    // The stored worn item; the first item, with a handled error report, when the stored
    // id names no item (or two).
    [[nodiscard]] ItemPointer LoadSelectedItem() const;

private:
    std::string name_;
    std::unique_ptr<Engine::ReactiveProperty<ItemPointer>> selected_;
};

class InventoryAsset : public Engine::Asset {
public:
    static constexpr const char* Resource = "Inventory/items";

    using Engine::Asset::Asset;

    // Reads the content file (once); an unreadable one leaves the wardrobe empty with
    // one error naming the file.
    void Load();
    // Reads a wardrobe from text (the content file's form); false with the reason.
    bool LoadFrom(const std::string& text, const std::string& name, std::string* error = nullptr);

    [[nodiscard]] std::vector<std::shared_ptr<InventoryCategory>>& Categories() { return categories_; }
    [[nodiscard]] std::shared_ptr<InventoryCategory> FindCategory(const std::string& name) const;
    [[nodiscard]] ItemPointer FindItem(const std::string& itemId) const;
    // The skeleton file the skins belong to (under the content folder).
    [[nodiscard]] const std::string& SkeletonPath() const { return skeleton_; }
    [[nodiscard]] std::shared_ptr<const Engine::Skeletal::SkeletonData> SkeletonData() const;

    // The worn items' skins combined, a new skin after every change.
    [[nodiscard]] const Engine::IReadOnlyReactiveProperty<std::shared_ptr<const Engine::Skeletal::Skin>>& Skin();
    // Wears the item in every category that holds it.
    void SelectItem(const ItemPointer& item);
    // The skin named by each item's skin name, one after another (later ones win).
    [[nodiscard]] std::shared_ptr<Engine::Skeletal::Skin> CombineSkins(const std::vector<std::string>& skins) const;

    // The prize a section's gum-ball machine gives (section ids from 1); none when the
    // section has none.
    [[nodiscard]] ItemPointer PrizeOfSection(int sectionId) const;
    // The picture of what an item puts on (the first picture of its skin); empty when
    // its skin shows nothing.
    [[nodiscard]] std::string PictureOf(const InventoryItem& item) const;

    // The ids of the purse's bought and found items that no category knows (they stay
    // stored; they are reported once, here).
    std::vector<std::string> ReportUnknownItems(Player::PlayerAsset& player) const;

    // The inventory of the running game, loaded on first use.
    [[nodiscard]] static std::shared_ptr<InventoryAsset> Game();

private:
    void Recombine();

    bool loaded_ = false;
    std::string skeleton_;
    std::vector<std::shared_ptr<InventoryCategory>> categories_;
    std::vector<std::pair<int, ItemPointer>> prizes_;  // by section id
    std::unique_ptr<Engine::ReactiveProperty<std::shared_ptr<const Engine::Skeletal::Skin>>> skin_;
};

// A found prize: marked as found in the purse (no coins taken) and worn at once.
void HandOutFoundItem(Player::PlayerAsset& player, InventoryAsset& inventory, const ItemPointer& item);

} // namespace Hollowpine::Multiplication::App::Inventory
