#pragma once
// Data assets: created once per run by the authored content, shared by reference,
// found by name. Their subscriptions are released when the registry lets them go.
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Asset : public Object, public IDisposableOwner {
public:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}
    [[nodiscard]] CompositeDisposable& OwnedDisposables() override { return disposables_; }

protected:
    friend class Assets;
    // The asset is being destroyed (end of run, or removed from the registry).
    virtual void OnAssetDestroy() {}

private:
    void DestroyAsset();
    CompositeDisposable disposables_;
};

class Assets {
public:
    // Creates and registers an asset under its name (a second asset of the same name replaces the first).
    template <class T, class... Args>
    static std::shared_ptr<T> Create(std::string name, Args&&... args) {
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        asset->SetName(std::move(name));
        Add(asset);
        return asset;
    }
    static void Add(std::shared_ptr<Asset> asset);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Get(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Find(name));
    }
    [[nodiscard]] static std::shared_ptr<Asset> Find(const std::string& name);
    // The asset of that name and kind; made and set up (once) when there is none yet.
    template <class T, class SetUp>
    static std::shared_ptr<T> GetOrCreate(const std::string& name, SetUp&& setUp) {
        if (auto found = Get<T>(name)) return found;
        auto created = Create<T>(name);
        std::forward<SetUp>(setUp)(*created);
        return created;
    }
    template <class T>
    static std::shared_ptr<T> GetOrCreate(const std::string& name) {
        return GetOrCreate<T>(name, [](T&) {});
    }
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> All() {
        std::vector<std::shared_ptr<T>> found;
        for (auto& asset : Registry())
            if (auto typed = std::dynamic_pointer_cast<T>(asset.second)) found.push_back(typed);
        return found;
    }
    static void Remove(const std::string& name);
    // Destroys every asset (end of run).
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<Asset>>& Registry();
};

} // namespace Engine
