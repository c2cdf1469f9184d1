/*
 * Finds the hint text for a kind of fact. KeyFor turns the kind into a number, and GetTipValue
 * looks for the single tip carrying it. The default set has one tip for each number KeyFor can
 * return, so a new key there needs a tip here, or the lookup throws.
 */
#include "Multiplication/Problems/Configuration/ProblemTipsConfiguration.h"

#include "Engine/Core/Exceptions.h"

namespace Hollowpine::Multiplication::Problems::Configuration {

using App::Problems::MultiplicationProblemType;

std::string ProblemTipConfiguration::GetLocalizedText() const { return text ? text->GetLocalizedString() : std::string(); }

std::string ProblemTipsConfiguration::GetTipValue(int key) const {
    // Stands in for an empty list: key -1 then gives an empty text, while any other key still
    // throws.
    static const std::vector<ProblemTipConfiguration> placeholder{ProblemTipConfiguration{}};
    const auto& source = tips.empty() ? placeholder : tips;
    const ProblemTipConfiguration* found = nullptr;
    for (const auto& tip : source) {
        if (tip.key != key) continue;
        // The scan goes on after a match, because a second tip with the same key is an error and
        // not a tie won by the first.
        if (found != nullptr) throw Engine::InvalidOperationException("Sequence contains more than one matching element");
        found = &tip;
    }
    if (found == nullptr) throw Engine::InvalidOperationException("Sequence contains no matching element");
    return found->GetLocalizedText();
}

int ProblemTipsConfiguration::KeyFor(MultiplicationProblemType type) {
    switch (type) {
    case MultiplicationProblemType::ZERO: return 0;
    case MultiplicationProblemType::ONE: return 1;
    case MultiplicationProblemType::TEN: return 10;
    case MultiplicationProblemType::ELEVEN: return 11;
    case MultiplicationProblemType::DEFAULT: return -1;
    }
    // Reached only by a value outside the named kinds, which gets the default key.
    return -1;
}

ProblemTipsConfiguration ProblemTipsConfiguration::CreateDefault() {
    const auto tip = [](int key, const char* entry) {
        return ProblemTipConfiguration{key, Engine::LocalizedString(TableName, entry)};
    };
    return ProblemTipsConfiguration({tip(0, "Zero"), tip(1, "One"), tip(10, "Ten"), tip(11, "Eleven"), tip(-1, "Default")});
}

} // namespace Hollowpine::Multiplication::Problems::Configuration
