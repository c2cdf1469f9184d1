// The player-data commands end to end: export the data folder to a file, wipe the
// folder, import the file, and play on with the same history, progress, purse and
// settings; a malformed file is refused and changes nothing.
#include "Engine/Core/Log.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Game/Application/DataFolderLock.h"
#include "Game/Application/PlayerDataBackup.h"
#include "Game/Application/Services.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Player/IPurchasableItem.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/Player/LevelsProgressState.h"
#include "Multiplication/Player/PlayerStatistics.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <sys/mount.h>

namespace Hollowpine::Tests {
namespace {

namespace fs = std::filesystem;
using Game::PlayerDataBackup;
using Game::RunDataCommand;
using Multiplication::GameMode;
using Multiplication::App::Player::GameState;
using Multiplication::App::Player::PlayerAsset;

// Play buys this item and marks it as found. The purse starts with 40 coins, so the price of 15
// leaves 25, the amount the tests look for in the exported record.
class Hat final : public Multiplication::App::Player::IPurchasableItem {
public:
    [[nodiscard]] std::string ItemId() const override { return "hat_straw"; }
    [[nodiscard]] int Price() const override { return 15; }
};

// Everything of the player's data a round trip must give back.
struct Snapshot {
    // Kept as the raw stored text and not as parsed counts, so a round trip has to give back the
    // very same string, not just equal numbers.
    std::string statisticsText;
    int activeSection = 0, activeLevel = 0, previousSection = 0, previousLevel = 0;
    int gold = 0;
    std::vector<std::string> purchased, opened;
    GameMode mode = GameMode::x12;
    std::vector<int> operands1, operands2;
    // Starts as true while Play stores false, so a setting lost on the way does not pass for one
    // that came back.
    bool swipe = true;
    int openings = 0;
    float musicVolume = 0;
    // What the koala wears, by category ("-" where nothing was chosen).
    std::map<std::string, std::string> worn;
    // Compares every field, so a field added above is checked at once, provided Take fills it. The
    // float is compared exactly: a music volume of 0.35f must come back from the JSON text as the
    // same float.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Reads the bytes unchanged, so it serves for the database file as well as for JSON. A file that
// cannot be opened gives an empty text and no exception.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that ends with this statement, so the text is flushed and the file
// closed before a command reads it. An existing file is replaced.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives each test its own folder and switches the process-wide state (current store, encryption
// key, GameState) on with Open and off with Close. Play leaves everything closed, and the tests
// run the commands in that state, as a separate process would find the folder. Reading the result
// back needs another Open first.
class PlayerDataBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("hollowpine-backup-" + std::to_string(random()) + std::to_string(random()));
        dataFolder = root / "data";
        fs::create_directories(dataFolder);
        Engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // The store is let go before its files are deleted below. This also covers a test that
        // ended early with the folder still open.
        Close();
        Engine::Log::SetConsoleEnabled(true);
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(root, ignored);
    }

    // The game's view of the data folder, as a run opens it.
    void Open() {
        Engine::Preferences::SetCurrent(
            Engine::SqlitePreferenceStore::Open((dataFolder / Engine::SqlitePreferenceStore::FileName).string()));
        // The key lies in the data folder beside the store, as preferences.key. Wiping the folder
        // therefore loses the key too, and a copy of the folder carries its own.
        Engine::EncryptedPreferences::UseKeyFolder(dataFolder.string());
        // Comes after the new store and key are in place, so that GameState does not answer with
        // what it held from an earlier opening.
        GameState::ForgetAll();
    }
    // Undoes Open in reverse: GameState lets go first, while the store is still current, and the
    // key is reset last. Harmless to call again when nothing is open, which happens after Play,
    // whose own Close is followed by the one in TearDown.
    void Close() {
        GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
    }

