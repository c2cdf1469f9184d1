/*
 * Owns the full table of answer histories and keeps the stored text in step with it. Load builds
 * the object from the store and repairs the stored value where needed; after that, answers change
 * one item through ItemAt and then write the whole table. Both the read and the write path check
 * operands in Item, so a bad pair fails before anything is changed or saved.
 */
#include "Multiplication/Player/PlayerStatistics.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/Player/StoredRecordRecovery.h"

#include <utility>

namespace Hollowpine::Multiplication::Player {
namespace {

void CheckOperand(int multiplier, const char* name) {
    if (multiplier < 0 || multiplier >= StatisticsData::Dimension) throw Engine::ArgumentOutOfRangeException(name);
}

bool IsMarkedOnEveryCorrectAnswer(int multiplier) { return multiplier == 0 || multiplier == 1 || multiplier == 10; }

} // namespace

// The size is checked once here, and the later lookups by index rely on it.
PlayerStatistics::PlayerStatistics(std::unique_ptr<StatisticsData> state) : state(std::move(state)) {
    if (!this->state) throw Engine::ArgumentNullException("state");
    if (this->state->answersHistory.size() != static_cast<std::size_t>(StatisticsData::Size))
        throw Engine::ArgumentException("The statistics must hold 169 items.", "state");
}

std::shared_ptr<PlayerStatistics> PlayerStatistics::Load() {
    auto& store = Engine::Preferences::Current();
    // This test comes before the text is read. When it holds, nothing is parsed: a new history is
    // saved under the key and returned.
    if (StoredRecordRecovery::KeepValueOfAnotherKind("PlayerStatistics", Key)) {
        auto fresh = std::make_shared<PlayerStatistics>(std::make_unique<StatisticsData>(StatisticsData::New()));
        fresh->SaveChanges();
        return fresh;
    }
    const auto text = store.GetString(Key);
    auto read = StatisticsData::FromJson(text);
    auto statistics = std::make_shared<PlayerStatistics>(std::make_unique<StatisticsData>(std::move(read.data)));
    // An empty problem means the text was read without trouble, and then loading writes nothing.
    if (!read.problem.empty()) {
        // Recovery rule (StoredRecordRecovery.h): the text as it was goes to a backup
        // key, the items that could be read stay, the rest start new, and the result
        // is written back so the next start reads it cleanly.
        StoredRecordRecovery::KeepBrokenValue("PlayerStatistics", Key, text, StoredValueKind::Plain, read.problem);
        statistics->SaveChanges();
    }
    return statistics;
}

const AnswerHistoryItem& PlayerStatistics::Item(int multiplier1, int multiplier2) const {
    CheckOperand(multiplier1, "multiplier1");
    CheckOperand(multiplier2, "multiplier2");
    // The vector does not check its index, so both operands have to be checked first.
    return state->answersHistory[static_cast<std::size_t>(StatisticsData::IndexOf(multiplier1, multiplier2))];
}

AnswerHistoryItem& PlayerStatistics::ItemAt(int multiplier1, int multiplier2) {
    // Reuses the checks of the const lookup. Casting const away is allowed because this object and
    // its items are not const themselves.
    return const_cast<AnswerHistoryItem&>(std::as_const(*this).Item(multiplier1, multiplier2));
}

std::vector<App::Problems::AnswerHistoryFact> PlayerStatistics::History() const {
    std::vector<App::Problems::AnswerHistoryFact> facts;
    facts.reserve(state->answersHistory.size());
    // Facts are copies in index order and do not follow later answers.
    for (const auto& item : state->answersHistory) facts.push_back(item.ToFact());
    return facts;
}

void PlayerStatistics::OnAnsweredCorrectly(int multiplier1, int multiplier2) {
    auto& item = ItemAt(multiplier1, multiplier2);
    item.OnAnsweredCorrectly();
    // A correct 10 × 7 raises both the real and the marked counter, so its number of correct
    // answers grows by two; a correct 6 × 7 grows by one.
    if (IsMarkedOnEveryCorrectAnswer(multiplier1) || IsMarkedOnEveryCorrectAnswer(multiplier2)) item.MarkAsAnswered();
    SaveChanges();
}

void PlayerStatistics::OnAnsweredIncorrectly(int multiplier1, int multiplier2) {
    ItemAt(multiplier1, multiplier2).OnAnsweredIncorrectly();
    SaveChanges();
}

void PlayerStatistics::MarkHistoryItemAsAnswered(int multiplier1, int multiplier2) {
    // Changes memory only, so the mark is lost if the program ends before the next save; any later
    // answer saves it too.
    ItemAt(multiplier1, multiplier2).MarkAsAnswered();
}

void PlayerStatistics::SaveChanges() {
    auto& store = Engine::Preferences::Current();
    // The whole table is written each time, not just the changed item.
    store.SetString(Key, state->ToJson());
    store.Save();
}

void PlayerStatistics::Reset() {
    *state = StatisticsData::New();
    SaveChanges();
}

} // namespace Hollowpine::Multiplication::Player
