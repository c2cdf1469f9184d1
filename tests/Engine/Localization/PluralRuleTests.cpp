/*
 * Checks which plural forms a language has and which of them a count selects. The first table
 * lists the categories of each language in order, and the second gives the form index for single
 * counts. An index is a position in that list of categories, so the two tables have to agree. PO
 * files number their msgstr entries in the same way.
 */
#include "Engine/Localization/PluralRule.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::PluralRule;

struct FormsCase {
    const char* locale;
    std::vector<std::string> categories;
};

class PluralRuleFormsTest : public ::testing::TestWithParam<FormsCase> {};

TEST_P(PluralRuleFormsTest, HasTheCategoriesWholeNumbersReachInCldrOrder) {
    EXPECT_EQ(PluralRule(GetParam().locale).Categories(), GetParam().categories);
}

// Only categories that whole numbers use are listed. In Russian and Polish "other" is left for
// fractions and so does not appear.
INSTANTIATE_TEST_SUITE_P(Languages, PluralRuleFormsTest,
                         ::testing::Values(FormsCase{"en", {"one", "other"}}, FormsCase{"fr", {"one", "other"}},
                                           FormsCase{"ru", {"one", "few", "many"}},
                                           FormsCase{"pl", {"one", "few", "many"}},
                                           FormsCase{"sl", {"one", "two", "few", "other"}},
                                           FormsCase{"he", {"one", "two", "other"}},
                                           FormsCase{"ar", {"zero", "one", "two", "few", "many", "other"}},
                                           FormsCase{"zh-Hans", {"other"}}, FormsCase{"ja", {"other"}},
                                           // Not a language: CLDR's root rule.
                                           FormsCase{"xx", {"other"}}, FormsCase{"", {"other"}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and may
                             // not be empty, so the row with the empty code is called "Empty".
                             std::string name = info.param.locale;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name.empty() ? std::string("Empty") : name;
                         });

// One count and the index of the form it must select. The count is signed because negative numbers
// are looked up too.
struct CountCase {
    const char* locale;
    std::int64_t count;
    int form;
};

class PluralRuleCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(PluralRuleCountTest, GivesTheFormIndexOfTheCount) {
    EXPECT_EQ(PluralRule(GetParam().locale).FormIndex(GetParam().count), GetParam().form);
}

// Russian 21 ends in 1 but not in 11 and reads "one", index 0, while 12 reads "many", index 2.
// Arabic goes by the last two digits: 105 gives 5 and reads "few", index 3, 111 gives 11 and reads
// "many", index 4, and 100 gives 0 and reads "other", index 5. English -1 reads like 1, so the
// sign does not count.
INSTANTIATE_TEST_SUITE_P(Counts, PluralRuleCountTest,
                         ::testing::Values(CountCase{"en", 1, 0}, CountCase{"en", 0, 1}, CountCase{"en", -1, 0},
                                           CountCase{"fr", 0, 0}, CountCase{"fr", 2, 1},
                                           // "many" from a million on: French reads its "other" form.
                                           CountCase{"fr", 1000000, 1}, CountCase{"ru", 21, 0}, CountCase{"ru", 12, 2},
                                           CountCase{"ru", 1000001, 0}, CountCase{"pl", 22, 1},
                                           CountCase{"pl", 1000000, 2}, CountCase{"ar", 0, 0}, CountCase{"ar", 2, 2},
                                           CountCase{"ar", 105, 3}, CountCase{"ar", 111, 4}, CountCase{"ar", 100, 5},
                                           CountCase{"ja", 7, 0}, CountCase{"xx", 5, 0}));

} // namespace
} // namespace Hollowpine::Tests