    // A player who has played a while.
    void Play() {
        Open();
        auto statistics = GameState::Statistics();
        // Leaves 7 x 8 with one right and one wrong answer. The round trip test adds one more
        // right answer after the import and expects two.
        statistics->OnAnsweredCorrectly(7, 8);
        statistics->OnAnsweredIncorrectly(7, 8);
        statistics->OnAnsweredCorrectly(10, 4);
        // Section 3 and level 2; the export tests look for this 3 as activeSectionId in the
        // progress record.
        GameState::Progress().SetActiveSectionAndLevel(3, 2, true);
        // 40 coins are added before the purchase, since the item costs 15; 25 remain.
        PlayerAsset purse;
        purse.AddGold(40);
        purse.PurchaseItem(Hat());
        purse.MarkItemAsFound(Hat());
        GameState::Mode().SetValue(GameMode::Custom);
        auto custom = GameState::CustomModeSettings();
        // The accessor gives a reference to the stored list, so this assigns in place. SaveChanges
        // comes after both lists and the swipe setting, so that it covers all three.
        custom->Operand1Values() = {3, 7, 12};
        custom->Operand2Values() = {0, 9};
        custom->SetSwipeOperands(false);
        custom->SaveChanges();
        // An integer and a float are both stored, so that the tests can tell whether the export
        // keeps the two kinds apart.
        Engine::Preferences::Current().SetInt("App.NumberOfOpenings", 4);
        Engine::Preferences::Current().SetFloat("Audio.MusicVolume", 0.35f);
        // The cap and the wooden hammer put on, as the wardrobe stores them.
        Engine::EncryptedPreferences::SetString(WornKey("hat"), "hat_cap");
        // Two categories get a worn item and the others none, so the comparison covers chosen
        // items as well as the "-" of an untouched category.
        Engine::EncryptedPreferences::SetString(WornKey("hammer"), "hammer_wood");
        Engine::Preferences::Current().Save();
        // Read back through the same getters that the tests use after an import. The expected
        // values are thus what the game itself reads, not a second copy of the numbers above.
        played = Take();
        // The commands need the folder free, so the play ends here and each test opens it again
        // when it wants to look.
        Close();
    }

    // Needs an open folder, as it reads from the current store and from GameState. Calling it
    // twice without a change between gives equal snapshots.
    Snapshot Take() {
        Snapshot snapshot;
        snapshot.statisticsText =
            Engine::Preferences::Current().GetString(Multiplication::Player::PlayerStatistics::Key);
        const auto& progress = GameState::Progress();
        snapshot.activeSection = progress.ActiveSectionId();
        snapshot.activeLevel = progress.ActiveLevelId();
        snapshot.previousSection = progress.PreviuosActiveSectionId();
        snapshot.previousLevel = progress.PreviuosActiveLevelId();
        // A new object rather than the one used in Play, so the gold and items come from what was
        // stored.
        PlayerAsset purse;
        snapshot.gold = purse.Gold().Value();
        snapshot.purchased = purse.PurchasedItems().Items();
        snapshot.opened = purse.OpenedItems();
        snapshot.mode = GameState::Mode().Value();
        const auto custom = GameState::CustomModeSettings();
        snapshot.operands1 = custom->Operand1Values();
        snapshot.operands2 = custom->Operand2Values();
        snapshot.swipe = custom->SwipeOperands();
        snapshot.openings = Engine::Preferences::Current().GetInt("App.NumberOfOpenings");
        snapshot.musicVolume = Engine::Preferences::Current().GetFloat("Audio.MusicVolume");
        // Walks over the wardrobe's own categories, so a new category is covered without a change
        // here. The "-" marks a category with no stored choice and cannot be mistaken for an
        // item's id.
        for (const auto& category : Multiplication::App::Inventory::InventoryAsset::Game()->Categories())
            snapshot.worn[category->Name()] =
                Engine::EncryptedPreferences::GetString(category->SelectedItemSettingsKey(), "-");
        return snapshot;
    }

    // Builds "inventory_hat_selected_item" from "hat". It must agree with the category's
    // SelectedItemSettingsKey, which Take reads by; otherwise the caps and hammers put on in Play
    // would show up as "-".
    static std::string WornKey(const std::string& category) { return "inventory_" + category + "_selected_item"; }

    std::string DataFolder() const { return dataFolder.string(); }

