/*
 * Turns a count into the index of a plural form. The constructor asks ICU for the category of each
 * count below DecidingCounts, keeps the categories that occur, in CLDR order, and stores the form
 * index of each of those counts. FormIndex reads small counts from that table and goes back to ICU
 * only for larger ones.
 */
#include "Engine/Localization/PluralRule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

namespace Engine {
namespace {

// This order fixes the form indices, and so which msgstr[n] a category reads. Reordering it would
// make PO files give the wrong forms.
constexpr std::array<const char*, 6> CldrOrder{"zero", "one", "two", "few", "many", "other"};

icu::Locale ToIcuLocale(const std::string& code) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    return U_SUCCESS(status) ? locale : icu::Locale(code.c_str());
}

std::unique_ptr<icu::PluralRules> RulesFor(const std::string& code) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(ToIcuLocale(code), status));
    // Null stands for failure here, and both callers then treat a count as "other".
    if (U_FAILURE(status)) rules.reset();
    return rules;
}

} // namespace

PluralRule::PluralRule(const std::string& localeCode) : localeCode_(localeCode) {
    const auto rules = RulesFor(localeCode);
    std::vector<std::string> reached;
    std::vector<std::string> small;
    for (int count = 0; count < DecidingCounts; ++count) {
        std::string category;
        if (rules)
            rules->select(static_cast<std::int32_t>(count)).toUTF8String(category);
        else
            category = "other";
        if (std::find(reached.begin(), reached.end(), category) == reached.end()) reached.push_back(category);
        small.push_back(std::move(category));
    }
    for (const char* category : CldrOrder)
        if (std::find(reached.begin(), reached.end(), category) != reached.end()) categories_.emplace_back(category);
    // Indices need a second pass, because a category's place is known only once all of them are
    // found. In English 0 gives "other" and 1 gives "one"; the categories become one, other, so 0
    // maps to 1, 1 to 0 and 2 to 1.
    for (const auto& category : small)
        smallCounts_.push_back(
            static_cast<int>(std::find(categories_.begin(), categories_.end(), category) - categories_.begin()));
}

std::string PluralRule::CategoryOf(std::int64_t count) const {
    const auto rules = RulesFor(localeCode_);
    if (!rules) return "other";
    std::string category;
    rules->select(static_cast<double>(count)).toUTF8String(category);
    return category;
}

int PluralRule::FormIndex(std::int64_t count) const {
    // INT64_MIN has no positive counterpart and negating it would overflow, so it takes the
    // largest value instead.
    if (count < 0) count = count == INT64_MIN ? INT64_MAX : -count;
    if (count < DecidingCounts) return smallCounts_[static_cast<std::size_t>(count)];
    const auto find = [this](const std::string& category) {
        return std::find(categories_.begin(), categories_.end(), category);
    };
    auto found = find(CategoryOf(count));
    // A category that no small count reached reads as "other". Where "other" was not reached
    // either, as in Russian with one, few and many, the last form is taken.
    if (found == categories_.end()) found = find("other");
    if (found == categories_.end()) return FormCount() - 1;
    return static_cast<int>(found - categories_.begin());
}

} // namespace Engine
