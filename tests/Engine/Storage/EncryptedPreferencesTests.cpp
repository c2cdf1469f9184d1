/*
 * Exercises encrypted preferences on top of in-memory and SQLite stores: round trips, entry
 * naming, damaged values, key files and the check value that ties a store to its key. The current
 * store and the key are static state shared by the tests, so the fixtures set them up and clear
 * them again afterwards. A test usually writes through EncryptedPreferences, inspects or spoils
 * the raw store or key file underneath, and then reads back through EncryptedPreferences.
 * LogRecorder counts the messages that reading or loading causes, so where it is created decides
 * which steps are counted.
 */
#include "Engine/Core/Exceptions.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "StorageTestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <sodium.h>
#include <sys/stat.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::LogRecorder;
using Testing::ReadBytes;
using Testing::ScratchFolder;
using Testing::WriteBytes;

// The encrypted values of a store, without the key's check value.
std::vector<std::string> ValueEntries(const IPreferenceStore& store) {
    // Entry names are hashes that a test cannot spell out, so tests find entries by prefix. The
    // check value has the same prefix and would make every count one too high if it were not
    // skipped.
    std::vector<std::string> entries;
    for (const auto& key : store.Keys())
        if (key.starts_with(EncryptedPreferences::EntryPrefix) && key != EncryptedPreferences::KeyCheckEntry)
            entries.push_back(key);
    return entries;
}

std::vector<unsigned char> TestKey(unsigned char seed) {
    std::vector<unsigned char> key(32);
    // The sum wraps at 256: seed 1 gives 1, 14, 27 and so on, and byte 20 is 261, stored as 5.
    // Different seeds give keys that differ in every byte, and the same seed always rebuilds the
    // same key, which lets a test return to an earlier key.
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(seed + i * 13);
    return key;
}

class EncryptedPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store goes in before the key because a key is checked against the values of the
        // current store. Here the store is empty, so nothing can contradict key 1.
        Preferences::SetCurrent(store);
        EncryptedPreferences::SetKey(TestKey(1));
    }
    void TearDown() override {
        // Both settings outlive the fixture object. Left in place, they would hand this test's
        // store and key to whichever test runs next in the process.
        Preferences::SetCurrent(nullptr);
        EncryptedPreferences::ResetKey();
    }
    // The store's single encrypted value (the key's check value aside).
    std::string OnlyEncryptedEntry() const {
        const auto entries = ValueEntries(*store);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns a string. With no entry the caller gets an empty
        // string, with several it gets the first, and the test is marked as failed either way.
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? std::string() : entries[0];
    }

    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
};

TEST_F(EncryptedPreferencesTest, StringsRoundTrip) {
    // The empty string must come back as a stored value and not as the default. The explicit
    // length 8 keeps the NUL inside "nul\0byte" (3 + 1 + 4 characters); without it the string
    // would end after "nul".
    for (const std::string& value : {std::string(), std::string("x12"), std::string("Мой коала 🐨"),
                                    std::string("nul\0byte", 8), std::string(20000, 'z')}) {
        // Keeps the 20000-character value from filling the failure message.
        SCOPED_TRACE(value.substr(0, 16));
        EncryptedPreferences::SetString("Settings.Name", value);
        EXPECT_EQ(EncryptedPreferences::GetString("Settings.Name", "default"), value);
    }
}

