#include "Multiplication/App/Problems/Generators/RepeatAllProblemsGenerator.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Random/RandomExtensions.h"
#include "Multiplication/App/Problems/Configuration/JSON/ActionConfiguration.h"
#include "Multiplication/App/Problems/Generators/SameFactSpacing.h"

#include <algorithm>
#include <set>

namespace Hollowpine::Multiplication::App::Problems::Generators {

using Infrastructure::RandomExtensions;

namespace {

// History items are named by their position in the history, which is also their
// identity for the selection.
using Items = std::vector<std::size_t>;

class Selection {
public:
    [[nodiscard]] bool Contains(std::size_t item) const { return std::ranges::find(items, item) != items.end(); }

    [[nodiscard]] Items Unselected(const Items& from) const {
        Items result;
        for (const auto item : from)
            if (!Contains(item)) result.push_back(item);
        return result;
    }

    void AddFirst(const Items& from, std::size_t count) {
        for (std::size_t i = 0; i < from.size() && i < count; ++i) {
            if (!Contains(from[i])) items.push_back(from[i]);
        }
    }

    [[nodiscard]] Items& Selected() { return items; }

private:
    Items items;
};

template <typename Key>
Items StableOrderBy(Items items, const std::vector<AnswerHistoryFact>& history, Key key) {
    std::ranges::stable_sort(items, [&](std::size_t a, std::size_t b) { return key(history[a]) < key(history[b]); });
    return items;
}

Items Take(Items items, std::size_t count) {
    if (items.size() > count) items.resize(count);
    return items;
}

} // namespace

RepeatAllProblemsGenerator::RepeatAllProblemsGenerator(
    const Configuration::Json::ActionConfiguration* actionConfiguration, const IProblemStatistics* statistics)
    : actionConfiguration(actionConfiguration), statistics(statistics) {
    if (actionConfiguration == nullptr) throw Engine::ArgumentNullException("actionConfiguration");
    if (statistics == nullptr) throw Engine::ArgumentNullException("statistics");
}

std::vector<MultiplicationProblem> RepeatAllProblemsGenerator::Generate() {
    const InputType inputType = actionConfiguration->InputType();
    const auto count = static_cast<std::size_t>(InputTypeExtensions::NumberOfProblemsToGenerate(inputType));
    std::vector<AnswerHistoryFact> selected = Select();
    RandomExtensions::Shuffle(selected);
    std::vector<MultiplicationProblem> problems;
    for (std::size_t i = 0; i < selected.size() && i < count; ++i)
        problems.emplace_back(selected[i].Multiplier1, selected[i].Multiplier2, inputType);
    // 3 × 4 and 4 × 3 are two items of the history, so both may be selected.
    SpaceOutSameFacts(problems);
    return problems;
}

std::vector<AnswerHistoryFact> RepeatAllProblemsGenerator::Select() const {
    const auto& repeatAll = actionConfiguration->RepeatAllMultipliers();
    const std::set<int> rows(repeatAll.begin(), repeatAll.end());
    const std::vector<AnswerHistoryFact> history = statistics->History();
    const auto inRows = [&rows](const AnswerHistoryFact& fact) {
        return rows.contains(fact.Multiplier1) || rows.contains(fact.Multiplier2);
    };

    Items candidates;
    for (std::size_t i = 0; i < history.size(); ++i)
        if (history[i].StudiedProblem && inRows(history[i])) candidates.push_back(i);

    Selection selection;

    // Up to 2 facts whose last answer was wrong.
    Items wrong;
    for (const auto item : candidates)
        if (!history[item].LastAnswerWasCorrect) wrong.push_back(item);
    selection.AddFirst(RandomExtensions::Shuffle(wrong), 2);

    // Up to 2 more at random.
    Items unselected = selection.Unselected(candidates);
    selection.AddFirst(RandomExtensions::Shuffle(unselected), 2);

    if (actionConfiguration->WithoutEasyMultipliers())
        std::erase_if(candidates, [&history](std::size_t item) { return history[item].HasEasyMultiplier; });

    // Up to 1 of the ten with the highest error percentage.
    Items byErrors = selection.Unselected(
        StableOrderBy(candidates, history, [](const AnswerHistoryFact& fact) { return -fact.ErrorPercentage; }));
    byErrors = Take(std::move(byErrors), 10);
    selection.AddFirst(RandomExtensions::Shuffle(byErrors), 1);

    // Up to 2 of the five with the shortest run of correct answers.
    Items byRun = Take(StableOrderBy(selection.Unselected(candidates), history,
                                     [](const AnswerHistoryFact& fact) { return fact.NumberOfCorrectAnswersInRow; }),
                       5);
    selection.AddFirst(RandomExtensions::Shuffle(byRun), 2);

    // Exactly 1: the fact answered longest ago (the first in history order among equal
    // dates). When every studied fact of the rows is already selected, a fact of the
    // rows not studied yet (and allowed by the easy-multiplier rule) is taken at random
    // instead, so that the review still brings in one more fact and an action over
    // rows nobody has studied is never empty.
    const Items oldestCandidates = selection.Unselected(candidates);
    if (!oldestCandidates.empty()) {
        const auto oldest = std::ranges::min_element(oldestCandidates, [&history](std::size_t a, std::size_t b) {
            return history[a].LastAnswerDate < history[b].LastAnswerDate;
        });
        selection.Selected().push_back(*oldest);
    } else {
        Items unstudied;
        for (std::size_t i = 0; i < history.size(); ++i) {
            const auto& fact = history[i];
            if (fact.StudiedProblem || !inRows(fact) || selection.Contains(i)) continue;
            if (actionConfiguration->WithoutEasyMultipliers() && fact.HasEasyMultiplier) continue;
            unstudied.push_back(i);
        }
        if (!unstudied.empty()) selection.Selected().push_back(RandomExtensions::TakeRandomItem(unstudied));
    }

    // Up to 3 of the facts with the fewest correct answers.
    selection.AddFirst(
        selection.Unselected(StableOrderBy(candidates, history,
                                           [](const AnswerHistoryFact& fact) { return fact.NumberOfCorrectAnswers; })),
        3);

    std::vector<AnswerHistoryFact> selected;
    for (const auto item : selection.Selected()) selected.push_back(history[item]);
    return selected;
}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
