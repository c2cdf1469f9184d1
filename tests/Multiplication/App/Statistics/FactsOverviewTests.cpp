/*
 * Checks the summary drawn from an answer history: which facts to practise and in what order, the
 * totals, and the colour of each fact on the heat map. Each test fills a fresh history through the
 * two helpers, At and Answer, and hands it to FactsOverview::From together with a fixed day, so
 * ages and order do not depend on the clock.
 */
#include "Multiplication/App/Statistics/FactsOverview.h"

#include "Multiplication/Player/StatisticsData.h"

#include <gtest/gtest.h>
#include <vector>

using Hollowpine::Infrastructure::DateTime;
using Hollowpine::Multiplication::App::Statistics::FactsOverview;
using Hollowpine::Multiplication::Player::AnswerHistoryItem;
using Hollowpine::Multiplication::Player::StatisticsData;

namespace {

const DateTime Today(2024, 6, 30, 12, 0, 0);

AnswerHistoryItem& At(StatisticsData& data, int a, int b) {
    return data.answersHistory[static_cast<std::size_t>(StatisticsData::IndexOf(a, b))];
}

// The right answers are entered first, so with at least one wrong answer the last answer of the
// fact is a wrong one.
void Answer(AnswerHistoryItem& item, int right, int wrong, DateTime when) {
    for (int i = 0; i < right; ++i) item.OnAnsweredCorrectly(when);
    for (int i = 0; i < wrong; ++i) item.OnAnsweredIncorrectly(when);
}

TEST(FactsOverviewTest, WeakestFirstAndNeverWrongFactsAreNotListed) {
    auto data = StatisticsData::New();
    Answer(At(data, 7, 8), 1, 3, Today);  // 75 % wrong, wrong last
    Answer(At(data, 6, 9), 3, 1, Today);  // 25 % wrong, wrong last
    Answer(At(data, 4, 4), 5, 0, Today);  // never wrong
    Answer(At(data, 8, 6), 1, 1, Today);  // 50 %
    const auto overview = FactsOverview::From(data.answersHistory, Today);
    ASSERT_EQ(overview.toPractise.size(), 3u);
    EXPECT_EQ(overview.toPractise[0], StatisticsData::IndexOf(7, 8));
    EXPECT_EQ(overview.toPractise[1], StatisticsData::IndexOf(8, 6));
    EXPECT_EQ(overview.toPractise[2], StatisticsData::IndexOf(6, 9));
    // Four facts have answers, 4 × 4 among them although it is not listed. The answers are 4 + 4 +
    // 5 + 2 = 15 and the errors 3 + 1 + 0 + 1 = 5.
    EXPECT_EQ(overview.studiedFacts, 4);
    EXPECT_EQ(overview.answers, 15);
    EXPECT_EQ(overview.errors, 5);
}

TEST(FactsOverviewTest, AnOldMistakeWeighsMoreThanTheSameMistakeToday) {
    auto data = StatisticsData::New();
    Answer(At(data, 3, 7), 1, 1, DateTime(2024, 5, 1));
    Answer(At(data, 7, 3), 1, 1, Today);
    // Both facts now have two right answers and one wrong, with a right one last, so their age is
    // what separates them.
    At(data, 3, 7).OnAnsweredCorrectly(DateTime(2024, 5, 1));
    At(data, 7, 3).OnAnsweredCorrectly(Today);
    const auto overview = FactsOverview::From(data.answersHistory, Today);
    ASSERT_EQ(overview.toPractise.size(), 2u);
    EXPECT_EQ(overview.toPractise[0], StatisticsData::IndexOf(3, 7));
    const auto& old = overview.facts[static_cast<std::size_t>(StatisticsData::IndexOf(3, 7))];
    const auto& fresh = overview.facts[static_cast<std::size_t>(StatisticsData::IndexOf(7, 3))];
    // From 1 May to 30 June is 30 + 30 days; the twelve hours up to noon do not make another day.
    EXPECT_EQ(old.daysSinceLastAnswer, 60);
    EXPECT_EQ(fresh.daysSinceLastAnswer, 0);
    // The same error rate, paler when long ago.
    EXPECT_GT(old.colour.r + old.colour.g + old.colour.b, fresh.colour.r + fresh.colour.g + fresh.colour.b);
}

TEST(FactsOverviewTest, ListStopsAtTheAskedLengthAndShortHistoriesAreShownAsFarAsTheyGo) {
    auto data = StatisticsData::New();
    // Thirteen facts with a mistake each, more than the four asked for below.
    for (int b = 0; b <= 12; ++b) Answer(At(data, 9, b), 0, 1, Today);
    EXPECT_EQ(FactsOverview::From(data.answersHistory, Today, 4).toPractise.size(), 4u);

    // A row holds 13 facts, so 9 × 0 has index 9 * 13 = 117. A history of 120 items ends at index
    // 119, which is 9 × 2, and 9 × 12 at index 129 must come out as not shown instead of being
    // read past the end.
    std::vector<AnswerHistoryItem> shortHistory(data.answersHistory.begin(), data.answersHistory.begin() + 120);
    const auto overview = FactsOverview::From(shortHistory, Today);
    EXPECT_EQ(overview.studiedFacts, 3); // 9 × 0 to 9 × 2 lie within the first 120
    EXPECT_FALSE(overview.facts[static_cast<std::size_t>(StatisticsData::IndexOf(9, 12))].shown);
}

TEST(FactsOverviewTest, ColourRunsFromGreenThroughYellowToRed) {
    const auto right = FactsOverview::HeatColour(0, 0);
    const auto half = FactsOverview::HeatColour(50, 0);
    const auto wrong = FactsOverview::HeatColour(100, 0);
    EXPECT_GT(right.g, right.r);
    EXPECT_GT(half.r, 0.9f);
    EXPECT_GT(half.g, 0.7f);
    EXPECT_GT(wrong.r, wrong.g);
    // A rate above 100 is held at 100, and an age of -1 day gives the same colour as 365 days.
    EXPECT_EQ(FactsOverview::HeatColour(130, 0), wrong);
    EXPECT_EQ(FactsOverview::HeatColour(100, -1), FactsOverview::HeatColour(100, 365));
}

} // namespace
