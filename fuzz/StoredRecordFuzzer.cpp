// Feeds arbitrary text to the readers of the player's stored records, as the stored
// value of one key (chosen by the first byte). Whatever the text, reading must give a
// usable record, keep a broken text under a backup key and leave the store so that
// a second read is clean; an exception escaping a reader is a finding.
#include "Engine/Core/Log.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/App/UI/CustomMode/CustomModeState.h"
#include "Multiplication/Player/LevelsProgressState.h"
#include "Multiplication/Player/PlayerStatistics.h"
#include "Multiplication/Player/StatisticsData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine::Multiplication;
using App::Player::GameState;

// Count stays last because the fuzzer takes the first input byte modulo Count: with six targets,
// byte 7 picks Progress. A new target goes before Count and needs a case both in Read and in the
// switch that plants the text, and it changes which target a given input selects.
enum class Target : std::uint8_t { Statistics, Progress, Purse, CustomMode, GameModeName, NumbersFormatName, Count };

// Looks through the plain store's keys and then the names EncryptedPreferences reports, since a
// record of either kind may have been moved aside.
std::size_t BackupCount(const Engine::IPreferenceStore& store) {
    std::size_t count = 0;
    for (const auto& key : store.Keys())
        if (key.find(".broken") != std::string::npos) ++count;
    for (const auto& key : Engine::EncryptedPreferences::Keys())
        if (key.find(".broken") != std::string::npos) ++count;
    return count;
}

// Most results are cast to void: the point is that loading and the accessors finish without
// throwing. Statistics has one more rule, that even a broken text yields a full table of
// StatisticsData::Size items.
void Read(Target target) {
    switch (target) {
    case Target::Statistics:
        if (Player::PlayerStatistics::Load()->Items().size() != Player::StatisticsData::Size) std::abort();
        break;
    case Target::Progress:
        (void)Player::LevelsProgressState::Load()->ActiveLevelCode();
        break;
    case Target::Purse: {
        App::Player::PlayerAsset purse;
        (void)purse.Gold().Value();
        (void)purse.OpenedItems().size();
        break;
    }
    case Target::CustomMode:
        (void)App::UI::CustomMode::CustomModeState::Load()->Operand1Values().size();
        break;
    case Target::GameModeName:
        (void)GameState::Mode().Value();
        break;
    case Target::NumbersFormatName:
        (void)GameState::NumbersFormat().Value();
        break;
    case Target::Count:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 3));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, and size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    const auto target = static_cast<Target>(data[0] % static_cast<std::uint8_t>(Target::Count));
    // The length is passed explicitly, so zero bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    // Each input gets its own store, so a record or backup from one run can't affect the next. It
    // is made current before anything is planted, because the encrypted writes below name no
    // store.
    auto store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::Preferences::SetCurrent(store);
    GameState::ForgetAll();
    switch (target) {
    case Target::Statistics:
        store->SetString(Player::PlayerStatistics::Key, text);
        break;
    // Encrypted records are planted through EncryptedPreferences, so the arbitrary text is what
    // the reader gets after decryption, and the input exercises the record's own parsing.
    case Target::Progress:
        Engine::EncryptedPreferences::SetString(Player::LevelsProgressState::Key, text);
        break;
    case Target::Purse:
        Engine::EncryptedPreferences::SetString(App::Player::PlayerAsset::Key, text);
        break;
    case Target::CustomMode:
        store->SetString(App::UI::CustomMode::CustomModeState::Key, text);
        break;
    case Target::GameModeName:
        store->SetString(GameState::GameModeKey, text);
        break;
    case Target::NumbersFormatName:
        store->SetString(GameState::NumbersFormatKey, text);
        break;
    case Target::Count:
        break;
    }

    Read(target);
    const auto backups = BackupCount(*store);
    // One entry was planted, so at most one can be moved aside; zero means that the text was
    // accepted or handled without a backup.
    if (backups > 1) std::abort();
    // What the first read wrote back must read cleanly.
    GameState::ForgetAll();
    Read(target);
    // Equality catches both a second backup of the same record and the loss of the first one.
    if (BackupCount(*store) != backups) std::abort();

    GameState::ForgetAll();
    Engine::Preferences::SetCurrent(nullptr);
    return 0;
}
