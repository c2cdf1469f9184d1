#pragma once
// Which plural form of a string table entry a count takes in a language, from ICU's
// CLDR plural rules. The forms of a PO entry (msgstr[0], msgstr[1], ...) are the
// language's CLDR categories that whole numbers reach, in CLDR order (zero, one,
// two, few, many, other): Russian has one, few and many, so msgstr[1] is "few".
// Only the whole numbers up to 1000 decide which categories a language has; a
// category that only larger numbers reach (the French and Spanish "many" of a
// million) reads the "other" form. Each PO file's Plural-Forms header must give the
// same index for every count; a test holds them to it.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class PluralRule {
  public:
    // A language without rules of its own (or an unknown code) has CLDR's root
    // rule: one form for every number.
    explicit PluralRule(const std::string& localeCode);

    // The CLDR categories of the forms, in form order ("one", "few", "many").
    [[nodiscard]] const std::vector<std::string>& Categories() const { return categories_; }
    [[nodiscard]] int FormCount() const { return static_cast<int>(categories_.size()); }
    // The index of the form that `count` takes (negative counts as their size).
    [[nodiscard]] int FormIndex(std::int64_t count) const;

    // The counts below this are the ones that decide a language's forms.
    static constexpr int DecidingCounts = 1001;

  private:
    [[nodiscard]] std::string CategoryOf(std::int64_t count) const;

    std::string localeCode_;
    std::vector<std::string> categories_;
    std::vector<int> smallCounts_; // the form of every deciding count
};

} // namespace Engine
