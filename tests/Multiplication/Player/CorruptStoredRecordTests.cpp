// Every stored record of the player that cannot be read is kept under a backup key,
// starts from its default, is reported, and leaves the other records alone.
#include "Engine/Services/ICrashReporter.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/Player/PlayerStatistics.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <functional>
#include <gtest/gtest.h>

using Hollowpine::Multiplication::GameMode;
using Hollowpine::Multiplication::App::Player::GameNumbersFormat;
using Hollowpine::Multiplication::App::Player::GameState;
using Hollowpine::Multiplication::App::Player::PlayerAsset;
using Hollowpine::Multiplication::Player::PlayerStatistics;

namespace Hollowpine::Tests {
namespace {

// Damages the player's stored records in turn and checks what a load leaves behind. A case names
// the storage key, tells whether the entry is encrypted, and carries a callback that makes the
// game load the record. The parameterized tests put raw content under the key, run the callback,
// and then look at the backup entry, at the error lines the fixture collects and at the errors
// that reach a counting crash reporter. The damage must be stored before the record is loaded, so
// a test that needs a second load calls GameState::ForgetAll first. Later tests damage single
// fields or items, where the readable rest must survive.
struct CorruptCase {
    const char* name;
    const char* key;
    bool encrypted;
    // Reads the record through the game and checks that it holds its default.
    std::function<void()> readAndExpectDefault;
};

// Bypasses the game's serialization, so text that is not JSON can be stored. An encrypted case is
// still encrypted properly: it decrypts to the given text, and only that text is broken.
void WriteRaw(const CorruptCase& c, const std::string& text) {
    if (c.encrypted)
        Engine::EncryptedPreferences::SetString(c.key, text);
    else
        Engine::Preferences::Current().SetString(c.key, text);
}

std::string ReadRaw(const std::string& key, bool encrypted) {
    return encrypted ? Engine::EncryptedPreferences::GetString(key) : Engine::Preferences::Current().GetString(key);
}

bool HasRaw(const std::string& key, bool encrypted) {
    return encrypted ? Engine::EncryptedPreferences::HasKey(key) : Engine::Preferences::Current().HasKey(key);
}

// Counts the handled errors that reach the crash reporter.
class HandledErrorCounter final : public Engine::ICrashReporter {
public:
    void TrackEvent(const std::string&, const Engine::EventProperties&) override {}
    // Keeps the message alone, which is where the tests look for the name of the backup key.
    void ReportHandledError(const std::exception_ptr& error, const Engine::EventProperties* properties,
                            const std::vector<Engine::ErrorAttachment>& attachments) override {
        messages.push_back(Engine::DescribeException(error).message);
        // Adds a bool, so a report counts as 1 only when it has both properties and at least one
        // attachment.
        withAttachments += properties && !attachments.empty();
    }
    void ReportUnhandledError(const std::exception_ptr&) override {}
    void SetAttachmentHandler(AttachmentHandler) override {}
    Engine::Task<std::optional<std::string>> GetInstallationIdAsync() override { co_return std::nullopt; }
    std::vector<std::string> messages;
    int withAttachments = 0;
};

// The TEST_F tests on this fixture must not call GetParam, which has a value only inside an
// instantiated TEST_P.
class CorruptStoredRecordTest : public PlayerDataTest, public ::testing::WithParamInterface<CorruptCase> {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Engine::CrashReporting::SetCurrent(reporter);
    }
    void TearDown() override {
        // Undone in the reverse order of the set-up: the reporter goes first, then the store
        // beneath it.
        Engine::CrashReporting::SetCurrent(nullptr);
        PlayerDataTest::TearDown();
    }
    std::shared_ptr<HandledErrorCounter> reporter = std::make_shared<HandledErrorCounter>();
};

TEST_P(CorruptStoredRecordTest, KeepsTheTextUnderABackupKeyAndStartsFromTheDefault) {
    const auto& c = GetParam();
    // Cut off inside an array, so it cannot be parsed at all and no field can be rescued.
    const std::string broken = "{\"oops\": [1, 2,";
    WriteRaw(c, broken);
    // A bystander entry: recovery may touch the broken key and its backup, nothing else.
    store->SetString("Unrelated", "still here");

    c.readAndExpectDefault();

    const std::string backupKey = std::string(c.key) + ".broken";
    ASSERT_TRUE(HasRaw(backupKey, c.encrypted));
    EXPECT_EQ(ReadRaw(backupKey, c.encrypted), broken);
    // The store shows only plain entries, so a hit for an encrypted case means that the private
    // text was written in the clear. For a plain case the second operand is false and the check
    // passes.
    EXPECT_FALSE(store->HasKey(backupKey) && c.encrypted) << "a private backup must stay encrypted";
    // Some callbacks ask GameState for the record twice, as the LevelsProgress one does, yet only
    // one error is allowed: the breakage is handled on the first read.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
    ASSERT_EQ(reporter->messages.size(), 1u) << "reported once as a handled error";
    EXPECT_NE(reporter->messages[0].find(backupKey), std::string::npos) << reporter->messages[0];
    EXPECT_EQ(reporter->withAttachments, 1) << "with the recent log lines";
    EXPECT_EQ(store->GetString("Unrelated"), "still here");
    // The recovered value replaced the broken one, so the next start reads it cleanly.
    EXPECT_NE(ReadRaw(c.key, c.encrypted), broken);
}

TEST_P(CorruptStoredRecordTest, ASecondBreakageKeepsTheFirstBackup) {
    const auto& c = GetParam();
    // The two texts differ, so the checks can tell which breakage went to which backup key.
    WriteRaw(c, "first]");
    c.readAndExpectDefault();
    // Drops the records held in memory, so the next callback has to load again and meets the
    // second text. The PlayerState case builds a new PlayerAsset in its callback anyway.
    GameState::ForgetAll();
    WriteRaw(c, "second]");
    c.readAndExpectDefault();
    EXPECT_EQ(ReadRaw(std::string(c.key) + ".broken", c.encrypted), "first]");
    // The first backup has the bare suffix and the next one is numbered from 2, so neither
    // overwrites the other.
    EXPECT_EQ(ReadRaw(std::string(c.key) + ".broken-2", c.encrypted), "second]");
}

// The first parameterized suite runs all rows, the number suite only the plain ones. A row's name
// becomes part of a test name, so it must be unique and hold only letters, digits and underscores;
// the key may contain dots.
const CorruptCase CorruptCases[] = {
    CorruptCase{"Statistics", "Statistics", false,
                [] {
                    const auto statistics = GameState::Statistics();
                    // Operands 0 to 12 on both sides give 13 * 13 = 169 items. A failed ASSERT
                    // leaves only this lambda, so the calling test still goes on to its own
                    // checks.
                    ASSERT_EQ(statistics->Items().size(), 169u);
                    for (const auto& item : statistics->Items())
                        EXPECT_FALSE(item.StudiedProblem());
                }},
    CorruptCase{"LevelsProgress", "levels_progress", true,
                [] {
                    EXPECT_EQ(GameState::Progress().ActiveSectionId(), 1);
                    EXPECT_EQ(GameState::Progress().ActiveLevelId(), 1);
                }},
    CorruptCase{"PlayerState", "player_state", true,
                [] {
                    PlayerAsset player;
                    EXPECT_EQ(player.Gold().Value(), 0);
                    EXPECT_EQ(player.PurchasedItems().Count(), 0u);
                }},
    CorruptCase{"CustomMode", "Settings.CustomMode", false,
                [] {
                    const std::vector<int> oneToTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
                    EXPECT_EQ(GameState::CustomModeSettings()->Operand1Values(), oneToTen);
                    EXPECT_TRUE(GameState::CustomModeSettings()->SwipeOperands());
                }},
    CorruptCase{"GameMode", "GameState.GameMode", false, [] { EXPECT_EQ(GameState::Mode().Value(), GameMode::x12); }},
    CorruptCase{"NumbersFormat", "GameState.NumbersFormat", false,
                [] { EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal); }}};

