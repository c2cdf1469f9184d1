/*
 * Selects and sorts lists of history items, and decides which facts count as easy. The list
 * functions take their list by value and return it, so a caller's own list stays as it was unless
 * it is moved in, and calls can be chained.
 */
#include "Multiplication/Player/AnswerHistoryItemExtensions.h"

#include <algorithm>

namespace Hollowpine::Multiplication::Player {
namespace {

bool IsBasic(int multiplier) { return multiplier == 0 || multiplier == 1 || multiplier == 10; }

} // namespace

std::vector<AnswerHistoryItem> AnswerHistoryItemExtensions::WithIncorrectLastAnswer(std::vector<AnswerHistoryItem> items) {
    std::erase_if(items, [](const AnswerHistoryItem& item) { return item.LastAnswerWasCorrect(); });
    return items;
}

std::vector<AnswerHistoryItem> AnswerHistoryItemExtensions::OrderByErrorPercentage(std::vector<AnswerHistoryItem> items) {
    std::ranges::stable_sort(items, [](const AnswerHistoryItem& a, const AnswerHistoryItem& b) {
        // Items with equal percentages keep their earlier order, so a sort done before this one
        // still decides ties.
        return a.ErrorPercentage() > b.ErrorPercentage();
    });
    return items;
}

std::vector<AnswerHistoryItem> AnswerHistoryItemExtensions::OrderByNumberOfCorrectAnswersInRow(
    std::vector<AnswerHistoryItem> items) {
    std::ranges::stable_sort(items, [](const AnswerHistoryItem& a, const AnswerHistoryItem& b) {
        return a.NumberOfCorrectAnswersInRow() < b.NumberOfCorrectAnswersInRow();
    });
    return items;
}

std::vector<AnswerHistoryItem> AnswerHistoryItemExtensions::WithoutEasyMultipliers(std::vector<AnswerHistoryItem> items) {
    std::erase_if(items, [](const AnswerHistoryItem& item) { return HasEasyMultiplier(item); });
    return items;
}

bool AnswerHistoryItemExtensions::HasEasyMultiplier(const AnswerHistoryItem& item) {
    return HasEasyMultiplier(item.Multiplier1, item.Multiplier2);
}

bool AnswerHistoryItemExtensions::HasEasyMultiplier(int multiplier1, int multiplier2) {
    if (IsBasic(multiplier1) || IsBasic(multiplier2)) return true;
    // Only partners not settled above get here: 11 × 9 sums to 20 and is easy, 11 × 11 gives 22
    // and 11 × 12 gives 23, so they are not. The wider type keeps the sum from overflowing.
    if (multiplier1 == 11 || multiplier2 == 11) return static_cast<long long>(multiplier1) + multiplier2 <= 20;
    return false;
}

} // namespace Hollowpine::Multiplication::Player
