#pragma once
// A tab of the statistics grid, on its toggle: what a cell of the grid reads for one
// fact of the answer history (index m1 × 13 + m2). A fact nobody answered reads empty,
// and so does a stored item whose counts cannot be true (a broken record shows what is
// sound and leaves the rest blank rather than showing nonsense).
#include "Engine/Core/Component.h"
#include "Multiplication/Player/AnswerHistoryItem.h"

#include <string>

namespace Hollowpine::Multiplication::App::Statistics {

// The item at index of the current history when it can be shown: the index addresses
// one of the 169 facts, and its counts are possible (none negative, the run no longer
// than the real correct answers). nullptr otherwise.
[[nodiscard]] const Multiplication::Player::AnswerHistoryItem* SoundItemAt(int index);
[[nodiscard]] bool IsSound(const Multiplication::Player::AnswerHistoryItem& item);

class StatisticsTab : public Engine::Component {
  public:
    // The text of the cell of history item index; empty for a fact not studied.
    [[nodiscard]] std::string GetCellValueAt(int index) const;

  protected:
    // The text for a studied, sound item.
    [[nodiscard]] virtual std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const = 0;
};

class ErrorPercentageStatisticsTab final : public StatisticsTab {
  protected:
    [[nodiscard]] std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const override;
};

// The invariant short date and time, "03/15/2024 16:05". A fact that was only marked
// (never asked) or whose stored date could not be read has no date to show.
class LastAnswerDateStatisticsTab final : public StatisticsTab {
  protected:
    [[nodiscard]] std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const override;
};

class LastAnswerWasCorrectStatisticsTab final : public StatisticsTab {
  protected:
    [[nodiscard]] std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const override;
};

// Real and marked correct answers.
class NumberOfCorrectAnswersStatisticsTab final : public StatisticsTab {
  protected:
    [[nodiscard]] std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const override;
};

class NumberOfErrorsStatisticsTab final : public StatisticsTab {
  protected:
    [[nodiscard]] std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const override;
};

// "real correct/errors".
class NumberOfCorrectAndErrorAnswersStatisticsTab final : public StatisticsTab {
  protected:
    [[nodiscard]] std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const override;
};

// "correct (real and marked)/current run".
class NumberOfCorrectAnswersInRowStatisticTab final : public StatisticsTab {
  protected:
    [[nodiscard]] std::string CellText(const Multiplication::Player::AnswerHistoryItem& item) const override;
};

} // namespace Hollowpine::Multiplication::App::Statistics
