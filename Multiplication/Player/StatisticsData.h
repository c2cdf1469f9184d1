#pragma once
// The stored answer history: {"answersHistory": [169 items]}, the item of m1 × m2 at
// index m1 × 13 + m2 (so 3 × 4 and 4 × 3 are two items).
#include "Multiplication/Player/AnswerHistoryItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Multiplication::Player {

struct StatisticsData {
    static constexpr int Dimension = 13;
    static constexpr int Size = Dimension * Dimension;

    // Always Size items once built by New() or FromJson().
    std::vector<AnswerHistoryItem> answersHistory;

    // What reading a stored text gave: the statistics, and what was wrong with the
    // text (empty when nothing was). Items the text does hold are kept even when it
    // is short or has unreadable entries; only a text that is no JSON object at all
    // gives a fresh history.
    struct ReadResult;

    // 169 new items with their multipliers set.
    [[nodiscard]] static StatisticsData New();
    // Missing, empty or blank text gives a fresh history without complaint; a null
    // entry is an empty slot and gets a new item.
    [[nodiscard]] static ReadResult FromJson(std::string_view text);
    [[nodiscard]] std::string ToJson() const;

    [[nodiscard]] static constexpr int IndexOf(int multiplier1, int multiplier2) {
        return multiplier1 * Dimension + multiplier2;
    }
};

struct StatisticsData::ReadResult {
    StatisticsData data;
    std::string problem;
};

} // namespace Hollowpine::Multiplication::Player