TEST_F(EncryptedPreferencesTest, IntegersRoundTrip) {
    // The default of 99 used below is not in this list, so a read that fails and falls back cannot
    // pass as a success.
    for (const int value : {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(value);
        EncryptedPreferences::SetInt("Settings.Count", value);
        EXPECT_EQ(EncryptedPreferences::GetInt("Settings.Count", 99), value);
    }
}

TEST_F(EncryptedPreferencesTest, IntegersAreStoredAsDecimalText) {
    // Reading an integer back with GetString works because both setters share one text form.
    // GetInt therefore has to parse, which is what the test with non-integer text relies on.
    EncryptedPreferences::SetInt("coins", -42);
    EXPECT_EQ(EncryptedPreferences::GetString("coins"), "-42");
}

TEST_F(EncryptedPreferencesTest, MissingKeyReadsTheDefaultWithoutAnError) {
    LogRecorder log;
    EXPECT_EQ(EncryptedPreferences::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(EncryptedPreferences::GetInt("missing", 12), 12);
    EXPECT_FALSE(EncryptedPreferences::HasKey("missing"));
    // A name that was never written is an ordinary case, unlike a value that is present but cannot
    // be read, which logs one error.
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
}

TEST_F(EncryptedPreferencesTest, OverwriteAndDelete) {
    EncryptedPreferences::SetString("a", "first");
    EncryptedPreferences::SetString("a", "second");
    EXPECT_EQ(EncryptedPreferences::GetString("a"), "second");
    // The entry name depends on the key and the plain name but not on the value, so the second
    // write lands on the same entry instead of adding another.
    EXPECT_EQ(ValueEntries(*store).size(), 1u);
    EXPECT_TRUE(EncryptedPreferences::HasKey("a"));
    EncryptedPreferences::DeleteKey("a");
    EXPECT_FALSE(EncryptedPreferences::HasKey("a"));
    EXPECT_EQ(EncryptedPreferences::GetString("a", "gone"), "gone");
    // The check value may remain after the delete; ValueEntries leaves it out.
    EXPECT_TRUE(ValueEntries(*store).empty());
}

TEST_F(EncryptedPreferencesTest, EntryNameIsAKeyedHashWithPrefix) {
    EncryptedPreferences::SetString("App.SelectedLocaleCode", "he");
    const auto entry = OnlyEncryptedEntry();
    // 4 characters of prefix plus 64 hex digits make 68, and 64 hex digits spell a 32-byte hash.
    ASSERT_EQ(entry.size(), std::string("enc:").size() + 64);
    EXPECT_TRUE(entry.starts_with("enc:"));
    // The search starts at position 4 to step over "enc:", whose 'n' and ':' are not hex digits.
    EXPECT_EQ(entry.find_first_not_of("0123456789abcdef", 4), std::string::npos) << entry;
    EXPECT_EQ(entry.find("SelectedLocale"), std::string::npos);

    // The hash depends on the key: another installation files the same name elsewhere.
    auto other = std::make_shared<MemoryPreferenceStore>();
    // The empty store is put in place before the key changes, so key 2 never meets the values
    // written under key 1, which would lock the preferences.
    Preferences::SetCurrent(other);
    EncryptedPreferences::SetKey(TestKey(2));
    EncryptedPreferences::SetString("App.SelectedLocaleCode", "he");
    const auto otherEntries = ValueEntries(*other);
    ASSERT_EQ(otherEntries.size(), 1u);
    EXPECT_NE(otherEntries[0], entry);
}

TEST_F(EncryptedPreferencesTest, SameValueEncryptsDifferentlyEachTime) {
    EncryptedPreferences::SetString("a", "same");
    // Using OnlyEncryptedEntry for both reads also shows that the second write reused the entry.
    // What has to differ is the stored text, so that raw data does not reveal that a value was
    // saved again unchanged.
    const auto first = store->GetString(OnlyEncryptedEntry());
    EncryptedPreferences::SetString("a", "same");
    const auto second = store->GetString(OnlyEncryptedEntry());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("same"), std::string::npos);
}

TEST_F(EncryptedPreferencesTest, KeysListsThePlainNamesOfEncryptedEntriesOnly) {
    // Written straight to the store, so it has no "enc:" entry and must not appear in the list.
    store->SetInt("plain.value", 1);
    EncryptedPreferences::SetString("player_state", "{}");
    EncryptedPreferences::SetInt("inventory_hats_selected_item", 3);
    EncryptedPreferences::SetString("App.SelectedLocaleCode", "ar");
    // Entry names are hashes and cannot be turned back into plain names, so Keys() has to recover
    // these from the encrypted content. The expected order is by character code, 'A' before 'i'
    // before 'p', and not the order of writing.
    EXPECT_EQ(EncryptedPreferences::Keys(),
              (std::vector<std::string>{"App.SelectedLocaleCode", "inventory_hats_selected_item", "player_state"}));
}

TEST_F(EncryptedPreferencesTest, WrongKeyReadsAsMissing) {
    EncryptedPreferences::SetString("secret", "value");
    // The store now holds a value that key 9 cannot open. Going back to key 1 below shows that the
    // failed read did not alter or remove it.
    EncryptedPreferences::SetKey(TestKey(9));
    EXPECT_EQ(EncryptedPreferences::GetString("secret", "default"), "default");
    EncryptedPreferences::SetKey(TestKey(1));
    EXPECT_EQ(EncryptedPreferences::GetString("secret", "default"), "value");
}

TEST_F(EncryptedPreferencesTest, KeyOfTheWrongSizeIsRefused) {
    // 31 bytes is one short of the required 32. The refusal is an exception, so a bad key cannot
    // be mistaken for one that was accepted.
    EXPECT_THROW(EncryptedPreferences::SetKey(std::vector<unsigned char>(31)), ArgumentException);
    EXPECT_THROW(EncryptedPreferences::SetKey({}), ArgumentException);
}

TEST_F(EncryptedPreferencesTest, NonIntegerTextReadsAsTheIntegerDefault) {
    // The whole text must be an int: "12abc" has a tail, "3.5" a fraction, " 7" a leading space,
    // and 99999999999 is above the largest 32-bit int, 2147483647. The empty text is a stored
    // value here, so it also logs an error where a missing key would not.
    for (const char* text : {"", "12abc", "3.5", "99999999999", " 7"}) {
        SCOPED_TRACE(text);
        EncryptedPreferences::SetString("count", text);
        // Created inside the loop and after the write, so the count of one error belongs to this
        // text's read alone.
        LogRecorder log;
        EXPECT_EQ(EncryptedPreferences::GetInt("count", -5), -5);
        EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    }
}

// Ways a stored value can go bad; each turns the good stored text into a bad one.
struct Damage {
    // Also becomes part of the test name, where GoogleTest accepts only letters, digits and
    // underscores and needs each name to be unique.
    const char* name;
    // Works on the raw store and is given the hashed entry name, not the plain one, so the damage
    // bypasses the encryption layer.
    std::function<void(MemoryPreferenceStore& store, const std::string& entry)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Damage& value, std::ostream* out) { *out << value.name; }


std::string FlipCharacter(std::string text, std::size_t position) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Moves to the next character of the Base64 alphabet, with '/' wrapping round to 'A', so the
    // text stays valid Base64 while the decoded bytes change. A character outside the alphabet
    // becomes 'A', since npos + 1 is 0.
    const auto at = alphabet.find(text[position]);
    text[position] = alphabet[(at + 1) % alphabet.size()];
    return text;
}

