#include "Multiplication/App/Problems/Generators/SameFactSpacing.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace Hollowpine::Multiplication::App::Problems::Generators {
namespace {

using Problems = std::vector<MultiplicationProblem>;

// Whether the tasks can follow the previous one (if any) with no two neighbours asking
// the same fact: a fact may fill at most every second place, and must leave the first
// place free when it is the fact just asked.
bool CanBeSpaced(const Problems& rest, const MultiplicationProblem* previous) {
    const auto size = static_cast<long>(rest.size());
    for (const auto& problem : rest) {
        const auto count = std::ranges::count_if(rest, [&](const auto& other) { return AskSameFact(problem, other); });
        const long follows = previous != nullptr && AskSameFact(problem, *previous) ? 1 : 0;
        if (count > (size + 1 - follows) / 2) return false;
    }
    return true;
}

// The position in rest of the task to ask next after previous.
std::size_t ChooseNext(const Problems& rest, const MultiplicationProblem* previous) {
    const auto differs = [&](std::size_t i) { return previous == nullptr || !AskSameFact(rest[i], *previous); };
    std::optional<std::size_t> firstThatDiffers;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (!differs(i)) continue;
        if (!firstThatDiffers) firstThatDiffers = i;
        Problems after;
        after.reserve(rest.size() - 1);
        for (std::size_t j = 0; j < rest.size(); ++j)
            if (j != i) after.push_back(rest[j]);
        if (CanBeSpaced(after, &rest[i])) return i;
    }
    return firstThatDiffers.value_or(0);
}

} // namespace

bool AskSameFact(const MultiplicationProblem& a, const MultiplicationProblem& b) {
    return std::minmax(a.Multiplier1(), a.Multiplier2()) == std::minmax(b.Multiplier1(), b.Multiplier2());
}

void SpaceOutSameFacts(Problems& problems, std::size_t keptInPlace) {
    if (keptInPlace >= problems.size()) return;
    const auto start = problems.begin() + static_cast<std::ptrdiff_t>(keptInPlace);
    Problems rest(std::make_move_iterator(start), std::make_move_iterator(problems.end()));
    problems.erase(start, problems.end());
    while (!rest.empty()) {
        const MultiplicationProblem* previous = problems.empty() ? nullptr : &problems.back();
        const auto next = rest.begin() + static_cast<std::ptrdiff_t>(ChooseNext(rest, previous));
        problems.push_back(std::move(*next));
        rest.erase(next);
    }
}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
