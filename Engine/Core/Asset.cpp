/*
 * Keeps the process-wide map of assets by name and ends an asset's life when it is replaced,
 * removed or cleared.
 */
#include "Engine/Core/Asset.h"

namespace Engine {

void Asset::DestroyAsset() {
    // Makes a second call do nothing, since shared references can outlive the registry entry.
    if (!IsAlive()) return;
    OnAssetDestroy();
    disposables_.Dispose();
    MarkDestroyed();
}

std::map<std::string, std::shared_ptr<Asset>>& Assets::Registry() {
    static std::map<std::string, std::shared_ptr<Asset>> registry;
    return registry;
}

void Assets::Add(std::shared_ptr<Asset> asset) {
    auto& registry = Registry();
    auto it = registry.find(asset->Name());
    // Adding the registered asset again must not destroy it.
    if (it != registry.end() && it->second != asset) it->second->DestroyAsset();
    registry[asset->Name()] = std::move(asset);
}

std::shared_ptr<Asset> Assets::Find(const std::string& name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void Assets::Remove(const std::string& name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it == registry.end()) return;
    // This reference keeps the asset alive after the erase.
    auto asset = it->second;
    registry.erase(it);
    asset->DestroyAsset();
}

void Assets::Clear() {
    // Emptied first, so destroy callbacks cannot find assets that are going away or disturb the
    // loop.
    auto registry = std::move(Registry());
    Registry().clear();
    for (auto& [name, asset] : registry) asset->DestroyAsset();
}

} // namespace Engine