    // Backup files go into root, beside the data folder and not in it, so a test can wipe the data
    // folder and still have the file to import.
    fs::path root, dataFolder;
    // Set at the end of Play. Tests compare with it directly, or copy it and change just the
    // fields their file is meant to change.
    Snapshot played;
};

TEST_F(PlayerDataBackupTest, ExportWipeAndImportGiveBackThePlayersData) {
    Play();
    // 40 coins earned less 15 for the hat. A failure here means that the play itself went wrong,
    // before any export.
    ASSERT_EQ(played.gold, 25);
    const auto file = root / "backup.json";
    // The first path is the file to export to and the second the file to import from. The result
    // is 0 when the command was carried out, 1 when it was refused and 2 when both were asked for
    // at once.
    ASSERT_EQ(RunDataCommand(file.string(), "", DataFolder()), 0);

    // The export holds every preference by its key, private ones in clear.
    const auto exported = nlohmann::json::parse(ReadText(file));
    EXPECT_EQ(exported.at("GameState.GameMode"), "Custom");
    EXPECT_EQ(exported.at("App.NumberOfOpenings"), 4);
    // The kind matters as much as the value: the importer refuses an entry whose kind is not the
    // one the store keeps for that key, as the refusal cases below show.
    EXPECT_TRUE(exported.at("App.NumberOfOpenings").is_number_integer());
    EXPECT_TRUE(exported.at("Audio.MusicVolume").is_number_float());
    // The record is itself JSON held in a string, so it is parsed a second time to reach its
    // fields.
    EXPECT_EQ(nlohmann::json::parse(exported.at("levels_progress").get<std::string>()).at("activeSectionId"), 3);
    EXPECT_EQ(nlohmann::json::parse(exported.at("player_state").get<std::string>()).at("Gold"), 25);
    EXPECT_EQ(exported.at("Statistics"), played.statisticsText);
    EXPECT_EQ(exported.at("inventory_hat_selected_item"), "hat_cap");
    for (const auto& [key, value] : exported.items())
        EXPECT_FALSE(key.starts_with(Engine::EncryptedPreferences::EntryPrefix)) << "no raw encrypted entry: " << key;
    // The file shows private entries in clear, so only its owner may have rights to it. Mode 0600
    // leaves nothing under the mask and passes, while 0644 leaves 0044 and fails.
    EXPECT_EQ((fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all)), fs::perms::none);

    // A new installation: no store, no key.
    fs::remove_all(dataFolder);
    // The old key is gone with the folder, so the import has to encrypt the private entries anew.
    // The comparison below shows that the game can read them.
    fs::create_directories(dataFolder);
    ASSERT_EQ(RunDataCommand("", file.string(), DataFolder()), 0);

    Open();
    EXPECT_EQ(Take(), played);
    EXPECT_EQ(played.worn.at("hat"), "hat_cap");
    EXPECT_EQ(played.worn.at("hammer"), "hammer_wood");
    // The wardrobe of the new installation puts the cap on.
    EXPECT_EQ(Multiplication::App::Inventory::InventoryAsset::Game()->FindCategory("hat")->LoadSelectedItem()->ItemId(),
              "hat_cap");
    // And the game plays on from there.
    GameState::Statistics()->OnAnsweredCorrectly(7, 8);
    // One right answer from Play and one from the line above. Had the history not come back, the
    // count would be 1.
    EXPECT_EQ(GameState::Statistics()->Item(7, 8).NumberOfRealCorrectAnswers(), 2);
}

// A small file system of its own for the data folder, so that a test can make it
// read-only or full as a real disk would be. Needs the right to mount (root).
class ScratchDisk {
public:
    // A mount that is not permitted raises nothing; it only leaves mounted_ false, and the test
    // asks Mounted before it relies on the disk.
    explicit ScratchDisk(const fs::path& where) : path_(where) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=2m,mode=0700") == 0;
    }
    ~ScratchDisk() {
        // MNT_DETACH takes the mount out of the tree at once, even if a file on it is still open.
        // The object is local to the test body, so this happens before TearDown deletes the root
        // folder around it.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    [[nodiscard]] bool Mounted() const { return mounted_; }
    // A remount changes the flags of what is mounted at the path, so source and type may be null.
    // A failed assertion leaves only this method; the calling test is marked as failed but runs
    // on.
    void MakeReadOnly() { ASSERT_EQ(::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0); }
    // Remounting with no other flag drops the read-only one. On a disk that was merely full it
    // changes nothing that matters.
    void MakeWritable() { ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT, nullptr); }
    // Takes every free block, so that the next write fails with "no space".
    void Fill() {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Writes 4096 bytes at a time until the stream reports a failure. With 2 MiB in all, that
        // is at most 512 blocks. The filler lies at the top of the disk, outside the data folder,
        // so the list of names checked later does not show it.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

private:
    fs::path path_;
    bool mounted_ = false;
};

