#pragma once
// What a parent reads at a glance from the answer history: for each of the 169 facts how
// often it goes wrong and how long ago it was last asked, as one colour of a heat map,
// and the few facts most worth practising next. Shared by the heat map on screen and the
// printed report, so both say the same.
#include "Engine/Core/Math.h"
#include "Infrastructure/DateTime.h"
#include "Multiplication/Player/AnswerHistoryItem.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Hollowpine::Multiplication::App::Statistics {

struct FactHeat {
    int multiplier1 = 0;
    int multiplier2 = 0;
    // Answered at least once and stored soundly: only then is there anything to show.
    bool shown = false;
    int errorPercentage = 0;  // of all answers, 0 to 100
    int errors = 0;
    long long answers = 0;
    // Whole days since the last answer; -1 when the date is unknown (only marked, or unreadable).
    int daysSinceLastAnswer = -1;
    // How much practice the fact needs, 0 (none) to about 1.5; 0 for a fact never wrong.
    float weakness = 0.0f;
    // The heat map's colour: green for a fact that goes right, through yellow to red for one
    // that goes wrong, paler the longer ago it was last asked. White when not shown.
    Engine::Color colour = Engine::Color::White();
};

struct FactsOverview {
    static constexpr std::size_t DefaultPractiseCount = 6;
    // After this many days a fact's colour is as pale as it gets.
    static constexpr int FadeDays = 30;

    std::array<FactHeat, 169> facts{};
    // Indices of facts, weakest first; only facts that have gone wrong at least once.
    std::vector<int> toPractise;
    int studiedFacts = 0;
    long long answers = 0;
    long long errors = 0;

    // Builds the overview of a history (items past 169, and items whose counts cannot be
    // true, are left out); `now` dates the recency.
    [[nodiscard]] static FactsOverview From(const std::vector<Multiplication::Player::AnswerHistoryItem>& items,
                                            Infrastructure::DateTime now,
                                            std::size_t practiseCount = DefaultPractiseCount);
    // The heat map's colour for an error percentage answered `days` ago (-1: unknown).
    [[nodiscard]] static Engine::Color HeatColour(int errorPercentage, int days);
};

} // namespace Hollowpine::Multiplication::App::Statistics
