#pragma once
// What the problem generators and problem sources need of the player's answer
// history. The player statistics implement it; tests use a fake.
#include <chrono>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems {

using AnswerDate = std::chrono::sys_time<std::chrono::milliseconds>;

// A read-only picture of one fact's answer history.
struct AnswerHistoryFact {
    int Multiplier1 = 0;
    int Multiplier2 = 0;
    // At least one correct, marked or wrong answer.
    bool StudiedProblem = false;
    bool LastAnswerWasCorrect = true;
    // Errors / all answers × 100, truncated; only read for studied facts.
    int ErrorPercentage = 0;
    int NumberOfCorrectAnswersInRow = 0;
    // Real plus marked correct answers.
    int NumberOfCorrectAnswers = 0;
    AnswerDate LastAnswerDate = AnswerDate::max();
    // An operand 0, 1 or 10, or 11 with a partner that keeps the sum at 20 or less.
    bool HasEasyMultiplier = false;
};

class IProblemStatistics {
public:
    virtual ~IProblemStatistics() = default;
    // Every fact 0 × 0 to 12 × 12 in history order (first operand, then second).
    [[nodiscard]] virtual std::vector<AnswerHistoryFact> History() const = 0;
    // The first answer to a task, right or wrong; the statistics save themselves.
    virtual void OnAnsweredCorrectly(int multiplier1, int multiplier2) = 0;
    virtual void OnAnsweredIncorrectly(int multiplier1, int multiplier2) = 0;
};

} // namespace Hollowpine::Multiplication::App::Problems
