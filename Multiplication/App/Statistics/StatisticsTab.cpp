/*
 * Turns one record of the answer history into the text of a grid cell. GetCellValueAt looks the
 * record up through SoundItemAt, which rejects records whose counters contradict each other, and
 * then leaves the wording to the CellText of the concrete tab. Thanks to those checks the CellText
 * methods need not handle missing or unstudied facts.
 */
#include "Multiplication/App/Statistics/StatisticsTab.h"

#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Player/StatisticsData.h"

#include <cstdio>

namespace Hollowpine::Multiplication::App::Statistics {

using Multiplication::Player::AnswerHistoryItem;

// A streak of 3 with only 2 real correct answers fails, as does a wrong last answer with 0 errors.
bool IsSound(const AnswerHistoryItem& item) {
    return item.NumberOfRealCorrectAnswers() >= 0 && item.NumberOfMarkedAnswers() >= 0 &&
           item.NumberOfErrors() >= 0 && item.NumberOfCorrectAnswersInRow() >= 0 &&
           item.NumberOfCorrectAnswersInRow() <= item.NumberOfRealCorrectAnswers() &&
           // A wrong last answer needs a wrong answer to have been given.
           (item.LastAnswerWasCorrect() || item.NumberOfErrors() > 0);
}

const AnswerHistoryItem* SoundItemAt(int index) {
    if (index < 0 || index >= Multiplication::Player::StatisticsData::Size) return nullptr;
    const auto statistics = App::Player::GameState::Statistics();
    if (!statistics) return nullptr;
    const auto& items = statistics->Items();
    // The stored list may be shorter than the full table, so the index is checked against both.
    if (static_cast<std::size_t>(index) >= items.size()) return nullptr;
    const auto& item = items[static_cast<std::size_t>(index)];
    // Points into the statistics' own list: use it at once and do not keep it.
    return IsSound(item) ? &item : nullptr;
}

std::string StatisticsTab::GetCellValueAt(int index) const {
    const auto* item = SoundItemAt(index);
    // An empty string leaves the cell blank.
    if (!item || !item->StudiedProblem()) return {};
    return CellText(*item);
}

std::string ErrorPercentageStatisticsTab::CellText(const AnswerHistoryItem& item) const {
    return std::to_string(item.ErrorPercentage());
}

std::string LastAnswerDateStatisticsTab::CellText(const AnswerHistoryItem& item) const {
    const auto date = item.LastAnswerDate();
    if (date == Infrastructure::DateTime::MinValue() || date.Year() >= 9999) return {};
    char text[32];
    // Month first, padded with zeros, such as "07/03/2021 09:05". The space lets the cell wrap the
    // time onto a second line.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                  date.Minute());
    return text;
}

std::string LastAnswerWasCorrectStatisticsTab::CellText(const AnswerHistoryItem& item) const {
    return item.LastAnswerWasCorrect() ? "True" : "False";
}

std::string NumberOfCorrectAnswersStatisticsTab::CellText(const AnswerHistoryItem& item) const {
    return std::to_string(item.NumberOfCorrectAnswers());
}

std::string NumberOfErrorsStatisticsTab::CellText(const AnswerHistoryItem& item) const {
    return std::to_string(item.NumberOfErrors());
}

std::string NumberOfCorrectAndErrorAnswersStatisticsTab::CellText(const AnswerHistoryItem& item) const {
    // Uses the real correct answers, a different counter from the one in
    // NumberOfCorrectAnswersStatisticsTab.
    return std::to_string(item.NumberOfRealCorrectAnswers()) + "/" + std::to_string(item.NumberOfErrors());
}

std::string NumberOfCorrectAnswersInRowStatisticTab::CellText(const AnswerHistoryItem& item) const {
    return std::to_string(item.NumberOfCorrectAnswers()) + "/" + std::to_string(item.NumberOfCorrectAnswersInRow());
}

} // namespace Hollowpine::Multiplication::App::Statistics
