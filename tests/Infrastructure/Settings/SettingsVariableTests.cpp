/*
 * Checks the settings variables: assets that read their value from the preference store, fall back
 * to a default, and on a change write to the store before telling subscribers. Booleans and dates
 * are stored plainly, while integers, strings and asset choices go through EncryptedPreferences.
 * The fixture installs a counting store in memory and a test key for each test. A later run of the
 * game is imitated by replacing the asset while the store stays, so the next read depends on what
 * was stored.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Infrastructure/Settings/AssetSettingsVariable.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Settings/SettingsDateTimeVariable.h"
#include "Infrastructure/Settings/SettingsIntegerVariable.h"
#include "Infrastructure/Settings/SettingsStringVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;
using namespace Hollowpine::Infrastructure::Settings;

namespace {

// Counts what reaches the store.
class CountingStore : public MemoryPreferenceStore {
public:
    // Counts calls of SetInt and SetString, also those a test makes itself, so a test that checks
    // it sets it to zero first.
    int writes = 0;
    int saves = 0;
    void SetInt(const std::string& key, int value) override {
        ++writes;
        MemoryPreferenceStore::SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        ++writes;
        MemoryPreferenceStore::SetString(key, value);
    }
    // Counted but not passed on to the base store; the tests need to know just whether a flush was
    // asked for.
    void Save() override { ++saves; }
};

class SettingsVariableTest : public ::testing::Test {
protected:
    // The fixture keeps its own pointer to the store, so tests can look at the raw entries while
    // the variables reach the same object through Preferences.
    void SetUp() override {
        store = std::make_shared<CountingStore>();
        Preferences::SetCurrent(store);
        EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 7));
    }
    // The current store and the key are global and outlive the fixture, so both are replaced here;
    // otherwise they would carry over into the next test.
    void TearDown() override {
        EncryptedPreferences::ResetKey();
        Preferences::SetCurrent(std::make_shared<MemoryPreferenceStore>());
    }
    // A fresh asset of the same name stands for the next run of the game.
    template <class V>
    std::shared_ptr<V> NextRun(const std::string& name) {
        // Removing first makes Create build a new variable. Fields such as InitialValue and
        // options are not carried over, so callers set them again before the first read.
        Assets::Remove(name);
        return Assets::Create<V>(name);
    }

    Application app;
    std::shared_ptr<CountingStore> store;
};

// InitialValue is assigned after creation and still counts, so the default is looked up when the
// value is read, not when the asset is created.
TEST_F(SettingsVariableTest, BoolWithoutStoredValueReadsInitialValue) {
    auto sound = Assets::Create<SettingsBoolVariable>("SoundOn");
    sound->InitialValue = true;
    EXPECT_TRUE(sound->Value());
    EXPECT_FALSE(store->HasKey("settings_SoundOn")) << "reading stores nothing";
}

TEST_F(SettingsVariableTest, BoolWrittenFalseReadsFalseInTheNextRunDespiteInitialValue) {
    auto sound = Assets::Create<SettingsBoolVariable>("SoundOn");
    sound->InitialValue = true;
    sound->SetValue(false);
    // The default of -1 tells a stored false, which is 0, from a missing entry. Likewise, in the
    // next run the stored 0 must win over an InitialValue of true.
    EXPECT_EQ(store->GetInt("settings_SoundOn", -1), 0);
    auto next = NextRun<SettingsBoolVariable>("SoundOn");
    next->InitialValue = true;
    EXPECT_FALSE(next->Value());
}

TEST_F(SettingsVariableTest, AnyNonZeroStoredIntegerReadsTrue) {
    store->SetInt("MusicOn", 5);
    auto music = Assets::Create<SettingsBoolVariable>("Music");
    music->settingsKeyName = "MusicOn";
    EXPECT_TRUE(music->Value());
    // The stored 5 was read as true, so writing true at once would be no change and store nothing.
    // Going through false forces a write, and the entry becomes 1.
    music->SetValue(false);
    music->SetValue(true);
    EXPECT_EQ(store->GetInt("MusicOn"), 1);
}

// The plain keys must be absent from the raw store, while EncryptedPreferences finds the values
// under those same keys.
TEST_F(SettingsVariableTest, IntegerAndStringAreStoredEncrypted) {
    auto count = Assets::Create<SettingsIntegerVariable>("Openings");
    count->SetValue(12);
    auto name = Assets::Create<SettingsStringVariable>("PlayerName");
    name->SetValue("Kira");
    EXPECT_FALSE(store->HasKey("settings_Openings"));
    EXPECT_FALSE(store->HasKey("settings_PlayerName"));
    EXPECT_EQ(EncryptedPreferences::GetInt("settings_Openings"), 12);
    EXPECT_EQ(EncryptedPreferences::GetString("settings_PlayerName"), "Kira");
    // rfind with position 0 tests whether the key starts with the prefix, so no entry may bypass
    // the encrypted layer.
    for (const auto& key : store->Keys()) EXPECT_EQ(key.rfind(EncryptedPreferences::EntryPrefix, 0), 0u) << key;
    EXPECT_EQ(NextRun<SettingsIntegerVariable>("Openings")->Value(), 12);
    EXPECT_EQ(NextRun<SettingsStringVariable>("PlayerName")->Value(), "Kira");
}

TEST_F(SettingsVariableTest, MissingEncryptedValuesReadInitialValue) {
    auto count = Assets::Create<SettingsIntegerVariable>("Openings");
    count->InitialValue = 3;
    auto name = Assets::Create<SettingsStringVariable>("PlayerName");
    name->InitialValue = "Guest";
    EXPECT_EQ(count->Value(), 3);
    EXPECT_EQ(name->Value(), "Guest");
}

TEST_F(SettingsVariableTest, DateTimeIsStoredAsPlainRoundTripText) {
    auto shown = Assets::Create<SettingsDateTimeVariable>("LastShown");
    // A tick is 100 nanoseconds, so 1234567 ticks add 0.1234567 seconds to 14:07:09. The stored
    // text needs all seven decimals to give the same ticks back, and the final Z to give back the
    // UTC kind.
    const DateTime when = DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc).AddTicks(1234567);
    shown->SetValue(when);
    EXPECT_EQ(store->GetString("settings_LastShown"), "2024-03-05T14:07:09.1234567Z");
    const DateTime read = NextRun<SettingsDateTimeVariable>("LastShown")->Value();
    EXPECT_EQ(read.Ticks(), when.Ticks());
    // The kind is compared on its own because dates with the same ticks but another kind count as
    // equal.
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
}

// Dates differ from the other variables here: InitialValue is ignored, and both a missing entry
// and an empty text read as the minimum date, not as 2020.
TEST_F(SettingsVariableTest, DateTimeNeverWrittenOrEmptyReadsTheMinimumDate) {
    auto shown = Assets::Create<SettingsDateTimeVariable>("LastShown");
    shown->InitialValue = DateTime(2020, 1, 1);
    EXPECT_EQ(shown->Value(), DateTime::MinValue());
    store->SetString("settings_Empty", "");
    auto empty = Assets::Create<SettingsDateTimeVariable>("Empty");
    empty->InitialValue = DateTime(2020, 1, 1);
    EXPECT_EQ(empty->Value(), DateTime::MinValue());
}

// The unreadable text is copied to the key with ".backup" added, so a later write of a proper date
// does not lose it.
TEST_F(SettingsVariableTest, UnreadableDateTimeIsKeptAsideAndReadsTheMinimumDate) {
    store->SetString("settings_LastShown", "not a date");
    auto shown = Assets::Create<SettingsDateTimeVariable>("LastShown");
    EXPECT_EQ(shown->Value(), DateTime::MinValue());
    EXPECT_EQ(store->GetString("settings_LastShown.backup"), "not a date");
}

// Nothing is stored and no InitialValue is set, so the variables already hold false, 0, an empty
// string and the minimum date. Writing those same values must count as no change.
TEST_F(SettingsVariableTest, WritingTheCurrentValueWritesNothingAndNotifiesNobody) {
    auto sound = Assets::Create<SettingsBoolVariable>("SoundOn");
    auto count = Assets::Create<SettingsIntegerVariable>("Openings");
    auto name = Assets::Create<SettingsStringVariable>("PlayerName");
    auto shown = Assets::Create<SettingsDateTimeVariable>("LastShown");
    int notifications = 0;
    std::vector<Disposable> subscriptions{sound->Subscribe([&] { ++notifications; }),
                                          count->Subscribe([&] { ++notifications; }),
                                          name->Subscribe([&] { ++notifications; }),
                                          shown->Subscribe([&] { ++notifications; })};
    // Reset after subscribing, so that calls made by Subscribe itself would not be counted as
    // notifications of a change.
    notifications = 0;
    store->writes = 0;
    sound->SetValue(false);
    count->SetValue(0);
    name->SetValue("");
    shown->SetValue(DateTime(0, DateTimeKind::Utc)); // same ticks, other kind
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(notifications, 0);
    for (auto& subscription : subscriptions) subscription.Dispose();
}

TEST_F(SettingsVariableTest, ChangeIsStoredBeforeSubscribersAreTold) {
    auto sound = Assets::Create<SettingsBoolVariable>("SoundOn");
    int storedWhenTold = -1;
    // The subscriber looks into the store while it is being told. It must find 1 there; -1 would
    // mean that it ran before the write or not at all.
    auto subscription = sound->Subscribe([&](bool) { storedWhenTold = store->GetInt("settings_SoundOn", -1); });
    sound->SetValue(true);
    EXPECT_EQ(storedWhenTold, 1);
    EXPECT_EQ(store->saves, 0) << "only asset settings flush";
    subscription.Dispose();
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsKeyTest : public SettingsVariableTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsKeyTest, BlankKeyNameUsesSettingsPrefixAndTheAssetName) {
    auto sound = Assets::Create<SettingsBoolVariable>("SoundOn");
    sound->settingsKeyName = GetParam();
    EXPECT_EQ(sound->Key(), "settings_SoundOn");
    sound->SetValue(true);
    EXPECT_EQ(store->GetInt("settings_SoundOn"), 1);
}

// A name made only of spaces, tabs or line breaks counts as blank, just like an empty one.
INSTANTIATE_TEST_SUITE_P(BlankNames, SettingsKeyTest, ::testing::Values("", " ", "\t \n"));

// A key name that is not blank replaces the whole key: neither the prefix nor the asset name is
// added, and encryption still applies.
TEST_F(SettingsVariableTest, OwnKeyNameIsUsedAsItStands) {
    auto keypad = Assets::Create<SettingsIntegerVariable>("KeypadKind");
    keypad->settingsKeyName = "Settings.Keypad";
    EXPECT_EQ(keypad->Key(), "Settings.Keypad");
    keypad->SetValue(2);
    EXPECT_EQ(EncryptedPreferences::GetInt("Settings.Keypad"), 2);
}

// An asset with nothing but a name, which is all that the choice between options relies on.
class Choice : public Asset {};

class AssetSettingsVariableTest : public SettingsVariableTest {
protected:
    void SetUp() override {
        // The base version is not called by itself once overridden, and the store and key must be
        // in place before a test reads or writes.
        SettingsVariableTest::SetUp();
        red = Assets::Create<Choice>("Red");
        green = Assets::Create<Choice>("Green");
        blue = Assets::Create<Choice>("Blue");
    }
    // Blue is left out of the options on purpose, as the asset that matches nothing. Tests that
    // need an InitialValue set it before the first read.
    std::shared_ptr<AssetSettingsVariable<Choice>> Make() {
        auto variable = Assets::Create<AssetSettingsVariable<Choice>>("Colour");
        variable->options = {red, green};
        return variable;
    }
    std::shared_ptr<Choice> red, green, blue;
};

TEST_F(AssetSettingsVariableTest, StoredNameSelectsTheMatchingOption) {
    EncryptedPreferences::SetString("settings_Colour", "Green");
    EXPECT_EQ(Make()->Value(), green);
}

// A stored name wins even when it matches no option: the result is null, although InitialValue is
// red and red is an option.
TEST_F(AssetSettingsVariableTest, StoredNameMatchingNoOptionStartsAsNone) {
    EncryptedPreferences::SetString("settings_Colour", "Purple");
    auto colour = Make();
    colour->InitialValue = red;
    EXPECT_EQ(colour->Value(), nullptr);
}

// Three runs without a stored key: an initial value among the options is used, one outside them
// reads as null, and so does none at all. Each run takes a fresh asset so that the value read
// before plays no part.
TEST_F(AssetSettingsVariableTest, MissingKeyStartsFromInitialValueWhenItIsAnOption) {
    auto colour = Make();
    colour->InitialValue = red;
    EXPECT_EQ(colour->Value(), red);
    auto outside = NextRun<AssetSettingsVariable<Choice>>("Colour");
    outside->options = {red, green};
    outside->InitialValue = blue;
    EXPECT_EQ(outside->Value(), nullptr) << "an initial value outside the options matches nothing";
    auto none = NextRun<AssetSettingsVariable<Choice>>("Colour");
    none->options = {red, green};
    EXPECT_EQ(none->Value(), nullptr);
}

// Asset choices call Save on each change, unlike the plain variables. The second write of green
// leaves the count at 1, because an equal value stops before the store.
TEST_F(AssetSettingsVariableTest, WriteStoresTheEncryptedNameAndFlushesAtOnce) {
    auto colour = Make();
    colour->SetValue(green);
    EXPECT_EQ(EncryptedPreferences::GetString("settings_Colour"), "Green");
    EXPECT_EQ(store->saves, 1);
    colour->SetValue(green);
    EXPECT_EQ(store->saves, 1) << "an equal value is not written again";
    auto next = NextRun<AssetSettingsVariable<Choice>>("Colour");
    next->options = {red, green};
    EXPECT_EQ(next->Value(), green);
}

// Null can be read, as the tests above show, but not written. It is refused before anything is
// stored, so the key stays absent.
TEST_F(AssetSettingsVariableTest, EmptyValueIsRefused) {
    auto colour = Make();
    EXPECT_THROW(colour->SetValue(nullptr), ArgumentNullException);
    EXPECT_FALSE(EncryptedPreferences::HasKey("settings_Colour"));
}

TEST_F(AssetSettingsVariableTest, TwoOptionsWithTheStoredNameAreAConfigurationError) {
    // Made directly instead of through Assets, so it can share the name of the registered green.
    // The options are then Red, Green, Green, and the stored name fits two of them; reading throws
    // instead of taking the first.
    auto twin = std::make_shared<Choice>();
    twin->SetName("Green");
    auto colour = Make();
    colour->options.push_back(twin);
    EncryptedPreferences::SetString("settings_Colour", "Green");
    EXPECT_THROW((void)colour->Value(), InvalidOperationException);
}

} // namespace
