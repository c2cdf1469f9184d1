#include "Multiplication/Problems/Configuration/ProblemTipsConfiguration.h"

#include "Engine/Core/Exceptions.h"

namespace Hollowpine::Multiplication::Problems::Configuration {

using App::Problems::MultiplicationProblemType;

std::string ProblemTipConfiguration::GetLocalizedText(const LocalizedTextLookup& lookup) const {
    if (!text) return {};
    if (lookup) {
        if (auto translated = lookup(text->entry)) return *translated;
    }
    return text->english;
}

std::string ProblemTipsConfiguration::GetTipValue(int key, const LocalizedTextLookup& lookup) const {
    static const std::vector<ProblemTipConfiguration> placeholder{ProblemTipConfiguration{}};
    const auto& source = tips.empty() ? placeholder : tips;
    const ProblemTipConfiguration* found = nullptr;
    for (const auto& tip : source) {
        if (tip.key != key) continue;
        if (found != nullptr) throw Engine::InvalidOperationException("Sequence contains more than one matching element");
        found = &tip;
    }
    if (found == nullptr) throw Engine::InvalidOperationException("Sequence contains no matching element");
    return found->GetLocalizedText(lookup);
}

int ProblemTipsConfiguration::KeyFor(MultiplicationProblemType type) {
    switch (type) {
    case MultiplicationProblemType::ZERO: return 0;
    case MultiplicationProblemType::ONE: return 1;
    case MultiplicationProblemType::TEN: return 10;
    case MultiplicationProblemType::ELEVEN: return 11;
    case MultiplicationProblemType::DEFAULT: return -1;
    }
    return -1;
}

ProblemTipsConfiguration ProblemTipsConfiguration::CreateDefault() {
    return ProblemTipsConfiguration({
        {0, LocalizedText{"ProblemTips.Zero", "Zero groups of anything are nothing at all: any number times 0 is 0."}},
        {1, LocalizedText{"ProblemTips.One", "One group keeps the number as it is: any number times 1 is that number."}},
        {10, LocalizedText{"ProblemTips.Ten", "To multiply by 10, write the other number and put a 0 after it."}},
        {11, LocalizedText{"ProblemTips.Eleven",
                           "11 times a number below 10: write that number twice, like 11 \u00D7 3 = 33."}},
        {-1, LocalizedText{"ProblemTips.Default",
                           "Swapping the two numbers gives the same answer. Count up in steps of the "
                           "smaller number if you need to."}},
    });
}

} // namespace Hollowpine::Multiplication::Problems::Configuration