const Damage Damages[] = {
    {"FlippedCiphertext", [](MemoryPreferenceStore& store, const std::string& entry) {
         // Each Base64 character carries 6 bits, so character 40 starts at bit 240, which is byte
         // 30 of the decoded data.
         store.SetString(entry, FlipCharacter(store.GetString(entry), 40));
     }},
    {"FlippedNonce", [](MemoryPreferenceStore& store, const std::string& entry) {
         // Character 2 carries bits 12 to 17, which lie in bytes 1 and 2, at the very front of the
         // decoded data.
         store.SetString(entry, FlipCharacter(store.GetString(entry), 2));
     }},
    {"Truncated", [](MemoryPreferenceStore& store, const std::string& entry) {
         store.SetString(entry, store.GetString(entry).substr(0, 30));
     }},
    {"Empty", [](MemoryPreferenceStore& store, const std::string& entry) { store.SetString(entry, ""); }},
    {"NotBase64", [](MemoryPreferenceStore& store, const std::string& entry) {
         store.SetString(entry, "this is not base64 at all!");
     }},
    {"TrailingGarbage", [](MemoryPreferenceStore& store, const std::string& entry) {
         store.SetString(entry, store.GetString(entry) + "!!");
     }},
    {"StoredAsInteger", [](MemoryPreferenceStore& store, const std::string& entry) { store.SetInt(entry, 5); }},
    {"CopiedFromAnotherEntry", [](MemoryPreferenceStore& store, const std::string& entry) {
         // A valid box, but of the other name: must not be served under this one.
         for (const auto& key : ValueEntries(store))
             if (key != entry) store.SetString(entry, store.GetString(key));
     }},
};