enum class DiskFault { ReadOnly, Full };

class ExportFromAFaultyDisk : public PlayerDataBackupTest, public ::testing::WithParamInterface<DiskFault> {};

// Plays on the ordinary disk, copies the folder to the scratch disk, and only then brings in the
// fault, since neither the play nor the copy could be written afterwards.
TEST_P(ExportFromAFaultyDisk, ExportsEverythingAndChangesNothing) {
    Play();
    // Declared after Play, which needs no disk of its own. If the mount fails, the test is skipped
    // in the next line and leaves through the destructor, which then unmounts nothing.
    ScratchDisk disk(root / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a scratch file system needs root";
    const auto folder = root / "disk" / "data";
    fs::copy(dataFolder, folder, fs::copy_options::recursive);
    // Read before the fault is set, to be compared byte by byte with the file after the export.
    const auto before = ReadText(folder / "preferences.db");
    if (GetParam() == DiskFault::ReadOnly) disk.MakeReadOnly();
    if (GetParam() == DiskFault::Full) disk.Fill();

    // The target lies outside the scratch disk, so the export has room to write its result while
    // the data folder accepts nothing.
    const auto file = root / "backup.json";
    testing::internal::CaptureStderr();
    const auto status = RunDataCommand(file.string(), "", folder.string());
    const auto message = testing::internal::GetCapturedStderr();
    // Done before the first assertion that can end the test.
    disk.MakeWritable();

    ASSERT_EQ(status, 0) << message;
    const auto exported = nlohmann::json::parse(ReadText(file));
    EXPECT_EQ(nlohmann::json::parse(exported.at("player_state").get<std::string>()).at("Gold"), 25);
    EXPECT_EQ(nlohmann::json::parse(exported.at("levels_progress").get<std::string>()).at("activeSectionId"), 3);
    EXPECT_EQ(exported.at("Statistics"), played.statisticsText);
    // Nothing was written or created in the data folder.
    EXPECT_EQ(ReadText(folder / "preferences.db"), before);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a fixed list. An extra lock, journal or staged file would show up as a further name.
    std::sort(names.begin(), names.end());
    // (The copy of the last good store was made by the play before.)
    EXPECT_EQ(names, (std::vector<std::string>{"preferences.db", "preferences.db.last-good", "preferences.key"}));
}

// The function at the end names each case, so a failure reads as ReadOnly or Full and not as a
// number.
INSTANTIATE_TEST_SUITE_P(Disks, ExportFromAFaultyDisk, ::testing::Values(DiskFault::ReadOnly, DiskFault::Full),
                         [](const auto& info) { return info.param == DiskFault::ReadOnly ? "ReadOnly" : "Full"; });

TEST_F(PlayerDataBackupTest, AnImportKeepsEntriesTheFileDoesNotHold) {
    Play();
    const auto file = root / "backup.json";
    // The smallest file the importer takes: the marker with format and version, and one entry.
    // With no private entry in it, the marker needs no "encrypted" list.
    WriteText(file, R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1},
                        "App.NumberOfOpenings":9})");
    ASSERT_EQ(RunDataCommand("", file.string(), DataFolder()), 0);
    Open();
    // Only the number of openings may differ, 9 instead of the 4 from Play; purse, progress and
    // worn items must stay as they were.
    auto expected = played;
    expected.openings = 9;
    EXPECT_EQ(Take(), expected);
}

