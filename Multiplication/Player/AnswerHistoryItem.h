#pragma once
// The answer history of one multiplication fact a × b (a and b from 0 to 12).
//
// A marked answer ("known without being asked") counts as correct everywhere except in
// NumberOfRealCorrectAnswers.
#include "Engine/Json/Json.h"
#include "Infrastructure/DateTime.h"
#include "Multiplication/App/Problems/IProblemStatistics.h"
#include "Multiplication/Player/SerializableDateTime.h"

namespace Hollowpine::Multiplication::Player {

class AnswerHistoryItem {
public:
    // A new item: nothing answered, last answer counted as correct, dated year 9999.
    AnswerHistoryItem();

    // Not stored: set from the item's position on every load.
    int Multiplier1 = 0;
    int Multiplier2 = 0;

    [[nodiscard]] int NumberOfRealCorrectAnswers() const { return numberOfCorrectAnswers; }
    // Real plus marked correct answers (saturating at the int32 limit).
    [[nodiscard]] int NumberOfCorrectAnswers() const;
    [[nodiscard]] int NumberOfMarkedAnswers() const { return numberOfMarkedAnswers; }
    [[nodiscard]] int NumberOfErrors() const { return numberOfErrors; }
    [[nodiscard]] long long TotalNumberOfAnswers() const;
    // errors / total × 100, truncated toward zero (1 of 3 gives 33); 0 while nothing was answered.
    [[nodiscard]] int ErrorPercentage() const;
    [[nodiscard]] bool StudiedProblem() const;
    [[nodiscard]] int NumberOfCorrectAnswersInRow() const { return numberOfCorrectAnswersInRow; }
    [[nodiscard]] bool LastAnswerWasCorrect() const { return lastAnswerWasCorrect; }
    [[nodiscard]] Infrastructure::DateTime LastAnswerDate() const { return lastAnswerDate.ToDateTime(); }

    void OnAnsweredCorrectly(const Infrastructure::DateTime& now = Infrastructure::DateTime::Now());
    void OnAnsweredIncorrectly(const Infrastructure::DateTime& now = Infrastructure::DateTime::Now());
    // One more marked answer; the run, the last answer and its date stay.
    void MarkAsAnswered();

    // The picture the problem generators read.
    [[nodiscard]] App::Problems::AnswerHistoryFact ToFact() const;

    void ReadJson(const Engine::Json::Value& object);
    void WriteJson(Engine::Json::Value& object) const;
    // Appends the same text as dumping WriteJson's object, without building it
    // (the history is written on every answer).
    void AppendJson(std::string& text) const;

    friend bool operator==(const AnswerHistoryItem&, const AnswerHistoryItem&) = default;

private:
    int numberOfCorrectAnswers = 0;
    int numberOfMarkedAnswers = 0;
    int numberOfErrors = 0;
    bool lastAnswerWasCorrect = true;
    int numberOfCorrectAnswersInRow = 0;
    SerializableDateTime lastAnswerDate;
};

} // namespace Hollowpine::Multiplication::Player
