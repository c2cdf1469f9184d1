/*
 * Loads the wardrobe from JSON, keeps the worn item of each category in the encrypted preferences,
 * and joins the worn skins into one. A choice goes from the asset to the category holding the
 * item, which stores the id and then sets its reactive property; the asset listens to these
 * properties and combines the skins again. The worn item and the combined skin are both built on
 * first request, so the content has to be loaded before either is asked for. A found prize takes
 * the same path once the purse has marked it.
 */
#include "Multiplication/App/Inventory/Inventory.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/Player/StoredRecordRecovery.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Hollowpine::Multiplication::App::Inventory {
namespace {

using App::Problems::Configuration::TextResources;

// True for an empty string too, as all_of holds for no characters. The unsigned char parameter
// matters: isspace is undefined for negative char values, which bytes of non-ASCII text can give.
bool Blank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

std::string InventoryItem::ItemId() const {
    // The derived id is written back into the mutable field, so an item named "cap" keeps
    // "inventory_item_cap" even if its name changes later.
    if (Blank(itemId)) itemId = "inventory_item_" + name;
    return itemId;
}

const Engine::IReadOnlyReactiveProperty<ItemPointer>& InventoryCategory::SelectedItem() {
    // The stored choice is read once, at the first call. The items must be in place by then: with
    // an empty list the property would start out null and stay so until a choice is made.
    if (!selected_) selected_ = std::make_unique<Engine::ReactiveProperty<ItemPointer>>(LoadSelectedItem());
    return *selected_;
}

// SelectedItem is called first for its side effect: it creates selected_, which the last line
// dereferences.
void InventoryCategory::SelectItem(const ItemPointer& item) {
    (void)SelectedItem();
    // Membership goes by pointer, not by id, so a second object with the same id is refused. Null
    // is caught before the lookup.
    if (!item || !ContainsItem(item.get()))
        throw Engine::ArgumentOutOfRangeException("itemToSelect", "Inventory item '" + (item ? item->name : std::string()) +
                                                                      "' doesn't belong to category '" + name_ + "'");
    // The choice is stored and saved before the property changes, so whoever is notified finds the
    // new id already in the store.
    Engine::EncryptedPreferences::SetString(SelectedItemSettingsKey(), item->ItemId());
    Engine::Preferences::Current().Save();
    selected_->SetValue(item);
}

bool InventoryCategory::ContainsItem(const InventoryItem* item) const {
    return std::ranges::any_of(items, [item](const ItemPointer& own) { return own.get() == item; });
}

ItemPointer InventoryCategory::FindItem(const std::string& itemId) const {
    for (const auto& item : items)
        if (item->ItemId() == itemId) return item;
    return nullptr;
}

ItemPointer InventoryCategory::LoadSelectedItem() const {
    if (items.empty()) return nullptr;
    const auto defaultId = items.front()->ItemId();
    // With nothing stored, the first item's id comes back as the default and is matched like a
    // stored one, so a fresh player gets no error report.
    const auto readId = Engine::EncryptedPreferences::GetString(SelectedItemSettingsKey(), defaultId);
    // Matches are counted rather than taking the first hit, because items is a public list and an
    // id held by two items must count as unresolved.
    const auto matches = std::ranges::count_if(items, [&](const ItemPointer& item) { return item->ItemId() == readId; });
    if (matches == 1) return FindItem(readId);
    // The stored choice stays as it is; the next choice replaces it.
    Multiplication::Player::ReportHandledPlayerDataError(
        "InventoryCategory", "the worn " + name_ + " is stored as '" + readId + "', which " +
                                 (matches == 0 ? "no item is" : "two items are") + " (defaultItemId: " + defaultId +
                                 ", selectedItemId: " + readId + ", ItemsCount: " + std::to_string(items.size()) +
                                 "); wearing the first");
    return items.front();
}

void InventoryAsset::Load() {
    if (loaded_) return;
    // Set before reading, so a failed read is not tried again on later calls.
    loaded_ = true;
    const std::string name = TextResources::ContentFolder() + "/" + Resource + ".json";
    std::string error;
    std::string text;
    try {
        text = TextResources::Read(Resource);
    } catch (const Engine::Exception& failure) {
        error = failure.what();
    }
    // LoadFrom adds each category as soon as it is complete, so a fault in the third leaves two
    // behind; clearing them makes the wardrobe all or nothing. After a failed read the parse is
    // skipped and the read error is kept.
    if (error.empty() && !LoadFrom(text, name, &error)) categories_.clear();
    if (!error.empty()) Engine::Log::Error("[Inventory]: " + error);
}

bool InventoryAsset::LoadFrom(const std::string& text, const std::string& name, std::string* error) {
    // Also set here, so that a wardrobe filled directly from text is not followed by the content
    // file on a later Load.
    loaded_ = true;
    const auto fail = [&](const std::string& why) {
        if (error) *error = name + ": " + why;
        return false;
    };
    const auto document = Engine::Json::ParseObject(text);
    if (!document) return fail("not a JSON object");
    Engine::Json::Read(*document, "skeleton", skeleton_);
    const auto found = document->find("categories");
    if (found == document->end() || !found->is_array()) return fail("no list of categories");
    // Shared by all categories: ids must be unique across the whole wardrobe, as FindItem and the
    // purse look items up by id alone.
    std::set<std::string> ids;
    for (const auto& entry : *found) {
        std::string categoryName;
        Engine::Json::Read(entry, "name", categoryName);
        if (categoryName.empty()) return fail("a category has no name");
        auto category = std::make_shared<InventoryCategory>(categoryName);
        Engine::Json::Read(entry, "label", category->labelKey);
        Engine::Json::Read(entry, "previewScale", category->previewScale);
        const auto list = entry.find("items");
        if (list == entry.end() || !list->is_array() || list->empty())
            return fail("the category '" + categoryName + "' has no items");
        for (const auto& value : *list) {
            auto item = std::make_shared<InventoryItem>();
            std::string id;
            Engine::Json::Read(value, "name", item->name);
            Engine::Json::Read(value, "id", id);
            Engine::Json::Read(value, "skin", item->skinName);
            Engine::Json::Read(value, "price", item->price);
            Engine::Json::Read(value, "hidden", item->hiddenItem);
            Engine::Json::Read(value, "image", item->image);
            Engine::Json::Read(value, "previewScale", item->previewScale);
            Engine::Json::Read(value, "label", item->labelKey);
            if (item->name.empty()) return fail("an item of '" + categoryName + "' has no name");
            if (item->price < 0) return fail("the item '" + item->name + "' has a price below 0");
            // An absent id is passed on as empty, which makes ItemId derive one from the name.
            // That is why the name is checked first, and why a derived id can clash with a written
            // one in the check below.
            item->SetItemId(id);
            if (!ids.insert(item->ItemId()).second) return fail("the item id '" + item->ItemId() + "' is used twice");
            category->items.push_back(std::move(item));
        }
        categories_.push_back(std::move(category));
    }
    // A prize that names no item, or a section given twice, is left out: the rest of the
    // wardrobe is sound.
    if (const auto prizes = document->find("prizes"); prizes != document->end() && prizes->is_array()) {
        // Prizes come after the categories because FindItem can only find items already added.
        for (const auto& entry : *prizes) {
            // Starts at 0, so an entry without a section fails the test for ids from 1.
            int section = 0;
            std::string id;
            Engine::Json::Read(entry, "section", section);
            Engine::Json::Read(entry, "item", id);
            auto item = FindItem(id);
            // The first fault that applies is the one logged. PrizeOfSection sees only prizes
            // accepted so far, so of two for section 3 the earlier one stays.
            const char* fault = section < 1 ? " has no section"
                                : !item     ? " names no item"
                                : PrizeOfSection(section) ? " is a second prize of its section"
                                                          : nullptr;
            if (fault) {
                Engine::Log::Error("[Inventory]: " + name + ": the prize '" + id + "' of section " + std::to_string(section) +
                                   fault + "; left out");
                continue;
            }
            prizes_.emplace_back(section, std::move(item));
        }
    }
    return true;
}

ItemPointer InventoryAsset::PrizeOfSection(int sectionId) const {
    for (const auto& [section, item] : prizes_)
        if (section == sectionId) return item;
    return nullptr;
}

std::string InventoryAsset::PictureOf(const InventoryItem& item) const {
    const auto data = SkeletonData();
    const auto skin = data ? data->FindSkin(item.skinName) : nullptr;
    // A missing skeleton and an unknown skin name both end here with an empty result.
    if (!skin) return {};
    for (const auto& [key, attachment] : skin->Attachments())
        if (!attachment.picture.empty()) return attachment.picture;
    return {};
}

std::shared_ptr<InventoryCategory> InventoryAsset::FindCategory(const std::string& name) const {
    for (const auto& category : categories_)
        if (category->Name() == name) return category;
    return nullptr;
}

ItemPointer InventoryAsset::FindItem(const std::string& itemId) const {
    for (const auto& category : categories_)
        if (auto item = category->FindItem(itemId)) return item;
    return nullptr;
}

std::shared_ptr<const Engine::Skeletal::SkeletonData> InventoryAsset::SkeletonData() const {
    // Null when the content names no skeleton; the callers in this class check for it.
    if (skeleton_.empty()) return nullptr;
    return Engine::Skeletal::SkeletonRenderer::LoadData(TextResources::ContentFolder() + "/" + skeleton_);
}

const Engine::IReadOnlyReactiveProperty<std::shared_ptr<const Engine::Skeletal::Skin>>& InventoryAsset::Skin() {
    // Built on the first call: the property comes first, since Recombine writes into it, then the
    // first combination, then one subscription per category. Categories added afterwards are not
    // listened to.
    if (!skin_) {
        skin_ = std::make_unique<Engine::ReactiveProperty<std::shared_ptr<const Engine::Skeletal::Skin>>>();
        Recombine();
        for (const auto& category : categories_)
            category->SelectedItem()
                .AsObservable()
                .Subscribe([this](const ItemPointer&) {
                    // Any category's change rebuilds the whole skin, because a later category's
                    // skin may cover parts of an earlier one.
                    if (skin_) Recombine();
                })
                .AddTo(*this);
    }
    return *skin_;
}

void InventoryAsset::Recombine() {
    std::vector<std::string> skins;
    // Category order decides the layering, so it must stay the order of the content file.
    // Categories without a worn item add nothing.
    for (const auto& category : categories_)
        if (const auto& item = category->SelectedItem().Value()) skins.push_back(item->skinName);
    // Needs skin_ to exist. A new Skin object is made each time, so those still holding the
    // previous one do not see it change under them.
    skin_->SetValue(CombineSkins(skins));
}

void InventoryAsset::SelectItem(const ItemPointer& item) {
    // An item that no category holds is passed over silently here, whereas the category's own
    // SelectItem throws.
    for (const auto& category : categories_)
        if (category->ContainsItem(item.get())) category->SelectItem(item);
}

std::shared_ptr<Engine::Skeletal::Skin> InventoryAsset::CombineSkins(const std::vector<std::string>& skins) const {
    auto combined = std::make_shared<Engine::Skeletal::Skin>(Name());
    const auto data = SkeletonData();
    // Without skeleton data the result is an empty skin, not null.
    if (!data) return combined;
    for (const auto& name : skins) {
        // An item with no skin name is a valid choice that adds nothing, so it is skipped without
        // the log line for unknown names.
        if (name.empty()) continue;
        if (const auto skin = data->FindSkin(name)) combined->AddSkin(*skin);
        else Engine::Log::Information("Skin '" + name + "' not found in SkeletonData " + data->name);
    }
    return combined;
}

std::vector<std::string> InventoryAsset::ReportUnknownItems(Player::PlayerAsset& player) const {
    std::vector<std::string> unknown;
    // Collects in order of first appearance, each id once: with "a" known, bought ids a, x and
    // found ids x, y give x, y. The purse itself is not altered.
    const auto look = [&](const std::vector<std::string>& ids) {
        for (const auto& id : ids)
            if (!FindItem(id) && std::ranges::find(unknown, id) == unknown.end()) unknown.push_back(id);
    };
    look(player.PurchasedItems().Items());
    look(player.OpenedItems());
    if (!unknown.empty()) {
        std::string list;
        for (const auto& id : unknown)
            list += (list.empty() ? "'" : ", '") + id + "'";
        Multiplication::Player::ReportHandledPlayerDataError("Inventory", "the purse names items the wardrobe does not have (" + list +
                                                              "); the known ones are kept");
    }
    return unknown;
}

std::shared_ptr<InventoryAsset> InventoryAsset::Game() {
    return Engine::Assets::GetOrCreate<InventoryAsset>("Inventory", [](InventoryAsset& inventory) { inventory.Load(); });
}

void HandOutFoundItem(Player::PlayerAsset& player, InventoryAsset& inventory, const ItemPointer& item) {
    // A section without a prize yields a null item, which ends here before the purse is touched.
    if (!item) return;
    // Found first: a run that ends between the two keeps the prize, only not worn.
    player.MarkItemAsFound(*item);
    inventory.SelectItem(item);
}

} // namespace Hollowpine::Multiplication::App::Inventory