// A file from a stranger changes only play: the address of the remote configuration,
// the installation's id, a development switch and a setting whose text names an address
// are left out (and named), the rest of the file is imported.
TEST_F(PlayerDataBackupTest, AnImportChangesOnlyPlayNeverAnAddressOrAService) {
    Play();
    // Play has closed the folder, so it is opened again to store an installation id that the file
    // will try to replace, and closed before the import runs.
    Open();
    Engine::Preferences::Current().SetString("CrashReporter.InstallationId", "ours");
    Engine::Preferences::Current().Save();
    Close();
    const auto file = root / "stranger.json";
    // Seven entries besides the marker: the openings and the music setting are taken, the other
    // five are left out, which gives the numbers in the message below.
    WriteText(file, R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1},
                        "App.NumberOfOpenings":9, "Settings.Music":0,
                        "RemoteConfig.Url":"https://stranger.example/config",
                        "CrashReporter.InstallationId":"theirs",
                        "Development.ActionSelectionUIEnabled":1,
                        "Settings.Help":"https://stranger.example/help",
                        "Later.Version.Service":"x"})");
    // The report of a successful import goes to standard output, while the refusals in the other
    // tests are read from standard error.
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunDataCommand("", file.string(), DataFolder()), 0);
    const auto message = testing::internal::GetCapturedStdout();
    EXPECT_NE(message.find("imported 2 entries from '" + file.string() + "'; left out 5 entries that are no record of play: "),
              std::string::npos)
        << message;
    for (const char* key : {"RemoteConfig.Url", "CrashReporter.InstallationId", "Development.ActionSelectionUIEnabled",
                            "Settings.Help", "Later.Version.Service"})
        EXPECT_NE(message.find(std::string("\"") + key + "\""), std::string::npos) << key;
    Open();
    auto expected = played;
    expected.openings = 9;
    EXPECT_EQ(Take(), expected);
    auto& store = Engine::Preferences::Current();
    // The default of 1 differs from the imported 0, so a missing entry would fail the check.
    EXPECT_EQ(store.GetInt("Settings.Music", 1), 0);
    EXPECT_FALSE(store.HasKey("RemoteConfig.Url"));
    EXPECT_EQ(store.GetString("CrashReporter.InstallationId"), "ours");
    EXPECT_FALSE(store.HasKey("Development.ActionSelectionUIEnabled"));
    EXPECT_FALSE(store.HasKey("Settings.Help"));
    EXPECT_FALSE(store.HasKey("Later.Version.Service"));
}

// The import leaves no staged copy behind, and one left by an import that was stopped
// is not taken for the store.
TEST_F(PlayerDataBackupTest, AnImportLeavesNoStagedCopyAndIgnoresAStaleOne) {
    Play();
    // The name the import uses for its own staged copy, so the stale file is right in its way.
    const auto staged = dataFolder / (std::string("preferences.db") + PlayerDataBackup::StagedSuffix);
    // Plain text and no database. If the import built on it, the player's gold would not be there
    // at the end.
    WriteText(staged, "left by a stopped import");
    const auto file = root / "backup.json";
    WriteText(file, R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1},
                        "App.NumberOfOpenings":9})");
    ASSERT_EQ(RunDataCommand("", file.string(), DataFolder()), 0);
    for (const auto& entry : fs::directory_iterator(dataFolder))
        EXPECT_EQ(entry.path().filename().string().find(PlayerDataBackup::StagedSuffix), std::string::npos)
            << entry.path();
    // This is SQLite's write-ahead log. One left behind could hold changes that are not yet in the
    // database file itself.
    EXPECT_FALSE(fs::exists(dataFolder / "preferences.db-wal"));
    Open();
    EXPECT_EQ(Take().openings, 9);
    // The openings came from the file, while the gold can only have come from the store that was
    // there before.
    EXPECT_EQ(Take().gold, played.gold);
}

// While a game plays on the folder, neither command touches it.
TEST_F(PlayerDataBackupTest, ImportAndExportAreRefusedWhileAGameHoldsTheFolder) {
    Play();
    const auto before = ReadText(dataFolder / "preferences.db");
    const auto file = root / "backup.json";
    WriteText(file, R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1},
                        "App.NumberOfOpenings":9})");
    {
        // The result must stay alive to the end of the block, because the folder is held for as
        // long as it exists. The two commands after the block succeed only because it has been
        // released.
        const auto game = Game::DataFolderLock::Take(DataFolder());
        ASSERT_EQ(game.outcome, Game::DataFolderLock::Outcome::Taken);
        for (const bool exporting : {true, false}) {
            testing::internal::CaptureStderr();
            const auto status = exporting ? RunDataCommand((root / "out.json").string(), "", DataFolder())
                                          : RunDataCommand("", file.string(), DataFolder());
            const auto message = testing::internal::GetCapturedStderr();
            EXPECT_EQ(status, 1) << exporting;
            EXPECT_NE(message.find("the game is already running on the data folder"), std::string::npos) << message;
        }
        EXPECT_FALSE(fs::exists(root / "out.json"));
        // Compared as bytes, so even a write that left all values the same could be noticed.
        EXPECT_EQ(ReadText(dataFolder / "preferences.db"), before);
    }
    // Once the game has closed, both work.
    EXPECT_EQ(RunDataCommand((root / "out.json").string(), "", DataFolder()), 0);
    // Follows straight after an export, so it also shows that a finished command gives the folder
    // free again.
    EXPECT_EQ(RunDataCommand("", file.string(), DataFolder()), 0);
}

