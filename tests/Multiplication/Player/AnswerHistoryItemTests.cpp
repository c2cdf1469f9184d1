/*
 * Checks the record of a player's answers to one problem: its counters, error percentage, run of
 * correct answers, last answer and stored JSON form. Answers are fed in with fixed dates, so the
 * results do not depend on the clock. Separate tables cover reading stored dates and deciding
 * which multiplications are easy. The last test runs the sorting and filtering helpers over a
 * small list, using the second multiplier as a label for each item.
 */
#include "Multiplication/Player/AnswerHistoryItem.h"
#include "Multiplication/Player/AnswerHistoryItemExtensions.h"
#include "Multiplication/Player/SerializableDateTime.h"

#include <gtest/gtest.h>

#include <tuple>

using Hollowpine::Infrastructure::DateTime;
using Hollowpine::Multiplication::Player::AnswerHistoryItem;
using Hollowpine::Multiplication::Player::AnswerHistoryItemExtensions;
using Hollowpine::Multiplication::Player::SerializableDateTime;

namespace {

// The order of the loops matters. Errors come last, so an item with at least one error ends with a
// wrong last answer, a run of 0 and the date of 2 January. Without errors the run equals the
// number of correct answers, since marking does not count towards it.
AnswerHistoryItem ItemWith(int correct, int marked, int errors) {
    AnswerHistoryItem item;
    for (int i = 0; i < correct; ++i) item.OnAnsweredCorrectly(DateTime(2024, 1, 1));
    for (int i = 0; i < marked; ++i) item.MarkAsAnswered();
    for (int i = 0; i < errors; ++i) item.OnAnsweredIncorrectly(DateTime(2024, 1, 2));
    return item;
}

struct PercentageCase {
    int correct, marked, errors, expected;
};

class ErrorPercentageTest : public ::testing::TestWithParam<PercentageCase> {};

// The share of errors is taken from all answers, marked ones included: 1 error beside 2 marked
// answers is 1 of 3, or 33. The fraction is cut off and not rounded, so 2 of 3 gives 66 and 1 of
// 200 gives 0.
TEST_P(ErrorPercentageTest, IsTruncatedTowardZero) {
    const auto& c = GetParam();
    EXPECT_EQ(ItemWith(c.correct, c.marked, c.errors).ErrorPercentage(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AnswerHistoryItem, ErrorPercentageTest,
                         ::testing::Values(PercentageCase{2, 0, 1, 33}, PercentageCase{1, 0, 2, 66},
                                           PercentageCase{0, 2, 1, 33}, PercentageCase{0, 0, 1, 100},
                                           PercentageCase{3, 0, 0, 0}, PercentageCase{1, 1, 1, 33},
                                           // 29 of 100 would give 28 through binary floating point.
                                           PercentageCase{71, 0, 29, 29}, PercentageCase{0, 199, 1, 0}));

TEST(AnswerHistoryItemTest, NewItemIsUnstudiedWithCorrectLastAnswerDatedYear9999) {
    const AnswerHistoryItem item;
    EXPECT_FALSE(item.StudiedProblem());
    EXPECT_TRUE(item.LastAnswerWasCorrect());
    EXPECT_EQ(item.TotalNumberOfAnswers(), 0);
    // With no answers there is nothing to divide by, and the percentage has to be 0.
    EXPECT_EQ(item.ErrorPercentage(), 0);
    EXPECT_EQ(item.LastAnswerDate().Year(), 9999);
    // The far future date of a new item must turn into the largest AnswerDate.
    EXPECT_EQ(item.ToFact().LastAnswerDate, Hollowpine::Multiplication::App::Problems::AnswerDate::max());
}

TEST(AnswerHistoryItemTest, WrongAnswerEndsTheRunAndCorrectAnswersExtendIt) {
    AnswerHistoryItem item;
    item.OnAnsweredCorrectly(DateTime(2024, 3, 5, 14, 7, 9));
    item.OnAnsweredCorrectly(DateTime(2024, 3, 5, 14, 8, 0));
    EXPECT_EQ(item.NumberOfCorrectAnswersInRow(), 2);
    item.OnAnsweredIncorrectly(DateTime(2024, 3, 6, 9, 0, 0));
    EXPECT_EQ(item.NumberOfCorrectAnswersInRow(), 0);
    EXPECT_FALSE(item.LastAnswerWasCorrect());
    EXPECT_EQ(item.NumberOfErrors(), 1);
    EXPECT_EQ(item.LastAnswerDate(), DateTime(2024, 3, 6, 9, 0, 0));
    item.OnAnsweredCorrectly(DateTime(2024, 3, 7));
    // The run starts again at 1 after the error; the two correct answers before it are not added
    // back.
    EXPECT_EQ(item.NumberOfCorrectAnswersInRow(), 1);
    EXPECT_TRUE(item.LastAnswerWasCorrect());
}

TEST(AnswerHistoryItemTest, MarkingMakesStudiedWithoutTouchingRunLastAnswerOrDate) {
    AnswerHistoryItem item;
    // The item starts from a wrong answer on purpose: if marking worked like a correct answer, the
    // run, the last answer and the date would all change and be noticed.
    item.OnAnsweredIncorrectly(DateTime(2023, 12, 24, 18, 30, 0));
    const auto before = item;
    item.MarkAsAnswered();
    EXPECT_EQ(item.NumberOfMarkedAnswers(), 1);
    // A marked answer counts as correct in the total, but the number of real correct answers
    // leaves it out.
    EXPECT_EQ(item.NumberOfCorrectAnswers(), 1);
    EXPECT_EQ(item.NumberOfRealCorrectAnswers(), 0);
    EXPECT_EQ(item.NumberOfCorrectAnswersInRow(), before.NumberOfCorrectAnswersInRow());
    EXPECT_EQ(item.LastAnswerWasCorrect(), before.LastAnswerWasCorrect());
    EXPECT_EQ(item.LastAnswerDate(), before.LastAnswerDate());

    AnswerHistoryItem fresh;
    fresh.MarkAsAnswered();
    EXPECT_TRUE(fresh.StudiedProblem());
}

TEST(AnswerHistoryItemTest, JsonUsesTheStoredKeysAndRoundTrips) {
    auto item = ItemWith(2, 1, 1);
    const auto json = Engine::Json::ToValue(item);
    for (const char* key : {"numberOfCorrectAnswers", "numberOfMarkedAnswers", "numberOfErrors", "lastAnswerWasCorrect",
                            "numberOfCorrectAnswersInRow", "lastAnswerDate"})
        EXPECT_TRUE(json.contains(key)) << key;
    // Six keys and no more: the two multipliers are not written with the item.
    EXPECT_EQ(json.size(), 6u);
    // The date is nested in an object of its own and written with the month first, so 2 January is
    // "01/02/2024".
    EXPECT_EQ(json["lastAnswerDate"]["_dateTime"], "01/02/2024 00:00:00");

    // Reading starts from a new item, whose counts, last answer and date differ from the written
    // ones, so a field that was not read would break the equality.
    AnswerHistoryItem read;
    read.ReadJson(json);
    EXPECT_EQ(read, item);
}

struct DateTextCase {
    const char* text;
    DateTime expected;
};

class DateTextTest : public ::testing::TestWithParam<DateTextCase> {};

// Text that cannot be read gives a date instead of an exception, so one bad entry does not stop
// the loading of a stored history.
TEST_P(DateTextTest, ReadsEitherFormOrGivesYearOne) {
    EXPECT_EQ(SerializableDateTime::Parse(GetParam().text), GetParam().expected) << GetParam().text;
}

// Two forms are read: month first with two digits each and a 24-hour clock, and the ISO form with
// a fraction of seven digits. The pattern alone is not enough, because 30 February fits it and is
// still refused. Single digits with "PM" are refused as well.
INSTANTIATE_TEST_SUITE_P(
    SerializableDateTime, DateTextTest,
    ::testing::Values(DateTextCase{"03/05/2024 14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
                      DateTextCase{"12/31/9999 23:59:59", DateTime(9999, 12, 31, 23, 59, 59)},
                      DateTextCase{"2024-03-05T14:07:09.0000000", DateTime(2024, 3, 5, 14, 7, 9)},
                      DateTextCase{"02/30/2024 10:00:00", DateTime::MinValue()},
                      DateTextCase{"3/5/2024 2:07:09 PM", DateTime::MinValue()},
                      DateTextCase{"", DateTime::MinValue()}, DateTextCase{"yesterday", DateTime::MinValue()}));

struct EasyCase {
    int multiplier1, multiplier2;
    bool easy;
};

class EasyMultiplierTest : public ::testing::TestWithParam<EasyCase> {};

TEST_P(EasyMultiplierTest, FollowsTheBasicOperandsAndTheSmallElevens) {
    const auto& c = GetParam();
    EXPECT_EQ(AnswerHistoryItemExtensions::HasEasyMultiplier(c.multiplier1, c.multiplier2), c.easy)
        << c.multiplier1 << " x " << c.multiplier2;
}

// An operand of 0, 1 or 10 makes a problem easy on either side. Eleven does so only beside a small
// number: 11 x 10 is easy, while 11 x 11 and 12 x 11 are not.
INSTANTIATE_TEST_SUITE_P(AnswerHistoryItemExtensions, EasyMultiplierTest,
                         ::testing::Values(EasyCase{11, 9, true}, EasyCase{2, 11, true}, EasyCase{11, 11, false},
                                           EasyCase{12, 11, false}, EasyCase{11, 10, true}, EasyCase{0, 12, true},
                                           EasyCase{7, 1, true}, EasyCase{10, 7, true}, EasyCase{7, 8, false}));

TEST(AnswerHistoryItemExtensionsTest, OrderingsAreStableAndFiltersKeepOrder) {
    // The error shares are 50, 0, 100 and 25 percent, all different and out of order.
    std::vector<AnswerHistoryItem> items = {ItemWith(1, 0, 1), ItemWith(2, 0, 0), ItemWith(0, 0, 1), ItemWith(3, 0, 1)};
    // The items are labelled 2, 3, 4 and 5 in their second multiplier. The first is 7, which is
    // not easy, so it has no effect on the last filter.
    for (std::size_t i = 0; i < items.size(); ++i) items[i].Multiplier2 = static_cast<int>(i) + 2, items[i].Multiplier1 = 7;

    const auto byErrors = AnswerHistoryItemExtensions::OrderByErrorPercentage(items);
    std::vector<int> order;
    for (const auto& item : byErrors) order.push_back(item.Multiplier2);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 3})); // 100, 50, 25, 0

    // Runs: 0, 2, 0, 0 -> the three zeros in their order, then the 2.
    order.clear();
    for (const auto& item : AnswerHistoryItemExtensions::OrderByNumberOfCorrectAnswersInRow(items))
        order.push_back(item.Multiplier2);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 5, 3}));

    order.clear();
    // The item labelled 3 is the only one without an error, so it alone is dropped.
    for (const auto& item : AnswerHistoryItemExtensions::WithIncorrectLastAnswer(items)) order.push_back(item.Multiplier2);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 5}));

    // Turns the second item into 7 x 10, the only easy problem in the list; 7 x 2, 7 x 4 and 7 x 5
    // must stay.
    items[1].Multiplier2 = 10;
    order.clear();
    for (const auto& item : AnswerHistoryItemExtensions::WithoutEasyMultipliers(items)) order.push_back(item.Multiplier2);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 5}));
}

} // namespace
