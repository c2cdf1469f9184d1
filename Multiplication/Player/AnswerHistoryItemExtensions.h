#pragma once
// Filters and orderings over answer-history items; every one keeps the order of
// items it does not reorder (the sorts are stable).
#include "Multiplication/Player/AnswerHistoryItem.h"

#include <vector>

namespace Hollowpine::Multiplication::Player {

class AnswerHistoryItemExtensions {
public:
    // The items whose last answer was wrong.
    [[nodiscard]] static std::vector<AnswerHistoryItem> WithIncorrectLastAnswer(std::vector<AnswerHistoryItem> items);
    // Highest error percentage first.
    [[nodiscard]] static std::vector<AnswerHistoryItem> OrderByErrorPercentage(std::vector<AnswerHistoryItem> items);
    // Shortest run of correct answers first.
    [[nodiscard]] static std::vector<AnswerHistoryItem> OrderByNumberOfCorrectAnswersInRow(
        std::vector<AnswerHistoryItem> items);
    [[nodiscard]] static std::vector<AnswerHistoryItem> WithoutEasyMultipliers(std::vector<AnswerHistoryItem> items);
    // An operand 0, 1 or 10; or an operand 11 whose partner keeps the sum at 20 or
    // less (11 × 2 to 11 × 9, and 11 × 0, 11 × 1 by the first rule).
    [[nodiscard]] static bool HasEasyMultiplier(const AnswerHistoryItem& item);
    [[nodiscard]] static bool HasEasyMultiplier(int multiplier1, int multiplier2);
};

} // namespace Hollowpine::Multiplication::Player