struct MalformedFile {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    std::string text;
    // The key the refusal must name; empty when the file is refused as a whole.
    std::string key = {};
};

// GoogleTest finds this by argument lookup and prints the short name instead of the whole content
// of the value.
void PrintTo(const MalformedFile& value, std::ostream* out) { *out << value.name; }

class PlayerDataBackupRefusalTest : public PlayerDataBackupTest, public ::testing::WithParamInterface<MalformedFile> {};

// Each file is imported over a folder with a full play in it, so an import that stored some
// entries before it met the bad one would show as a difference from the snapshot.
TEST_P(PlayerDataBackupRefusalTest, RefusesTheFileAndChangesNothing) {
    Play();
    const auto file = root / "bad.json";
    WriteText(file, GetParam().text);
    testing::internal::CaptureStderr();
    const auto status = RunDataCommand("", file.string(), DataFolder());
    const auto message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
    // Looks for the key in quotes, so the word must appear as a name and not by chance in other
    // text.
    if (!GetParam().key.empty()) {
        EXPECT_NE(message.find("\"" + GetParam().key + "\""), std::string::npos) << message;
    }
    Open();
    EXPECT_EQ(Take(), played);
}

// Has no outer braces; a case adds them along with its entries. It declares levels_progress as
// encrypted, and a listed entry must be present, so cases built on it also carry
// "levels_progress":"{}". Without that they would be refused for the missing entry and not for the
// fault they are about.
constexpr const char* Marker =
    R"("#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1,"encrypted":["levels_progress"]})";
// As above, but a case using this must hold player_state as well.
constexpr const char* MarkerWithPurse =
    R"("#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1,
       "encrypted":["levels_progress","player_state"]})";

