/*
 * Keeps the counters of one multiplication fact, updates them after each answer and turns them
 * into the fact the problem generators read. Real answers change the run, the last result and the
 * date, while marks only raise their own counter. Percentages and totals are worked out from the
 * counters on demand and never stored. The stored form has two writers, one building a JSON object
 * and one appending text directly, and both must agree with the reader on the key names.
 */
#include "Multiplication/Player/AnswerHistoryItem.h"

#include "Multiplication/Player/AnswerHistoryItemExtensions.h"

#include <algorithm>
#include <limits>

namespace Hollowpine::Multiplication::Player {
namespace {

using Infrastructure::DateTime;

// Counters saturate instead of wrapping: a stored count near the limit must not turn negative.
void Increment(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

// The stored "never answered" date (9999-12-31 23:59:59 once written as text) reads as
// the latest possible answer date for the generators.
App::Problems::AnswerDate ToAnswerDate(const DateTime& date) {
    static const DateTime neverAnswered(9999, 12, 31, 23, 59, 59);
    // The comparison is "at or after" because a new item holds the largest tick count, which lies
    // a fraction of a second past this date, while a date read back from text may have lost that
    // fraction.
    if (date >= neverAnswered) return App::Problems::AnswerDate::max();
    // Ticks are counted from the Unix epoch here and whole-number division drops the part below a
    // millisecond; dates before 1970 come out negative.
    const auto milliseconds = (date.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
    return App::Problems::AnswerDate(std::chrono::milliseconds(milliseconds));
}

} // namespace

AnswerHistoryItem::AnswerHistoryItem() : lastAnswerDate(SerializableDateTime::From(DateTime(DateTime::MaxTicks))) {}

long long AnswerHistoryItem::TotalNumberOfAnswers() const {
    // Widening the first operand makes the whole sum 64-bit, so three counters near the int limit
    // cannot overflow.
    return static_cast<long long>(numberOfCorrectAnswers) + numberOfMarkedAnswers + numberOfErrors;
}

int AnswerHistoryItem::ErrorPercentage() const {
    const long long total = TotalNumberOfAnswers();
    // Guards the division below for an item without answers.
    if (total <= 0) return 0;
    // Whole numbers throughout, so the truncation is exact (no 0.29 * 100 = 28.999...).
    return static_cast<int>(static_cast<long long>(numberOfErrors) * 100 / total);
}

int AnswerHistoryItem::NumberOfCorrectAnswers() const {
    // Added in 64 bits first, because the clamp below can only work on a sum that has not already
    // overflowed.
    const long long sum = static_cast<long long>(numberOfCorrectAnswers) + numberOfMarkedAnswers;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

// A mark alone is enough to count as studied, since the first test includes marked answers.
bool AnswerHistoryItem::StudiedProblem() const { return NumberOfCorrectAnswers() > 0 || numberOfErrors > 0; }

void AnswerHistoryItem::OnAnsweredCorrectly(const DateTime& now) {
    lastAnswerWasCorrect = true;
    Increment(numberOfCorrectAnswersInRow);
    Increment(numberOfCorrectAnswers);
    lastAnswerDate = SerializableDateTime::From(now);
}

void AnswerHistoryItem::OnAnsweredIncorrectly(const DateTime& now) {
    // One wrong answer ends the run, but the total of correct answers stays.
    numberOfCorrectAnswersInRow = 0;
    lastAnswerWasCorrect = false;
    Increment(numberOfErrors);
    lastAnswerDate = SerializableDateTime::From(now);
}

void AnswerHistoryItem::MarkAsAnswered() { Increment(numberOfMarkedAnswers); }

// The result is a copy, so later answers do not reach it. Both multipliers must be set beforehand:
// an item left at its default 0 and 0 would be reported as easy.
App::Problems::AnswerHistoryFact AnswerHistoryItem::ToFact() const {
    App::Problems::AnswerHistoryFact fact;
    fact.Multiplier1 = Multiplier1;
    fact.Multiplier2 = Multiplier2;
    fact.StudiedProblem = StudiedProblem();
    fact.LastAnswerWasCorrect = lastAnswerWasCorrect;
    fact.ErrorPercentage = ErrorPercentage();
    fact.NumberOfCorrectAnswersInRow = numberOfCorrectAnswersInRow;
    fact.NumberOfCorrectAnswers = NumberOfCorrectAnswers();
    fact.LastAnswerDate = ToAnswerDate(LastAnswerDate());
    fact.HasEasyMultiplier = AnswerHistoryItemExtensions::HasEasyMultiplier(*this);
    return fact;
}

// The keys here, in WriteJson and in AppendJson must stay the same, or saved counts are lost on
// the next load.
void AnswerHistoryItem::ReadJson(const Engine::Json::Value& object) {
    Engine::Json::Read(object, "numberOfCorrectAnswers", numberOfCorrectAnswers);
    Engine::Json::Read(object, "numberOfMarkedAnswers", numberOfMarkedAnswers);
    Engine::Json::Read(object, "numberOfErrors", numberOfErrors);
    Engine::Json::Read(object, "lastAnswerWasCorrect", lastAnswerWasCorrect);
    Engine::Json::Read(object, "numberOfCorrectAnswersInRow", numberOfCorrectAnswersInRow);
    Engine::Json::Read(object, "lastAnswerDate", lastAnswerDate);
}

void AnswerHistoryItem::WriteJson(Engine::Json::Value& object) const {
    Engine::Json::Write(object, "numberOfCorrectAnswers", numberOfCorrectAnswers);
    Engine::Json::Write(object, "numberOfMarkedAnswers", numberOfMarkedAnswers);
    Engine::Json::Write(object, "numberOfErrors", numberOfErrors);
    Engine::Json::Write(object, "lastAnswerWasCorrect", lastAnswerWasCorrect);
    Engine::Json::Write(object, "numberOfCorrectAnswersInRow", numberOfCorrectAnswersInRow);
    Engine::Json::Write(object, "lastAnswerDate", lastAnswerDate);
}

void AnswerHistoryItem::AppendJson(std::string& text) const {
    // Keys in the order the JSON library writes them (sorted).
    const auto& date = lastAnswerDate._dateTime;
    text += "{\"lastAnswerDate\":{\"_dateTime\":";
    // Printable ASCII without quotes or backslashes needs no escaping and can be copied as it is.
    // Bytes above 0x7f fail the test whether char is signed or not, and an empty date passes and
    // is written as an empty string.
    const bool plain = std::ranges::all_of(date, [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        text += '"';
        text += date;
        text += '"';
    } else {
        // The slower way lets the JSON library do the escaping.
        text += Engine::Json::Dump(Engine::Json::Value(date));
    }
    text += "},\"lastAnswerWasCorrect\":";
    text += lastAnswerWasCorrect ? "true" : "false";
    // A new field must be added at its sorted place; this key comes before the "InRow" one because
    // a prefix sorts first.
    text += ",\"numberOfCorrectAnswers\":";
    text += std::to_string(numberOfCorrectAnswers);
    text += ",\"numberOfCorrectAnswersInRow\":";
    text += std::to_string(numberOfCorrectAnswersInRow);
    text += ",\"numberOfErrors\":";
    text += std::to_string(numberOfErrors);
    text += ",\"numberOfMarkedAnswers\":";
    text += std::to_string(numberOfMarkedAnswers);
    text += '}';
}

} // namespace Hollowpine::Multiplication::Player
