/*
 * Checks the history of answers for 169 facts, one for each ordered pair of operands from 0 to 12.
 * Most tests change one PlayerStatistics and load a second from the same store to see what was
 * saved. Answers and Reset are written at once, while a mark stays in memory until SaveChanges.
 * The closing test leaves the store out and compares the text that StatisticsData writes with the
 * text of the JSON library.
 */
#include "Engine/Core/Exceptions.h"
#include "Multiplication/Player/PlayerStatistics.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>

using Hollowpine::Multiplication::Player::PlayerStatistics;
using Hollowpine::Multiplication::Player::StatisticsData;

namespace Hollowpine::Tests {
namespace {

class PlayerStatisticsTest : public PlayerDataTest {};

TEST_F(PlayerStatisticsTest, FirstStartGives169UnstudiedItemsAtTheirPositions) {
    const auto statistics = PlayerStatistics::Load();
    ASSERT_EQ(statistics->Items().size(), 169u);
    for (int a = 0; a <= 12; ++a) {
        for (int b = 0; b <= 12; ++b) {
            // The first operand picks the row of 13 and the second the place in it, so 3 times 4
            // is at 3 * 13 + 4 = 43. Stored histories rely on this order.
            const auto& item = statistics->Items()[static_cast<std::size_t>(a * 13 + b)];
            EXPECT_EQ(item.Multiplier1, a);
            EXPECT_EQ(item.Multiplier2, b);
            EXPECT_FALSE(item.StudiedProblem());
            // True even with no answer given, so this flag alone does not tell a new item from one
            // answered correctly; StudiedProblem does.
            EXPECT_TRUE(item.LastAnswerWasCorrect());
        }
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(store->HasKey("Statistics")); // nothing to write before the first answer
}

TEST_F(PlayerStatisticsTest, AnswersGoToTheirOwnFactAndAreSavedAtOnce) {
    auto statistics = PlayerStatistics::Load();
    statistics->OnAnsweredCorrectly(7, 8);
    statistics->OnAnsweredCorrectly(7, 8);
    statistics->OnAnsweredIncorrectly(7, 8);

    const auto reloaded = PlayerStatistics::Load();
    const auto& item = reloaded->Item(7, 8);
    EXPECT_EQ(item.NumberOfCorrectAnswers(), 2);
    EXPECT_EQ(item.NumberOfErrors(), 1);
    // The error came last and ends the row, while the total of correct answers stays at 2.
    EXPECT_EQ(item.NumberOfCorrectAnswersInRow(), 0);
    EXPECT_FALSE(item.LastAnswerWasCorrect());
    // One error in three answers is 33.3 percent, given as a whole number.
    EXPECT_EQ(item.ErrorPercentage(), 33);
    // The order of the operands counts: 7 times 8 is slot 99 and 8 times 7 is slot 111, with
    // separate histories.
    EXPECT_FALSE(reloaded->Item(8, 7).StudiedProblem());
}

TEST_F(PlayerStatisticsTest, CorrectAnswerWithABasicOperandIsAlsoMarked) {
    auto statistics = PlayerStatistics::Load();
    // The operand 10 makes this one answer count twice, once as a real answer and once as a mark.
    // That gives 2 correct answers, 1 of them real, where 3 times 4 gets just 1.
    statistics->OnAnsweredCorrectly(10, 4);
    statistics->OnAnsweredCorrectly(3, 4);
    const auto reloaded = PlayerStatistics::Load();
    EXPECT_EQ(reloaded->Item(10, 4).NumberOfCorrectAnswers(), 2);
    EXPECT_EQ(reloaded->Item(10, 4).NumberOfRealCorrectAnswers(), 1);
    EXPECT_EQ(reloaded->Item(3, 4).NumberOfCorrectAnswers(), 1);
}

TEST_F(PlayerStatisticsTest, MarksWaitForSaveChanges) {
    auto statistics = PlayerStatistics::Load();
    statistics->MarkHistoryItemAsAnswered(6, 6);
    EXPECT_TRUE(statistics->Item(6, 6).StudiedProblem());
    // A second instance reads the store, where the mark has not arrived yet.
    EXPECT_FALSE(PlayerStatistics::Load()->Item(6, 6).StudiedProblem());
    statistics->SaveChanges();
    EXPECT_TRUE(PlayerStatistics::Load()->Item(6, 6).StudiedProblem());
}

TEST_F(PlayerStatisticsTest, ResetWritesAFreshHistory) {
    auto statistics = PlayerStatistics::Load();
    statistics->OnAnsweredIncorrectly(2, 3);
    statistics->Reset();
    // Parses the stored text itself, so Reset must have written it without a further save. An
    // empty problem means the text was read with nothing to complain about.
    const auto read = StatisticsData::FromJson(store->GetString("Statistics"));
    EXPECT_TRUE(read.problem.empty());
    EXPECT_EQ(read.data.answersHistory.size(), 169u);
    for (const auto& item : read.data.answersHistory)
        EXPECT_FALSE(item.StudiedProblem());
}

TEST_F(PlayerStatisticsTest, HistoryFactsMirrorTheItems) {
    auto statistics = PlayerStatistics::Load();
    statistics->OnAnsweredIncorrectly(11, 9);
    statistics->OnAnsweredCorrectly(11, 9);
    const auto facts = statistics->History();
    // Must stop the test on failure, because slot 11 * 13 + 9 = 152 is indexed next.
    ASSERT_EQ(facts.size(), 169u);
    const auto& fact = facts[11 * 13 + 9];
    EXPECT_EQ(fact.Multiplier1, 11);
    EXPECT_EQ(fact.Multiplier2, 9);
    EXPECT_TRUE(fact.StudiedProblem);
    EXPECT_TRUE(fact.LastAnswerWasCorrect);
    EXPECT_EQ(fact.ErrorPercentage, 50);
    // The wrong answer came first, so the row starts again with the correct one and stands at 1.
    EXPECT_EQ(fact.NumberOfCorrectAnswersInRow, 1);
    EXPECT_TRUE(fact.HasEasyMultiplier);
    EXPECT_LT(fact.LastAnswerDate, facts[0].LastAnswerDate); // answered before "never"
}

TEST_F(PlayerStatisticsTest, OperandsOutsideTheTablesAreRefused) {
    auto statistics = PlayerStatistics::Load();
    // Unchecked, 13 and 0 would give slot 169, just past the end, and 0 and -1 would give slot -1.
    // The operands need checking one by one, since 0 and 13 would otherwise land on the slot of 1
    // times 0.
    EXPECT_THROW(statistics->OnAnsweredCorrectly(13, 0), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(statistics->OnAnsweredIncorrectly(0, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(statistics->MarkHistoryItemAsAnswered(-1, 5), Engine::ArgumentOutOfRangeException);
}

TEST_F(PlayerStatisticsTest, MissingStateIsRefused) {
    try {
        PlayerStatistics statistics(nullptr);
        FAIL() << "accepted a missing state";
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "state");
    }
}

TEST_F(PlayerStatisticsTest, NullSlotsAreEmptyItemsWithoutComplaint) {
    auto data = StatisticsData::New();
    data.answersHistory[5].OnAnsweredIncorrectly();
    auto json = Engine::Json::Value::parse(data.ToJson());
    // A null slot counts as an item not filled yet, unlike a slot with a value of the wrong type,
    // which is reported and backed up.
    json["answersHistory"][0] = nullptr;
    store->SetString("Statistics", json.dump());
    const auto statistics = PlayerStatistics::Load();
    EXPECT_FALSE(statistics->Item(0, 0).StudiedProblem());
    EXPECT_EQ(statistics->Item(0, 5).NumberOfErrors(), 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(store->HasKey("Statistics.broken"));
}

} // namespace
} // namespace Hollowpine::Tests

namespace Hollowpine::Tests {
namespace {

// The history is written by hand for speed; it must be byte for byte what the JSON
// library writes for the same records, whatever a stored date text holds.
TEST(StatisticsText, IsExactlyTheLibrarysTextOfTheRecords) {
    auto data = StatisticsData::New();
    data.answersHistory[7 * 13 + 8].OnAnsweredCorrectly();
    data.answersHistory[7 * 13 + 8].OnAnsweredIncorrectly();
    data.answersHistory[0].MarkAsAnswered();
    data.answersHistory[12 * 13 + 12].OnAnsweredCorrectly();
    // Quotes, a backslash and a tab need escaping, the accented letters are valid UTF-8, the byte
    // FF is not valid anywhere in UTF-8, and the last text is empty. Hand-written output could
    // differ from the library on any of these.
    const char* oddDates[] = {"say \"when\"", "back\\slash", "tab\there", "\xC3\xA9t\xC3\xA9", "\xFF broken", ""};
    // The six texts fill slots 20 to 25, clear of the changed slots 0, 99 and 168.
    int slot = 20;
    for (const char* text : oddDates) {
        // The odd text is put into the item's JSON form and read back in, which leaves the item's
        // other fields as they were.
        Engine::Json::Value item = Engine::Json::ToValue(data.answersHistory[static_cast<std::size_t>(slot)]);
        item["lastAnswerDate"]["_dateTime"] = text;
        data.answersHistory[static_cast<std::size_t>(slot++)].ReadJson(item);
    }

    Engine::Json::Value array = Engine::Json::Value::array();
    for (const auto& item : data.answersHistory)
        array.push_back(Engine::Json::ToValue(item));
    const Engine::Json::Value expected = {{"answersHistory", array}};
    const auto text = data.ToJson();
    // Compares whole strings, so key order, spacing and escapes must match and not just the
    // values.
    EXPECT_EQ(text, Engine::Json::Dump(expected));

    const auto read = StatisticsData::FromJson(text);
    EXPECT_TRUE(read.problem.empty()) << read.problem;
    EXPECT_EQ(read.data.answersHistory[7 * 13 + 8], data.answersHistory[7 * 13 + 8]);
    // Slot 22 holds the text with the tab, which has to come back from its escaped form unchanged.
    EXPECT_EQ(read.data.answersHistory[22], data.answersHistory[22]);
}

} // namespace
} // namespace Hollowpine::Tests