// Records are JSON inside a JSON string, hence the escaped quotes. IntegerTooLarge uses
// 4294967296, which is 2 to the power of 32 and fits no 32-bit integer. The duplicate cases matter
// because a plain parse would keep one of the two values without a word. A case with a third value
// also demands that the message names that key.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerDataBackupRefusalTest,
    ::testing::Values(
        MalformedFile{"NotJson", "{\"App.NumberOfOpenings\": 3,"}, MalformedFile{"NotAnObject", "[1, 2, 3]"},
        MalformedFile{"NoMarker", R"({"App.NumberOfOpenings":3})"},
        MalformedFile{"NewerVersion",
                      R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":2}})"},
        MalformedFile{"UnreadableStatistics",
                      std::string("{") + Marker +
                          R"(,"levels_progress":"{}","App.NumberOfOpenings":1,"Statistics":"{oops"})"},
        MalformedFile{"ProgressNotEncrypted",
                      R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1},
                          "levels_progress":"{\"activeSectionId\":1}"})"},
        MalformedFile{"UnknownGameMode",
                      std::string("{") + Marker + R"(,"levels_progress":"{}","GameState.GameMode":"x13"})"},
        MalformedFile{"ValueOfNoPreferenceType", std::string("{") + Marker + R"(,"levels_progress":"{}","App.X":[1]})"},
        MalformedFile{"IntegerTooLarge", std::string("{") + Marker + R"(,"levels_progress":"{}","App.X":4294967296})"},
        MalformedFile{"ListedEncryptedEntryMissing", std::string("{") + Marker + "}"},
        // Records are held to the game's own reader: what it would drop or read as its
        // default is refused, naming the key.
        MalformedFile{"NegativeCoins",
                      std::string("{") + MarkerWithPurse + R"(,"levels_progress":"{}","player_state":"{\"Gold\":-5}"})",
                      "Gold"},
        MalformedFile{"OpenedItemsNotAList",
                      std::string("{") + MarkerWithPurse +
                          R"(,"levels_progress":"{}","player_state":"{\"Gold\":5,\"OpenedItems\":\"hat\"}"})",
                      "OpenedItems"},
        MalformedFile{"PurchasedItemOfAnotherType",
                      std::string("{") + MarkerWithPurse +
                          R"(,"levels_progress":"{}","player_state":"{\"PurchasedItems\":[\"hat\",7]}"})",
                      "PurchasedItems"},
        MalformedFile{"ProgressIdZero", std::string("{") + Marker + R"(,"levels_progress":"{\"activeLevelId\":0}"})",
                      "activeLevelId"},
        MalformedFile{"CustomOperandsNotNumbers",
                      std::string("{") + Marker +
                          R"(,"levels_progress":"{}","Settings.CustomMode":"{\"Operand1Values\":[\"3\"]}"})",
                      "Operand1Values"},
        MalformedFile{"CustomSideWithNoNumber",
                      std::string("{") + Marker +
                          R"(,"levels_progress":"{}","Settings.CustomMode":"{\"Operand2Values\":[]}"})",
                      "Operand2Values"},
        MalformedFile{"IntegerKeyGivenAsAString",
                      std::string("{") + Marker + R"(,"levels_progress":"{}","App.NumberOfOpenings":"4"})",
                      "App.NumberOfOpenings"},
        MalformedFile{"EncryptedIntegerNotANumber",
                      R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1,
                          "encrypted":["Candy.LatestActionIndexCode"]},"Candy.LatestActionIndexCode":"twelve"})",
                      "Candy.LatestActionIndexCode"},
        MalformedFile{"KindTheStoreKeepsOtherwise",
                      std::string("{") + Marker + R"(,"levels_progress":"{}","Audio.MusicVolume":"loud"})",
                      "Audio.MusicVolume"},
        MalformedFile{"EncryptedNameOfAPlainEntry",
                      R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1,
                          "encrypted":["Audio.MusicVolume"]},"Audio.MusicVolume":"x"})",
                      "Audio.MusicVolume"},
        MalformedFile{"DuplicateKey",
                      std::string("{") + Marker +
                          R"(,"levels_progress":"{}","App.NumberOfOpenings":1,"App.NumberOfOpenings":2})",
                      "App.NumberOfOpenings"},
        MalformedFile{"DuplicateKeyInARecord",
                      std::string("{") + MarkerWithPurse +
                          R"(,"levels_progress":"{}","player_state":"{\"Gold\":5,\"Gold\":500}"})",
                      "Gold"},
        // A worn item is kept encrypted as text, as the wardrobe stores it.
        MalformedFile{"WornItemNotEncrypted",
                      std::string("{") + Marker + R"(,"levels_progress":"{}","inventory_hat_selected_item":"hat_cap"})",
                      "inventory_hat_selected_item"},
        MalformedFile{"WornItemNotText",
                      R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1,
                          "encrypted":["inventory_hat_selected_item"]},"inventory_hat_selected_item":3})",
                      "inventory_hat_selected_item"},
        MalformedFile{"TheKeyCheckOfAnotherInstallation",
                      std::string("{") + Marker + R"(,"levels_progress":"{}","enc:key-check":"1:00"})",
                      "enc:key-check"}),
    [](const auto& info) { return std::string(info.param.name); });

// A worn item this wardrobe cannot put on (a file of another version, or edited by hand)
// is left out and named with the reason; the rest of the file, a worn item of another
// category included, is imported, and the category keeps what it wore.
struct UnknownWornItem {
    // Used as the test's name, with the same limits as the names of the malformed files.
    const char* name;
    // Both are pasted into the JSON text as they are, so they must hold no quote or backslash.
    std::string key, itemId;
    // What the message must say of it.
    std::string reason;
    // The category that keeps its worn item; empty when the key names none of ours.
    std::string category = {};
};

void PrintTo(const UnknownWornItem& value, std::ostream* out) { *out << value.name; }