// Without this the cases would be listed by index, 0 to 5, and a failure would not tell which
// record it concerns.
std::string CaseName(const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); }

INSTANTIATE_TEST_SUITE_P(PlayerData, CorruptStoredRecordTest, ::testing::ValuesIn(CorruptCases), CaseName);

// A plain record is text; one stored as a number (by hand, or by another program) is
// broken like any other and is not silently written over.
class StoredAsANumberTest : public CorruptStoredRecordTest {};

TEST_P(StoredAsANumberTest, KeepsTheNumberUnderABackupKeyAndStartsFromTheDefault) {
    const auto& c = GetParam();
    // The entry has the wrong kind here, rather than the right kind with unreadable text.
    store->SetInt(c.key, 42);

    c.readAndExpectDefault();

    const std::string backupKey = std::string(c.key) + ".broken";
    // The backup keeps the kind as well as the value: the text "42" would not pass.
    EXPECT_EQ(store->KindOf(backupKey), Engine::PreferenceKind::Int);
    EXPECT_EQ(store->GetInt(backupKey), 42);
    ASSERT_EQ(errors.size(), 1u);
    // The quotes matter, because the backup key begins with the record's key: "Statistics" with
    // its closing quote does not match inside "Statistics.broken".
    EXPECT_NE(errors[0].find(std::string("\"") + c.key + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(backupKey), std::string::npos) << errors[0];
    ASSERT_EQ(reporter->messages.size(), 1u);
    // The default took its place as text, so the next start reads it cleanly.
    EXPECT_EQ(store->KindOf(c.key), Engine::PreferenceKind::String);
}

// Encrypted values are text by construction.
std::vector<CorruptCase> PlainCases() {
    std::vector<CorruptCase> cases;
    // Four of the six rows remain: Statistics, CustomMode, GameMode and NumbersFormat.
    for (const auto& c : CorruptCases)
        if (!c.encrypted) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PlayerData, StoredAsANumberTest, ::testing::ValuesIn(PlainCases()), CaseName);

TEST_F(CorruptStoredRecordTest, StatisticsStoredAsAFloatSurviveTheFirstAnswer) {
    // The answer is saved as soon as it is given, so the float must already be in the backup by
    // then or it would be lost.
    store->SetFloat(PlayerStatistics::Key, 2.5f);
    GameState::Statistics()->OnAnsweredCorrectly(3, 4);
    // 2.5 has an exact binary form, so comparing with plain equality is reliable.
    EXPECT_EQ(store->GetFloat(std::string(PlayerStatistics::Key) + ".broken"), 2.5f);
    EXPECT_EQ(GameState::Statistics()->Item(3, 4).NumberOfRealCorrectAnswers(), 1);
    EXPECT_EQ(errors.size(), 1u);
}

// A readable record with a field the game does not take as it stands keeps the fields
// that read, and the text as it was goes to the backup key.
TEST_F(CorruptStoredRecordTest, AFieldOfAnotherTypeOrOutOfRangeIsBackedUpAndReported) {
    // Well-formed JSON with two faults, a negative Gold and a string where OpenedItems needs a
    // list. PurchasedItems between them is good and must be kept.
    const std::string stored = R"({"Gold":-5,"PurchasedItems":["hat_straw"],"OpenedItems":"hat_straw"})";
    Engine::EncryptedPreferences::SetString(PlayerAsset::Key, stored);

    PlayerAsset player;
    EXPECT_EQ(player.Gold().Value(), 0);
    EXPECT_EQ(player.PurchasedItems().Items(), std::vector<std::string>{"hat_straw"});
    EXPECT_TRUE(player.OpenedItems().empty());

    EXPECT_EQ(Engine::EncryptedPreferences::GetString(std::string(PlayerAsset::Key) + ".broken"), stored);
    // Two bad fields still give one error line for the record.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Gold\""), std::string::npos) << errors[0];
    // What was written back reads cleanly.
    errors.clear();
    PlayerAsset again;
    EXPECT_EQ(again.PurchasedItems().Items(), std::vector<std::string>{"hat_straw"});
    EXPECT_TRUE(errors.empty());
}

class CorruptStatisticsTest : public PlayerDataTest {};

// Builds a history of any length by repeating the full one: with 200 items, slots 169 to 199
// repeat items 0 to 30. The edit function may then damage the JSON before it becomes text.
std::string StatisticsWith(std::size_t count, const std::function<void(Engine::Json::Value&)>& edit = {}) {
    auto data = Multiplication::Player::StatisticsData::New();
    // A slot is the first operand times 13 plus the second, so these three answers land in slots
    // 3, 15 and 168. They mark items that a test can recognize as kept or lost.
    data.answersHistory[0 * 13 + 3].OnAnsweredIncorrectly();
    data.answersHistory[1 * 13 + 2].OnAnsweredCorrectly();
    data.answersHistory[12 * 13 + 12].OnAnsweredCorrectly();
    const auto full = Engine::Json::Value::parse(data.ToJson());
    Engine::Json::Value items = Engine::Json::Value::array();
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(full["answersHistory"][i % 169]);
    Engine::Json::Value json = {{"answersHistory", items}};
    // The default argument is an empty function, and calling one throws std::bad_function_call.
    if (edit) edit(json);
    return json.dump();
}

TEST_F(CorruptStatisticsTest, AShortArrayKeepsTheItemsItHasAndIsBackedUp) {
    // Slots 0 to 19 are present, so the answers in slots 3 and 15 survive and the one in slot 168
    // is cut off.
    const auto text = StatisticsWith(20);
    store->SetString("Statistics", text);
    const auto statistics = PlayerStatistics::Load();
    EXPECT_EQ(statistics->Item(0, 3).NumberOfErrors(), 1);
    EXPECT_EQ(statistics->Item(1, 2).NumberOfCorrectAnswers(), 1);
    EXPECT_FALSE(statistics->Item(12, 12).StudiedProblem()); // beyond the short array: new
    // A filled-in item takes its operands from its position, not from the stored text.
    EXPECT_EQ(statistics->Item(12, 12).Multiplier1, 12);
    EXPECT_EQ(store->GetString("Statistics.broken"), text);
    EXPECT_EQ(errors.size(), 1u);
    // Written back whole: the next load is clean.
    errors.clear();
    EXPECT_EQ(PlayerStatistics::Load()->Item(0, 3).NumberOfErrors(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CorruptStatisticsTest, AnUnreadableItemStartsNewAndTheOthersStay) {
    // Slot 3 is 0 times 3, which had an error recorded. A string in its place spoils that item
    // alone, and the array keeps its full length.
    store->SetString("Statistics",
                     StatisticsWith(169, [](Engine::Json::Value& json) { json["answersHistory"][3] = "x"; }));
    const auto statistics = PlayerStatistics::Load();
    EXPECT_FALSE(statistics->Item(0, 3).StudiedProblem());
    EXPECT_EQ(statistics->Item(1, 2).NumberOfCorrectAnswers(), 1);
    EXPECT_EQ(statistics->Item(12, 12).NumberOfCorrectAnswers(), 1);
    EXPECT_TRUE(store->HasKey("Statistics.broken"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CorruptStatisticsTest, ALongArrayKeepsTheFirst169) {
    // The 31 items past the end are dropped, but the text as a whole is still backed up.
    store->SetString("Statistics", StatisticsWith(200));
    const auto statistics = PlayerStatistics::Load();
    EXPECT_EQ(statistics->Items().size(), 169u);
    EXPECT_EQ(statistics->Item(12, 12).NumberOfCorrectAnswers(), 1);
    EXPECT_TRUE(store->HasKey("Statistics.broken"));
}

TEST_F(CorruptStatisticsTest, BlankTextIsAFirstStartNotABreakage) {
    store->SetString("Statistics", "  \n\t ");
    const auto statistics = PlayerStatistics::Load();
    EXPECT_EQ(statistics->Items().size(), 169u);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(store->HasKey("Statistics.broken"));
}

TEST_F(CorruptStatisticsTest, ABrokenRecordLeavesTheOtherRecordsReadable) {
    GameState::Progress().SetActiveSectionAndLevel(3, 2, true);
    GameState::CustomModeSettings()->Operand1Values() = {4, 7};
    GameState::CustomModeSettings()->SaveChanges();
    // From here on the values come from the store, so the checks below cannot pass on what was
    // left in memory.
    GameState::ForgetAll();
    store->SetString("Statistics", "[not json");
    EXPECT_EQ(GameState::Statistics()->Items().size(), 169u);
    // Section 3 times 100 plus level 2.
    EXPECT_EQ(GameState::Progress().ActiveLevelCode(), 302);
    EXPECT_EQ(GameState::CustomModeSettings()->Operand1Values(), (std::vector<int>{4, 7}));
}

} // namespace
} // namespace Hollowpine::Tests
