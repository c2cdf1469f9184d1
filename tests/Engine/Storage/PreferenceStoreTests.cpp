// The behaviour every preference store shares, checked on the memory and SQLite stores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "StorageTestSupport.h"

namespace Engine {
namespace {

using Testing::ScratchFolder;

// One parameter of the contract suite: a label that ends up in the test names and a factory for
// the store. The factory gets the scratch folder so that a file-based store can live in it; the
// memory entry ignores it.
struct StoreKind {
    const char* name;
    std::function<std::shared_ptr<IPreferenceStore>(const ScratchFolder&)> open;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it, failures would show the raw bytes of the struct.
void PrintTo(const StoreKind& value, std::ostream* out) { *out << value.name; }


const StoreKind StoreKinds[] = {
    {"Memory", [](const ScratchFolder&) { return std::make_shared<MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const ScratchFolder& folder) {
         return std::shared_ptr<IPreferenceStore>(SqlitePreferenceStore::Open(folder.File("preferences.db")));
     }},
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Must stay declared before store: the factory needs the folder, and members are destroyed in
    // reverse order, so the store goes before its folder is deleted.
    ScratchFolder folder;
    std::shared_ptr<IPreferenceStore> store = GetParam().open(folder);
};

TEST_P(PreferenceStoreContract, IntegersRoundTrip) {
    for (const int value : {0, 1, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(value);
        store->SetInt("number", value);
        // The default 7 is not among the written values, so a lost write reads back as 7 and fails
        // instead of passing by chance.
        EXPECT_EQ(store->GetInt("number", 7), value);
        EXPECT_EQ(store->KindOf("number"), PreferenceKind::Int);
    }
}

TEST_P(PreferenceStoreContract, FloatsRoundTripBitForBit) {
    const float values[] = {0.0f, -0.0f, 0.1f, -3.5e-20f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        SCOPED_TRACE(value);
        store->SetFloat("ratio", value);
        const float read = store->GetFloat("ratio", 9.0f);
        // -0.0f == 0.0f is true, so the equality check below would not notice a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(value));
        EXPECT_EQ(read, value);
        EXPECT_EQ(store->KindOf("ratio"), PreferenceKind::Float);
    }
    // NaN stays out of the loop because it compares unequal even to itself; isnan is the check
    // that works.
    store->SetFloat("ratio", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store->GetFloat("ratio", 9.0f)));
}

TEST_P(PreferenceStoreContract, StringsRoundTripByteForByte) {
    // The explicit length 10 keeps the part after the embedded zero (3 + 1 + 6 characters).
    // Without it the constructor would stop at the zero and test just "nul".
    const std::string values[] = {"", "plain", "Привет, 你好, مرحبا", std::string("nul\0inside", 10),
                                  std::string(100000, 'x'), "'; DROP TABLE preferences; --", "\xff\xfe not utf-8"};
    for (const auto& value : values) {
        // Cuts the 100000-character value down to something readable in a failure report.
        SCOPED_TRACE(value.substr(0, 20));
        store->SetString("text", value);
        EXPECT_EQ(store->GetString("text", "default"), value);
        EXPECT_EQ(store->KindOf("text"), PreferenceKind::String);
    }
}

TEST_P(PreferenceStoreContract, MissingKeyReadsTheDefault) {
    EXPECT_EQ(store->GetInt("missing", 5), 5);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->KindOf("missing"), std::nullopt);
}

TEST_P(PreferenceStoreContract, ReadingAnotherKindGivesTheDefault) {
    store->SetString("mode", "x12");
    EXPECT_EQ(store->GetInt("mode", -1), -1);
    EXPECT_EQ(store->GetFloat("mode", -1.0f), -1.0f);
    store->SetInt("count", 3);
    EXPECT_EQ(store->GetString("count", "none"), "none");
    EXPECT_EQ(store->GetFloat("count", 0.5f), 0.5f);
}

TEST_P(PreferenceStoreContract, OverwriteReplacesValueAndKind) {
    store->SetInt("key", 1);
    store->SetInt("key", 2);
    EXPECT_EQ(store->GetInt("key"), 2);
    store->SetString("key", "two");
    EXPECT_EQ(store->KindOf("key"), PreferenceKind::String);
    EXPECT_EQ(store->GetString("key"), "two");
    EXPECT_EQ(store->GetInt("key", 9), 9);
    // Three writes under two kinds leave a single entry, so changing the kind must not leave the
    // old one behind.
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"key"});
}

TEST_P(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    store->SetInt("a", 1);
    store->SetString("b", "2");
    store->DeleteKey("a");
    // Deleting an absent key has to be a quiet no-op; an exception here would fail the test.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 10), 10);
    EXPECT_EQ(store->GetString("b"), "2");
}

TEST_P(PreferenceStoreContract, DeleteAllEmptiesTheStore) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("c", 3);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"c"});
}

TEST_P(PreferenceStoreContract, KeysAreListedInAStableSortedOrder) {
    for (const char* key : {"levels_progress", "GameState.GameMode", "Statistics", "App.NumberOfOpenings"})
        store->SetInt(key, 1);
    // Plain byte order, where capitals sort before small letters: 'S' is 0x53 and 'l' is 0x6C, so
    // "levels_progress" comes last although it was inserted first. An order that ignores case
    // would put it before "Statistics".
    const std::vector<std::string> expected{"App.NumberOfOpenings", "GameState.GameMode", "Statistics",
                                            "levels_progress"};
    EXPECT_EQ(store->Keys(), expected);
}

// The generator turns each label into the test name suffix, so labels must be unique and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::ValuesIn(StoreKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Preferences, CurrentIsTheInstalledStore) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    Preferences::SetCurrent(store);
    Preferences::Current().SetInt("App.NumberOfOpenings", 2);
    EXPECT_EQ(store->GetInt("App.NumberOfOpenings"), 2);
    EXPECT_EQ(&Preferences::Current(), store.get());
    // The current store is global to the process; clearing it keeps this store from leaking into
    // later tests.
    Preferences::SetCurrent(nullptr);
}

TEST(Preferences, WithoutAnInstalledStoreAFreshMemoryStoreIsUsedWithAWarning) {
    auto previous = std::make_shared<MemoryPreferenceStore>();
    previous->SetInt("old", 1);
    Preferences::SetCurrent(previous);
    Preferences::SetCurrent(nullptr);
    // Recording starts after both SetCurrent calls and before the first Current(), so the one
    // warning expected below comes from falling back. Later Current() calls must reuse that same
    // store: "new" is written through one call and read through another, with no second warning.
    Testing::LogRecorder log;
    EXPECT_FALSE(Preferences::Current().HasKey("old"));
    Preferences::Current().SetInt("new", 1);
    EXPECT_EQ(Preferences::Current().GetInt("new"), 1);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    Preferences::SetCurrent(nullptr);
}

} // namespace
} // namespace Engine
