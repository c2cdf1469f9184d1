#pragma once
// The player's answer history, stored as plain JSON under "Statistics". Every answer is
// written and flushed at once; marks are saved by the caller after a batch.
#include "Multiplication/App/Problems/IProblemStatistics.h"
#include "Multiplication/Player/StatisticsData.h"

#include <memory>
#include <vector>

namespace Hollowpine::Multiplication::Player {

class PlayerStatistics final : public App::Problems::IProblemStatistics {
public:
    static constexpr const char* Key = "Statistics";

    // A missing state fails with an argument-null error "state".
    explicit PlayerStatistics(std::unique_ptr<StatisticsData> state);

    // Reads "Statistics" from the current store. A broken text is kept under a backup
    // key and reported; what could be read of it is kept and written back.
    [[nodiscard]] static std::shared_ptr<PlayerStatistics> Load();

    // The 169 items in index order.
    [[nodiscard]] const std::vector<AnswerHistoryItem>& Items() const { return state->answersHistory; }
    // Operands outside 0 to 12 fail with an argument-out-of-range error.
    [[nodiscard]] const AnswerHistoryItem& Item(int multiplier1, int multiplier2) const;

    [[nodiscard]] std::vector<App::Problems::AnswerHistoryFact> History() const override;
    // Also marks the fact when an operand is 0, 1 or 10; saves.
    void OnAnsweredCorrectly(int multiplier1, int multiplier2) override;
    // Saves.
    void OnAnsweredIncorrectly(int multiplier1, int multiplier2) override;
    // Does not save: the caller saves once after marking a batch.
    void MarkHistoryItemAsAnswered(int multiplier1, int multiplier2);
    // Writes the history to "Statistics" and flushes the store.
    void SaveChanges();
    // A fresh history of 169 new items, saved.
    void Reset();

private:
    AnswerHistoryItem& ItemAt(int multiplier1, int multiplier2);
    std::unique_ptr<StatisticsData> state;
};

} // namespace Hollowpine::Multiplication::Player