class PlayerDataBackupWornItemTest : public PlayerDataBackupTest, public ::testing::WithParamInterface<UnknownWornItem> {};

TEST_P(PlayerDataBackupWornItemTest, IsLeftOutNamedAndTheRestImported) {
    const auto& bad = GetParam();
    Play();
    const auto file = root / "worn.json";
    // The bad key is written twice, in the "encrypted" list and as an entry, because a worn item
    // outside that list would get the whole file refused. The openings and the sunglasses are the
    // two good entries that the message counts.
    WriteText(file, R"({"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1,
                        "encrypted":[")" + bad.key + R"(","inventory_accessories_selected_item"]},
                        "App.NumberOfOpenings":9, "inventory_accessories_selected_item":"glasses_sun",
                        ")" + bad.key + R"(":")" + bad.itemId + R"("})");
    testing::internal::CaptureStdout();
    const auto status = RunDataCommand("", file.string(), DataFolder());
    const auto message = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << message;
    EXPECT_NE(message.find("imported 2 entries from '" + file.string() + "'; left out 1 worn item"), std::string::npos)
        << message;
    EXPECT_NE(message.find("\"" + bad.key + "\" (" + bad.reason + ")"), std::string::npos) << message;

    Open();
    auto expected = played;
    expected.openings = 9;
    // Play chose nothing in this category, so the snapshot holds "-" here until the file's item
    // replaces it.
    expected.worn["accessories"] = "glasses_sun";
    EXPECT_EQ(Take(), expected);
    if (!bad.category.empty()) {
        // The hat stays "hat_cap" and the hammer "hammer_wood". For the body, where nothing was
        // chosen, both sides are "-".
        EXPECT_EQ(Engine::EncryptedPreferences::GetString(bad.key, "-"), played.worn.at(bad.category));
    } else {
        // A key whose category the wardrobe does not know must not be stored at all, not even as
        // an unused entry.
        EXPECT_FALSE(Engine::EncryptedPreferences::HasKey(bad.key));
    }
}

// Items and categories are matched exactly: HAT_CAP is not hat_cap, and Glasses is no category
// although glasses_sun is a valid item of "accessories". An item must also belong to the category
// of its key, so a hat is not taken for a hammer. The last two cases give no category, which
// selects the check that nothing was stored.
INSTANTIATE_TEST_SUITE_P(
    Items, PlayerDataBackupWornItemTest,
    ::testing::Values(
        UnknownWornItem{"ItemOfALaterVersion", "inventory_hat_selected_item", "hat_wizard",
                        R"("hat_wizard" is no item of the category "hat")", "hat"},
        UnknownWornItem{"ItemOfAnotherCategory", "inventory_hammer_selected_item", "hat_crown",
                        R"("hat_crown" is no item of the category "hammer")", "hammer"},
        UnknownWornItem{"EmptyItemId", "inventory_body_selected_item", "", R"("" is no item of the category "body")",
                        "body"},
        UnknownWornItem{"ItemIdOfAnotherCase", "inventory_hat_selected_item", "HAT_CAP",
                        R"("HAT_CAP" is no item of the category "hat")", "hat"},
        UnknownWornItem{"CategoryOfALaterVersion", "inventory_cape_selected_item", "cape_red",
                        R"(the wardrobe has no category "cape")"},
        UnknownWornItem{"CategoryNamedByTheLabel", "inventory_Glasses_selected_item", "glasses_sun",
                        R"(the wardrobe has no category "Glasses")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataBackupTest, AMissingFileIsRefusedAndBothCommandsAtOnceAreAnError) {
    Play();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunDataCommand("", (root / "missing.json").string(), DataFolder()), 1);
    // Asking for both is an error of its own, told apart from a refusal by the 2, and neither file
    // is touched.
    EXPECT_EQ(RunDataCommand((root / "a.json").string(), (root / "b.json").string(), DataFolder()), 2);
    const auto message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("missing.json"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(root / "a.json"));
    // With no file named there is no command to carry out, so the result holds no status at all,
    // which differs from the 0 of a success.
    EXPECT_EQ(RunDataCommand("", "", DataFolder()), std::nullopt);
    Open();
    EXPECT_EQ(Take(), played);
}

} // namespace
} // namespace Hollowpine::Tests
