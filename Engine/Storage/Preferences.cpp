#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/MemoryPreferenceStore.h"

namespace Engine {
namespace {

std::shared_ptr<IPreferenceStore>& CurrentStore() {
    static std::shared_ptr<IPreferenceStore> store;
    return store;
}

std::uint64_t& CurrentGeneration() {
    static std::uint64_t generation = 1;
    return generation;
}

} // namespace

// Main thread only, like every store. Without an installed store the game still runs,
// but nothing it writes survives, so say so once.
IPreferenceStore& Preferences::Current() {
    auto& store = CurrentStore();
    if (!store) {
        Log::Warning("[Preferences]: no preference store installed; using one in memory, nothing will be kept");
        store = std::make_shared<MemoryPreferenceStore>();
        ++CurrentGeneration();
    }
    return *store;
}

// An empty pointer uninstalls the store (tests); the next use starts a fresh one in memory.
void Preferences::SetCurrent(std::shared_ptr<IPreferenceStore> store) {
    CurrentStore() = std::move(store);
    ++CurrentGeneration();
}

std::uint64_t Preferences::Generation() { return CurrentGeneration(); }

} // namespace Engine
