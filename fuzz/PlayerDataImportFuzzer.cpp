// Feeds arbitrary text to the import of a player data file, over a store that already
// holds a game. The import either refuses the file and changes nothing, or writes it
// so that every record of the game reads without being thrown away as broken, and an
// export of the result imports into an empty store as the same data. A crash, an
// escaping exception or a broken promise of these is a finding.
#include "Engine/Core/Log.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Game/Application/PlayerDataBackup.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/App/UI/CustomMode/CustomModeState.h"
#include "Multiplication/Player/LevelsProgressState.h"
#include "Multiplication/Player/PlayerStatistics.h"
#include "Multiplication/Player/StatisticsData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Hollowpine::Game::PlayerDataBackup;
using Hollowpine::Multiplication::App::Player::GameState;
using Value = Engine::MemoryPreferenceStore::Value;
namespace Player = Hollowpine::Multiplication::Player;
namespace App = Hollowpine::Multiplication::App;

void Require(bool condition) {
    if (!condition) std::abort();
}

// The store exactly as it is, encrypted entries in their stored form.
std::map<std::string, Value> Raw(const Engine::MemoryPreferenceStore& store) {
    std::map<std::string, Value> values;
    for (const auto& key : store.Keys()) {
        switch (*store.KindOf(key)) {
        case Engine::PreferenceKind::Int: values.emplace(key, store.GetInt(key)); break;
        case Engine::PreferenceKind::Float: values.emplace(key, store.GetFloat(key)); break;
        case Engine::PreferenceKind::String: values.emplace(key, store.GetString(key)); break;
        }
    }
    return values;
}

// What the player's data is: the plain entries and the decrypted ones (the stored form
// of an encrypted value changes with every write).
struct Data {
    std::map<std::string, Value> plain;
    std::map<std::string, std::string> encrypted;
    bool operator==(const Data&) const = default;
};

Data Read(const Engine::MemoryPreferenceStore& store) {
    Data data;
    for (auto& [key, value] : Raw(store))
        if (!key.starts_with(Engine::EncryptedPreferences::EntryPrefix)) data.plain.emplace(key, std::move(value));
    for (const auto& key : Engine::EncryptedPreferences::Keys())
        data.encrypted.emplace(key, Engine::EncryptedPreferences::GetString(key));
    return data;
}

std::size_t BackupCount(const Engine::MemoryPreferenceStore& store) {
    std::size_t count = 0;
    for (const auto& key : store.Keys())
        if (key.find(".broken") != std::string::npos) ++count;
    for (const auto& key : Engine::EncryptedPreferences::Keys())
        if (key.find(".broken") != std::string::npos) ++count;
    return count;
}

// Every record the game keeps, read as the game reads it at start.
void ReadEveryRecord() {
    GameState::ForgetAll();
    Require(Player::PlayerStatistics::Load()->Items().size() == Player::StatisticsData::Size);
    (void)Player::LevelsProgressState::Load()->ActiveLevelCode();
    App::Player::PlayerAsset purse;
    (void)purse.Gold().Value();
    (void)App::UI::CustomMode::CustomModeState::Load()->Operand1Values().size();
    (void)GameState::Mode().Value();
    (void)GameState::NumbersFormat().Value();
    GameState::ForgetAll();
}

std::shared_ptr<Engine::MemoryPreferenceStore> Install() {
    auto store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::Preferences::SetCurrent(store);
    GameState::ForgetAll();
    return store;
}

// A game in progress: the entries an import most often meets.
void FillWithAGame(Engine::MemoryPreferenceStore& store) {
    store.SetString(GameState::GameModeKey, "x12");
    store.SetInt("App.NumberOfOpenings", 4);
    store.SetFloat("Audio.MusicVolume", 0.5f);
    store.SetString(App::UI::CustomMode::CustomModeState::Key, R"({"Operand1Values":[2,3],"Operand2Values":[7]})");
    Engine::EncryptedPreferences::SetString(Player::LevelsProgressState::Key, R"({"activeSectionId":1})");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 5));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto store = Install();
    FillWithAGame(*store);
    const auto before = Raw(*store);

    const auto checked = PlayerDataBackup::Check(text);
    const auto imported = PlayerDataBackup::ImportText(text);
    Require(checked.succeeded == imported.succeeded);
    Require(!imported.message.empty());
    if (!imported.succeeded) {
        Require(Raw(*store) == before);
    } else {
        Require(imported.entries == checked.entries);
        // An import never sets where the game connects to, nor who it says it is.
        Require(!store->HasKey("RemoteConfig.Url") && !store->HasKey("CrashReporter.InstallationId"));
        // Nothing planted is thrown away as broken when the game reads it.
        const auto backups = BackupCount(*store);
        ReadEveryRecord();
        Require(BackupCount(*store) == backups);

        const auto after = Read(*store);
        std::size_t exportedEntries = 0;
        const auto exported = PlayerDataBackup::ExportText(&exportedEntries);
        auto fresh = Install();
        const auto again = PlayerDataBackup::ImportText(exported);
        Require(again.succeeded);
        Require(again.entries == exportedEntries);
        Require(Read(*fresh) == after);
    }

    GameState::ForgetAll();
    Engine::Preferences::SetCurrent(nullptr);
    return 0;
}
