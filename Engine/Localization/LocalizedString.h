#pragma once
// A text of the string tables named by table and key ("ProblemTips", "Zero"). It
// resolves against the selected locale when asked, so it always reads in the
// current language, and it can tell its subscribers the new text whenever the
// selected locale changes. An empty reference reads as the empty string.
#include "Engine/Async/Task.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Reactive/Observable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class LocalizedString {
  public:
    LocalizedString() = default;
    LocalizedString(std::string tableReference, std::string entryReference)
        : table_(std::move(tableReference)), entry_(std::move(entryReference)) {}

    [[nodiscard]] const std::string& TableReference() const { return table_; }
    [[nodiscard]] const std::string& EntryReference() const { return entry_; }
    [[nodiscard]] bool IsEmpty() const { return table_.empty() || entry_.empty(); }

    // The text in the selected locale, "{0}", "{1}", ... filled from the arguments.
    [[nodiscard]] std::string GetLocalizedString(const std::vector<std::string>& arguments = {}) const;
    [[nodiscard]] std::string GetLocalizedStringIn(const Locale& locale,
                                                   const std::vector<std::string>& arguments = {}) const;
    // The plural form for `count`; "{0}" is the count unless arguments are given.
    [[nodiscard]] std::string GetLocalizedPluralString(std::int64_t count,
                                                       const std::vector<std::string>& arguments = {}) const;

    // Reads the selected locale's tables if that has not happened yet, then gives the text.
    [[nodiscard]] Task<std::string> GetLocalizedStringAsync(std::vector<std::string> arguments = {}) const;
    // Reads the selected locale's tables (the start-up scene preloads its texts so).
    [[nodiscard]] Task<void> PreloadAsync() const;

    // The text now (at once on subscribing), then again at every change of locale.
    [[nodiscard]] Observable<std::string> StringChanged(std::vector<std::string> arguments = {}) const;

    friend bool operator==(const LocalizedString&, const LocalizedString&) = default;

  private:
    std::string table_;
    std::string entry_;
};

} // namespace Engine
