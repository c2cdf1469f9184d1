/*
 * Supplies the problem code with an answer history and a choice of custom operands that a test can
 * set up by hand. The history is a flat table over the operands 0 to 12, which a test edits
 * through references and the problem code reads as a copy. Answers reported back are only noted in
 * two lists and leave the table as it is, so a test can inspect them without its history shifting.
 */
#pragma once
// An answer history in memory: 169 facts in history order, each editable, and a
// record of the answers reported to it.
#include "Multiplication/App/Problems/ICustomModeChoice.h"
#include "Multiplication/App/Problems/IProblemStatistics.h"

#include <utility>
#include <vector>

namespace Hollowpine::Tests {

using Multiplication::App::Problems::AnswerDate;
using Multiplication::App::Problems::AnswerHistoryFact;

class FakeStatistics final : public Multiplication::App::Problems::IProblemStatistics {
public:
    // The nesting order fixes the layout: the first operand changes slowest, so a x b lands at
    // index a * 13 + b, which Fact() depends on.
    FakeStatistics() {
        for (int a = 0; a <= 12; ++a) {
            for (int b = 0; b <= 12; ++b) {
                AnswerHistoryFact fact;
                fact.Multiplier1 = a;
                fact.Multiplier2 = b;
                fact.HasEasyMultiplier = IsEasy(a, b);
                facts.push_back(fact);
            }
        }
    }

    // Zero, one and ten make a fact easy. Eleven does so only while the sum is at most 20: 11x9
    // reaches exactly 20 and is easy, 11x11 gives 22 and is not.
    static bool IsEasy(int a, int b) {
        const auto easy = [](int x) { return x == 0 || x == 1 || x == 10; };
        if (easy(a) || easy(b)) return true;
        if (a == 11 || b == 11) return a + b <= 20;
        return false;
    }

    // Both operands must be within 0 to 12, and nothing checks this: Fact(0, 13) would quietly
    // give 1x0. The reference stays usable as long as the object lives, since the table does not
    // grow after construction.
    AnswerHistoryFact& Fact(int a, int b) { return facts[static_cast<std::size_t>(a * 13 + b)]; }

    // A studied fact with the given last answer and answer date (days after 2024-01-01).
    AnswerHistoryFact& Study(int a, int b, bool lastCorrect = true, int day = 0) {
        // Only the written order is studied; 4x3 is untouched by Study(3, 4). The count of correct
        // answers in a row is left as it was.
        auto& fact = Fact(a, b);
        fact.StudiedProblem = true;
        fact.LastAnswerWasCorrect = lastCorrect;
        fact.NumberOfCorrectAnswers = lastCorrect ? 1 : 0;
        fact.ErrorPercentage = lastCorrect ? 0 : 100;
        fact.LastAnswerDate = std::chrono::sys_days(std::chrono::year{2024} / 1 / 1) + std::chrono::days{day};
        return fact;
    }

    // Derives the values from the table index, so they vary but are the same on each run. For 7x8,
    // index 99, that gives one correct answer, a correct last answer, 93 percent errors and four
    // in a row; each fact has its own date.
    void StudyEverything() {
        int day = 0;
        for (auto& fact : facts) {
            fact.StudiedProblem = true;
            fact.NumberOfCorrectAnswers = 1 + day % 3;
            fact.LastAnswerWasCorrect = day % 4 != 0;
            fact.ErrorPercentage = (day * 7) % 100;
            fact.NumberOfCorrectAnswersInRow = day % 5;
            fact.LastAnswerDate = std::chrono::sys_days(std::chrono::year{2024} / 1 / 1) + std::chrono::days{day};
            ++day;
        }
    }

    // Returns a copy, so later edits through Fact() or Study() show up only in a new call.
    std::vector<AnswerHistoryFact> History() const override { return facts; }
    void OnAnsweredCorrectly(int a, int b) override { correct.emplace_back(a, b); }
    void OnAnsweredIncorrectly(int a, int b) override { incorrect.emplace_back(a, b); }

    // Operand pairs in the order they were reported, neither sorted nor merged.
    std::vector<std::pair<int, int>> correct;
    std::vector<std::pair<int, int>> incorrect;

private:
    std::vector<AnswerHistoryFact> facts;
};

class FakeCustomModeChoice final : public Multiplication::App::Problems::ICustomModeChoice {
public:
    // In the initialisers the name inside the brackets is the parameter and the one outside the
    // member, so the lists are moved into the object.
    FakeCustomModeChoice(std::vector<int> operand1, std::vector<int> operand2, bool swipe)
        : operand1(std::move(operand1)), operand2(std::move(operand2)), swipe(swipe) {}
    // The reference points into this object, so it is valid only while the object lives and
    // follows later changes to the public field.
    const std::vector<int>& Operand1Values() const override { return operand1; }
    const std::vector<int>& Operand2Values() const override { return operand2; }
    bool SwipeOperands() const override { return swipe; }

    std::vector<int> operand1;
    std::vector<int> operand2;
    bool swipe;
};

} // namespace Hollowpine::Tests
