/*
 * Builds the answer table and carries it to and from JSON. Reading starts from a complete new
 * table and overlays whatever entries can be used, so each way out returns a full table, with
 * complaints gathered in one text beside it. An entry's position decides which fact it belongs to,
 * and writing relies on that same order.
 */
#include "Multiplication/Player/StatisticsData.h"

#include "Engine/Json/Json.h"
#include <algorithm>

namespace Hollowpine::Multiplication::Player {
namespace {

// Empty text counts as blank, since there is no character to fail the test.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(
        text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

// Gives the table its full size and stamps each item with the factors its index stands for: 3 × 4
// lands at 3 × 13 + 4 = 43, 4 × 3 at 55. Other fields stay untouched.
void SetMultipliers(std::vector<AnswerHistoryItem>& items) {
    items.resize(StatisticsData::Size);
    for (int first = 0; first < StatisticsData::Dimension; ++first) {
        for (int second = 0; second < StatisticsData::Dimension; ++second) {
            auto& item = items[static_cast<std::size_t>(StatisticsData::IndexOf(first, second))];
            item.Multiplier1 = first;
            item.Multiplier2 = second;
        }
    }
}

void AddProblem(std::string& problems, const std::string& problem) {
    if (!problems.empty()) problems += "; ";
    problems += problem;
}

} // namespace

StatisticsData StatisticsData::New() {
    StatisticsData data;
    SetMultipliers(data.answersHistory);
    return data;
}

StatisticsData::ReadResult StatisticsData::FromJson(std::string_view text) {
    // The early returns below hand back this new table unchanged, with at most a problem text
    // added.
    ReadResult result{New(), {}};
    if (IsBlank(text)) return result;

    std::string parseError;
    const auto document = Engine::Json::Parse(text, &parseError);
    if (!document) {
        result.problem = parseError;
        return result;
    }
    const auto& parsed = *document;
    if (!parsed.is_object()) {
        result.problem = "not a JSON object";
        return result;
    }
    const auto found = parsed.find("answersHistory");
    if (found == parsed.end() || !found->is_array()) {
        result.problem = "it holds no \"answersHistory\" array";
        return result;
    }

    const auto& entries = *found;
    // Entries past the table's end are never read; they only lead to a problem text further down.
    const auto kept = std::min<std::size_t>(entries.size(), Size);
    for (std::size_t index = 0; index < kept; ++index) {
        const auto& entry = entries[index];
        if (entry.is_null()) continue; // an empty slot
        if (!entry.is_object()) {
            AddProblem(result.problem, "item " + std::to_string(index) + " is not an object");
            continue;
        }
        result.data.answersHistory[index].ReadJson(entry);
    }
    if (entries.size() < static_cast<std::size_t>(Size))
        AddProblem(result.problem, "it holds " + std::to_string(entries.size()) + " of " + std::to_string(Size) +
                                       " items; the missing ones start new");
    if (entries.size() > static_cast<std::size_t>(Size))
        AddProblem(result.problem, "it holds " + std::to_string(entries.size()) + " items; those after " +
                                       std::to_string(Size) + " were left out");
    // Runs after the entries are read, so factors stored in the text cannot disagree with the
    // position: entry 43 is 3 × 4 whatever it claimed.
    SetMultipliers(result.data.answersHistory);
    return result;
}

std::string StatisticsData::ToJson() const {
    // Written straight into the text: the same bytes as dumping the records, in a
    // fraction of the time.
    std::string text;
    // A size estimate that spares repeated growth; longer text still fits, because the string
    // grows as needed.
    text.reserve(64 + answersHistory.size() * 190);
    text += "{\"answersHistory\":[";
    for (std::size_t i = 0; i < answersHistory.size(); ++i) {
        if (i > 0) text += ',';
        answersHistory[i].AppendJson(text);
    }
    text += "]}";
    return text;
}

} // namespace Hollowpine::Multiplication::Player