// Takes the store and key from the ordinary fixture and the damage from GetParam(), so each test
// below runs once for each of the 8 entries of Damages.
class DamagedValue : public EncryptedPreferencesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedValue, ReadsAsTheDefaultWithOneErrorNamingTheKey) {
    EncryptedPreferences::SetString("neighbour", "neighbour-secret-value");
    // Must be read while the neighbour is still alone in the store. The loop below then finds the
    // other entry by elimination, as its hashed name cannot be predicted here.
    const auto neighbourEntry = OnlyEncryptedEntry();
    EncryptedPreferences::SetString("player_state", "{\"coins\":120}");
    std::string entry;
    for (const auto& key : ValueEntries(*store))
        if (key != neighbourEntry) entry = key;
    ASSERT_FALSE(entry.empty());
    store->SetInt("plain", 4);
    GetParam().apply(*store, entry);
    // Taken after the damage, to prove at the end that reading did not repair, rewrite or delete
    // the bad value.
    const auto damaged = store->GetString(entry);

    LogRecorder log;
    EXPECT_EQ(EncryptedPreferences::GetString("player_state", "{}"), "{}");

    const auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the key for whoever reads the log but must not quote content,
    // neither this value nor the neighbour's. The latter matters for CopiedFromAnotherEntry, where
    // the entry really holds the neighbour's data.
    EXPECT_NE(errors[0].message.find("'player_state'"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[0].message.find("coins"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[0].message.find("neighbour-secret"), std::string::npos) << errors[0].message;
    // Nothing else touched, the bad value left as it was.
    EXPECT_EQ(EncryptedPreferences::GetString("neighbour"), "neighbour-secret-value");
    EXPECT_EQ(store->GetInt("plain"), 4);
    EXPECT_EQ(store->GetString(entry), damaged);
    // HasKey reports that an entry exists, not that it can be read, so it stays true while
    // GetString falls back to the default.
    EXPECT_TRUE(EncryptedPreferences::HasKey("player_state"));
}

TEST_P(DamagedValue, IsLeftOutOfTheKeysWithAnError) {
    EncryptedPreferences::SetString("neighbour", "value");
    const auto neighbourEntry = OnlyEncryptedEntry();
    EncryptedPreferences::SetString("damaged", "value");
    std::string entry;
    for (const auto& key : ValueEntries(*store))
        if (key != neighbourEntry) entry = key;
    GetParam().apply(*store, entry);

    LogRecorder log;
    // For CopiedFromAnotherEntry the damaged entry holds the neighbour's name, so this also shows
    // that "neighbour" is not listed twice.
    EXPECT_EQ(EncryptedPreferences::Keys(), std::vector<std::string>{"neighbour"});
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedValue, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncryptedPreferencesStorage, NamesAndValuesAreNotVisibleInTheDatabaseFile) {
    ScratchFolder folder;
    const auto path = folder.File("preferences.db");
    {
        // Scoped so that the store is released before the file is read as raw bytes; the call that
        // clears the current store at the end of the block is part of that.
        std::shared_ptr<IPreferenceStore> store = SqlitePreferenceStore::Open(path);
        Preferences::SetCurrent(store);
        EncryptedPreferences::UseKeyFolder(folder.Path().string());
        EncryptedPreferences::SetString("Player.SecretName", "TreasureUnderTheGumTree");
        EncryptedPreferences::SetInt("Player.SecretNumber", 918273645);
        store->SetString("Plain.Marker", "VisibleMarker");
        Preferences::SetCurrent(nullptr);
    }
    auto raw = ReadBytes(path);
    // In write-ahead mode SQLite keeps recent commits in the "-wal" file until they are moved into
    // the database, so searching the main file alone could miss leaked text.
    if (fs::exists(path + "-wal")) raw += ReadBytes(path + "-wal");
    EXPECT_NE(raw.find("VisibleMarker"), std::string::npos) << "the raw check would not see plain text";
    // "Player.Secret" is the shared start of both names, so one search covers the two. The number
    // is searched for as decimal text because that is the form SetInt encrypts.
    for (const char* hidden : {"Player.Secret", "TreasureUnderTheGumTree", "918273645"})
        EXPECT_EQ(raw.find(hidden), std::string::npos) << hidden;

    // A later run with the same data folder reads them back.
    EncryptedPreferences::ResetKey();
    Preferences::SetCurrent(SqlitePreferenceStore::Open(path));
    EncryptedPreferences::UseKeyFolder(folder.Path().string());
    EXPECT_EQ(EncryptedPreferences::GetString("Player.SecretName"), "TreasureUnderTheGumTree");
    EXPECT_EQ(EncryptedPreferences::GetInt("Player.SecretNumber"), 918273645);
    EXPECT_EQ(EncryptedPreferences::Keys(), (std::vector<std::string>{"Player.SecretName", "Player.SecretNumber"}));
    Preferences::SetCurrent(nullptr);
    EncryptedPreferences::ResetKey();
}

class KeyFolderTest : public ::testing::Test {
protected:
    // Sets no key, unlike EncryptedPreferencesTest: each test decides when the folder is used and
    // what lies in it by then.
    void SetUp() override { Preferences::SetCurrent(store); }
    void TearDown() override {
        Preferences::SetCurrent(nullptr);
        EncryptedPreferences::ResetKey();
    }
    // Must be declared before keyPath, whose initializer calls it; members are initialized in
    // order of declaration.
    ScratchFolder folder;
    std::string keyPath = folder.File(EncryptedPreferences::KeyFileName);
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
};

TEST_F(KeyFolderTest, CreatesAnOwnerOnlyKeyFileOf32Bytes) {
    EncryptedPreferences::UseKeyFolder(folder.Path().string());
    struct stat info {};
    ASSERT_EQ(::stat(keyPath.c_str(), &info), 0);
    // The mask 0777 drops the file type bits from st_mode and leaves the permissions. 0600 means
    // read and write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    // Only the key file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(KeyFolderTest, ReusesTheKeyOfAnEarlierRun) {
    EncryptedPreferences::UseKeyFolder(folder.Path().string());
    const auto keyBytes = ReadBytes(keyPath);
    EncryptedPreferences::SetString("name", "koala");
    // Without this the second UseKeyFolder could succeed on the key still in memory, and the test
    // would not show that the file was read.
    EncryptedPreferences::ResetKey();
    EncryptedPreferences::UseKeyFolder(folder.Path().string());
    EXPECT_EQ(EncryptedPreferences::GetString("name"), "koala");
    EXPECT_EQ(ReadBytes(keyPath), keyBytes);
}

TEST_F(KeyFolderTest, TightensAKeyFileReadableByOthers) {
    EncryptedPreferences::UseKeyFolder(folder.Path().string());
    // 0644 adds read access for group and others to the 0600 that the file was created with.
    ASSERT_EQ(::chmod(keyPath.c_str(), 0644), 0);
    LogRecorder log;
    // The loose key file is still used: its mode is put back to 0600 and one warning is logged.
    EncryptedPreferences::UseKeyFolder(folder.Path().string());
    struct stat info {};
    ASSERT_EQ(::stat(keyPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST_F(KeyFolderTest, BrokenKeyFileIsMovedAsideAndReplaced) {
    // 9 bytes instead of 32. The store holds no encrypted values yet, so nothing depends on the
    // old key and it may be replaced; KeyFileFaultTest covers the opposite case, where the bad
    // file must stay.
    WriteBytes(keyPath, "too short");
    LogRecorder log;
    EncryptedPreferences::UseKeyFolder(folder.Path().string());

    EXPECT_EQ(ReadBytes(keyPath).size(), 32u);
    std::vector<std::string> backups;
    for (const auto& file : fs::directory_iterator(folder.Path()))
        if (file.path().filename().string().starts_with("preferences.key.broken-")) backups.push_back(file.path());
    ASSERT_EQ(backups.size(), 1u);
    // The old content is kept in the backup, so the user can still look at it or restore it.
    EXPECT_EQ(ReadBytes(backups[0]), "too short");
    const auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(keyPath), std::string::npos);
    EncryptedPreferences::SetString("works", "yes");
    EXPECT_EQ(EncryptedPreferences::GetString("works"), "yes");
}

TEST_F(KeyFolderTest, WithoutAKeyATemporaryOneIsUsedAndWarnedAboutOnce) {
    EncryptedPreferences::ResetKey();
    LogRecorder log;
    EncryptedPreferences::SetString("a", "1");
    EncryptedPreferences::SetInt("b", 2);
    EXPECT_EQ(EncryptedPreferences::GetString("a"), "1");
    EXPECT_EQ(EncryptedPreferences::GetInt("b"), 2);
    // Four calls work with the temporary key but just one warning appears. The key is not written
    // to the folder either, so values stored under it cannot be opened in a later run.
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(fs::exists(keyPath));
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// One run of the game against the same store: the key is loaded from the folder afresh.
void StartRun(const ScratchFolder& folder) {
    // Dropping the key in memory first makes UseKeyFolder depend on the file alone, as it would in
    // a new process.
    EncryptedPreferences::ResetKey();
    EncryptedPreferences::UseKeyFolder(folder.Path().string());
}

// Every encrypted entry of a store with its raw text, the check value included.
std::map<std::string, std::string> RawEncrypted(const MemoryPreferenceStore& store) {
    // A map, so that == compares names and texts together and one comparison proves that nothing
    // was added, removed or rewritten.
    std::map<std::string, std::string> raw;
    for (const auto& key : store.Keys())
        if (key.starts_with(EncryptedPreferences::EntryPrefix)) raw[key] = store.GetString(key);
    return raw;
}

// Ways the key file of an installation that has stored values can go wrong.
struct KeyFileFault {
    const char* name;
    // Receives the path of the key file and the bytes of the working key, so that a fault can be
    // built from the right key, such as its first 31 bytes.
    std::function<void(const std::string& keyPath, const std::string& goodKey)> apply;
};

void PrintTo(const KeyFileFault& value, std::ostream* out) { *out << value.name; }

// ReplacedByAnotherKey has the correct length of 32, so only a comparison with the stored values
// can expose it. The short and long files are 31 and 33 bytes and fail on length.
const KeyFileFault KeyFileFaults[] = {
    {"Removed", [](const std::string& path, const std::string&) { fs::remove(path); }},
    {"ReplacedByAnotherKey",
     [](const std::string& path, const std::string&) { WriteBytes(path, std::string(32, 'k')); }},
    {"OneByteShort", [](const std::string& path, const std::string& key) { WriteBytes(path, key.substr(0, 31)); }},
    {"OneByteLong", [](const std::string& path, const std::string& key) { WriteBytes(path, key + "x"); }},
    {"SymbolicLinkToTheKey",
     [](const std::string& path, const std::string& key) {
         // Even a link to the right bytes: only a plain file is trusted.
         WriteBytes(path + ".elsewhere", key);
         // The regular file has to go first, because create_symlink fails when the path already
         // exists.
         fs::remove(path);
         fs::create_symlink(path + ".elsewhere", path);
     }},
};

class KeyFileFaultTest : public ::testing::TestWithParam<KeyFileFault> {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Preferences::SetCurrent(store);
        // The folder is still empty, so this run creates the key file. The values below are
        // encrypted under that key, and goodKey can be read only afterwards.
        StartRun(folder);
        EncryptedPreferences::SetString("player_state", R"({"Gold":120,"PurchasedItems":["hat"]})");
        EncryptedPreferences::SetInt("Candy.LatestActionIndexCode", 305);
        store->SetString("Statistics", "{}");
        goodKey = ReadBytes(keyPath);
    }
    void TearDown() override {
        Preferences::SetCurrent(nullptr);
        EncryptedPreferences::ResetKey();
        Log::SetConsoleEnabled(true);
    }
    void PutTheOldKeyBack() {
        // Removing comes first because in the symbolic link case writing to the path would follow
        // the link and leave it in place. The permissions are set last, since a new file takes its
        // mode from the process defaults and a loose one is tightened with a warning.
        fs::remove(keyPath);
        WriteBytes(keyPath, goodKey);
        fs::permissions(keyPath, fs::perms::owner_read | fs::perms::owner_write);
    }

    ScratchFolder folder;
    std::string keyPath = folder.File(EncryptedPreferences::KeyFileName);
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    std::string goodKey;
};

TEST_P(KeyFileFaultTest, LeavesTheStoredValuesUntouchedUntilTheOldKeyIsBack) {
    // Includes the check value, so a rewritten check value would be noticed as well.
    const auto before = RawEncrypted(*store);
    GetParam().apply(keyPath, goodKey);
    // Holds the link target, the file content, or an empty string for a missing file. The link
    // test comes first because exists and ReadBytes follow links and would report on the target
    // instead. No fault writes an empty file, so empty can stand for missing.
    const auto keyFileBefore =
        fs::is_symlink(keyPath) ? fs::read_symlink(keyPath).string() : (fs::exists(keyPath) ? ReadBytes(keyPath) : "");

    LogRecorder log;
    // The store already holds values, so a key that does not fit locks the preferences instead of
    // being replaced as in BrokenKeyFileIsMovedAsideAndReplaced.
    StartRun(folder);
    const auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("'" + keyPath + "'"), std::string::npos) << errors[0].message;
    EXPECT_NE(errors[0].message.find("put the old key file back"), std::string::npos) << errors[0].message;
    EXPECT_TRUE(EncryptedPreferences::IsLocked());

    // The run goes on with defaults, and what it saves stays in memory.
    EXPECT_EQ(EncryptedPreferences::GetString("player_state", "{}"), "{}");
    EXPECT_EQ(EncryptedPreferences::GetInt("Candy.LatestActionIndexCode", -1), -1);
    EncryptedPreferences::SetString("player_state", R"({"Gold":3})");
    EncryptedPreferences::SetString("new.value", "x");
    // Reads see the value saved during the locked run, while the comparison below shows that the
    // store still holds the old encrypted one.
    EXPECT_EQ(EncryptedPreferences::GetString("player_state"), R"({"Gold":3})");
    EXPECT_EQ(RawEncrypted(*store), before);
    // Preferences stored without encryption do not need the key and stay readable while locked.
    EXPECT_EQ(store->GetString("Statistics"), "{}");
    // Nor is the key file replaced or a new one made.
    if (fs::is_symlink(keyPath)) {
        EXPECT_EQ(fs::read_symlink(keyPath).string(), keyFileBefore);
    } else if (keyFileBefore.empty()) {
        EXPECT_FALSE(fs::exists(keyPath));
    } else {
        EXPECT_EQ(ReadBytes(keyPath), keyFileBefore);
    }
    // A renamed key file would be harder to put back, so no backup may appear while stored values
    // depend on the old key.
    for (const auto& file : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(file.path().filename().string().find(".broken"), std::string::npos) << file.path();

    PutTheOldKeyBack();
    // Discards the error of the locked run, so the check for no errors below covers only the start
    // with the restored key.
    log.Clear();
    StartRun(folder);
    EXPECT_FALSE(EncryptedPreferences::IsLocked());
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
    // Gold is 120 again and not 3, and "new.value" is absent from the keys below: what was saved
    // while locked is dropped with that run and not merged into the store.
    EXPECT_EQ(EncryptedPreferences::GetString("player_state"), R"({"Gold":120,"PurchasedItems":["hat"]})");
    EXPECT_EQ(EncryptedPreferences::GetInt("Candy.LatestActionIndexCode"), 305);
    EXPECT_EQ(EncryptedPreferences::Keys(), (std::vector<std::string>{"Candy.LatestActionIndexCode", "player_state"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, KeyFileFaultTest, ::testing::ValuesIn(KeyFileFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to the fixture; it just groups these tests under a suite name of their own.
class KeyCheckTest : public EncryptedPreferencesTest {};

TEST_F(KeyCheckTest, AFreshStoreGetsItsCheckValueWithTheFirstValue) {
    // SetUp has already set key 1, so this shows that a key alone writes nothing to an empty
    // store. The check value appears with the first saved value.
    EXPECT_FALSE(store->HasKey(EncryptedPreferences::KeyCheckEntry));
    EncryptedPreferences::SetString("a", "1");
    const auto check = store->GetString(EncryptedPreferences::KeyCheckEntry);
    EXPECT_TRUE(check.starts_with("1:")) << check;
    // Looks for the 32 raw key bytes inside the check value. The explicit length is needed because
    // the key data is not NUL-terminated, and the temporary key lives until the string has copied
    // it.
    EXPECT_EQ(check.find(std::string(reinterpret_cast<const char*>(TestKey(1).data()), 32)), std::string::npos);
    // Another key gives another check value.
    auto other = std::make_shared<MemoryPreferenceStore>();
    Preferences::SetCurrent(other);
    EncryptedPreferences::SetKey(TestKey(2));
    EncryptedPreferences::SetString("a", "1");
    EXPECT_NE(other->GetString(EncryptedPreferences::KeyCheckEntry), check);
}

TEST_F(KeyCheckTest, AStoreFromBeforeTheCheckValueLoadsAndGetsItWhenItsValuesOpen) {
    EncryptedPreferences::SetString("player_state", "{\"Gold\":7}");
    // Recreates a store that has encrypted values but no check value. The key can then be judged
    // only by whether it opens those values.
    store->DeleteKey(EncryptedPreferences::KeyCheckEntry);

    LogRecorder log;
    EncryptedPreferences::ResetKey();
    EncryptedPreferences::SetKey(TestKey(1));
    EXPECT_FALSE(EncryptedPreferences::IsLocked());
    // No value is saved between setting the key and this check, so the existing values alone were
    // enough to confirm the key and add the check value.
    EXPECT_TRUE(store->HasKey(EncryptedPreferences::KeyCheckEntry));
    EXPECT_EQ(EncryptedPreferences::GetString("player_state"), "{\"Gold\":7}");
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
}

TEST_F(KeyCheckTest, AStoreFromBeforeTheCheckValueWithTheWrongKeyStaysLocked) {
    EncryptedPreferences::SetString("player_state", "{\"Gold\":7}");
    store->DeleteKey(EncryptedPreferences::KeyCheckEntry);
    // Taken after the check value was deleted, so the comparison below also proves that the wrong
    // key did not leave a check value of its own.
    const auto before = RawEncrypted(*store);

    LogRecorder log;
    EncryptedPreferences::SetKey(TestKey(9));
    EXPECT_TRUE(EncryptedPreferences::IsLocked());
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    // Accepted but kept in memory. Once the right key is set, the read below gives Gold 7 and not
    // this empty object.
    EncryptedPreferences::SetString("player_state", "{}");
    EXPECT_EQ(RawEncrypted(*store), before);

    EncryptedPreferences::SetKey(TestKey(1));
    EXPECT_FALSE(EncryptedPreferences::IsLocked());
    EXPECT_EQ(EncryptedPreferences::GetString("player_state"), "{\"Gold\":7}");
}

TEST_F(KeyCheckTest, ADamagedCheckValueIsRenewedWhenTheValuesOpen) {
    EncryptedPreferences::SetString("player_state", "{\"Gold\":7}");
    const auto check = store->GetString(EncryptedPreferences::KeyCheckEntry);
    // Has the "1:" prefix of a real check value but does not match the key. The stored values
    // still open, and that outweighs the mismatch.
    store->SetString(EncryptedPreferences::KeyCheckEntry, "1:00");

    LogRecorder log;
    EncryptedPreferences::SetKey(TestKey(1));
    EXPECT_FALSE(EncryptedPreferences::IsLocked());
    // The renewed text equals the original, so the check value is the same each time for a given
    // key, unlike encrypted values, which differ on every write.
    EXPECT_EQ(store->GetString(EncryptedPreferences::KeyCheckEntry), check);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(EncryptedPreferences::GetString("player_state"), "{\"Gold\":7}");
}

TEST_F(KeyCheckTest, TheKeyIsCheckedAgainAgainstEachNewStore) {
    EncryptedPreferences::SetString("player_state", "{\"Gold\":7}");
    // A separate store with the same entries and the check value of key 1, made before the key
    // changes.
    auto copy = std::make_shared<MemoryPreferenceStore>(*store);
    // Key 9 cannot open the value in the original store, so the preferences lock and "fresh" below
    // is held in memory only.
    EncryptedPreferences::SetKey(TestKey(9));
    EncryptedPreferences::SetString("fresh", "value");
    auto fresh = std::make_shared<MemoryPreferenceStore>();
    Preferences::SetCurrent(fresh);
    // An empty store has nothing that contradicts key 9, so changing the store lifts the lock
    // without a new SetKey. Switching to the copy, which belongs to key 1, locks again.
    EXPECT_FALSE(EncryptedPreferences::IsLocked());
    Preferences::SetCurrent(copy);
    EXPECT_TRUE(EncryptedPreferences::IsLocked());
    // Values held while locked belong to that store's run only.
    EXPECT_FALSE(EncryptedPreferences::HasKey("fresh"));
}

} // namespace
} // namespace Engine
