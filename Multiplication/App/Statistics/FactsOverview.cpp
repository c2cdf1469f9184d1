/*
 * Turns the stored answer history into the figures behind the heat map and the practice list. From
 * makes one pass over the table, copying each usable item into its fact, dating it with
 * DaysBetween, colouring it with HeatColour and adding it to the totals. A second pass collects
 * the facts whose weakness is above zero, then sorts and shortens that list. The list holds
 * indices into facts, so the array must keep its table order.
 */
#include "Multiplication/App/Statistics/FactsOverview.h"

#include "Multiplication/App/Statistics/StatisticsTab.h"
#include "Multiplication/Player/StatisticsData.h"
#include "Multiplication/UI/Palette.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::Statistics {
namespace {

int DaysBetween(Infrastructure::DateTime earlier, Infrastructure::DateTime later) {
    // Both ends of the date range count as "no known date" and give -1, which callers treat as
    // fully stale.
    if (earlier == Infrastructure::DateTime::MinValue() || earlier.Year() >= 9999) return -1;
    if (later < earlier) return 0; // a clock set back: treat it as today
    // Counts full 24-hour spans, not calendar days: an answer 23 hours ago gives 0 even if
    // midnight has passed.
    return static_cast<int>((later.Ticks() - earlier.Ticks()) / Infrastructure::DateTime::TicksPerDay);
}

} // namespace

Engine::Color FactsOverview::HeatColour(int errorPercentage, int days) {
    const auto& palette = UI::Palette::Game();
    const float rate = static_cast<float>(std::clamp(errorPercentage, 0, 100)) / 100.0f;
    // Green up to a third wrong, yellow at a half, red from two thirds on.
    const Engine::Color heat = rate <= 0.5f ? Engine::Color::Lerp(palette["go"], palette["sun"], rate * 2.0f)
                                            : Engine::Color::Lerp(palette["sun"], palette["heart"], (rate - 0.5f) * 2.0f);
    // An old answer says less about today: fade toward the paper, never below 40 %.
    const float age = days < 0 ? 1.0f : std::min(1.0f, static_cast<float>(days) / static_cast<float>(FadeDays));
    // After 15 of the 30 days age is 0.5, so the colour moves 0.3 of the way to the paper.
    return Engine::Color::Lerp(heat, palette["paper"], 0.6f * age).WithAlpha(1.0f);
}

FactsOverview FactsOverview::From(const std::vector<Multiplication::Player::AnswerHistoryItem>& items, Infrastructure::DateTime now,
                                  std::size_t practiseCount) {
    FactsOverview overview;
    for (int index = 0; index < Multiplication::Player::StatisticsData::Size; ++index) {
        auto& fact = overview.facts[static_cast<std::size_t>(index)];
        // The operands are set before any skip, so a fact without history still knows its place:
        // index 100 is 7 × 9.
        fact.multiplier1 = index / Multiplication::Player::StatisticsData::Dimension;
        fact.multiplier2 = index % Multiplication::Player::StatisticsData::Dimension;
        if (static_cast<std::size_t>(index) >= items.size()) continue;
        const auto& item = items[static_cast<std::size_t>(index)];
        if (!IsSound(item) || !item.StudiedProblem()) continue;
        fact.shown = true;
        fact.errors = item.NumberOfErrors();
        fact.answers = item.TotalNumberOfAnswers();
        fact.errorPercentage = item.ErrorPercentage();
        fact.daysSinceLastAnswer = DaysBetween(item.LastAnswerDate(), now);
        fact.colour = HeatColour(fact.errorPercentage, fact.daysSinceLastAnswer);
        // Half wrong, 15 days old and last answered wrongly gives 0.5 × 1.25 + 0.25 = 0.875.
        if (fact.errors > 0) {
            const float rate = static_cast<float>(fact.errorPercentage) / 100.0f;
            const float stale = fact.daysSinceLastAnswer < 0
                                    ? 1.0f
                                    : std::min(1.0f, static_cast<float>(fact.daysSinceLastAnswer) /
                                                         static_cast<float>(FadeDays));
            // Wrong often, wrong last time, and not asked for a while: all say "practise me".
            fact.weakness = rate * (1.0f + 0.5f * stale) + (item.LastAnswerWasCorrect() ? 0.0f : 0.25f);
        }
        ++overview.studiedFacts;
        overview.answers += fact.answers;
        overview.errors += fact.errors;
    }
    for (int index = 0; index < Multiplication::Player::StatisticsData::Size; ++index)
        if (overview.facts[static_cast<std::size_t>(index)].weakness > 0.0f) overview.toPractise.push_back(index);
    // Indices were added in ascending order, so the stable sort leaves full ties in table order.
    std::stable_sort(overview.toPractise.begin(), overview.toPractise.end(), [&](int a, int b) {
        const auto& x = overview.facts[static_cast<std::size_t>(a)];
        const auto& y = overview.facts[static_cast<std::size_t>(b)];
        if (x.weakness != y.weakness) return x.weakness > y.weakness;
        return x.errors > y.errors;
    });
    // Only ever shortens: growing the list would append index 0, a false entry for 0 × 0.
    if (overview.toPractise.size() > practiseCount) overview.toPractise.resize(practiseCount);
    return overview;
}

} // namespace Hollowpine::Multiplication::App::Statistics
