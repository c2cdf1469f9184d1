#pragma once
// The string tables of every locale, read from a folder of gettext PO files, one per
// locale: <folder>/<code>.po ("de.po", "zh-Hans.po"). English ("en.po") is the
// source; every other file translates it. An entry's msgctxt names it as
// "<table>.<key>" ("ProblemTips.Zero"), its msgid is the English text.
//
// A file is read once, on the first look-up in its locale. When a locale cannot give
// an entry - its file is missing or does not parse, the entry is missing, untranslated
// or fuzzy, or its placeholders differ from the English ones - the English text is
// returned and one warning, once per locale and entry, names the file and the entry.
// Main thread only.
#include "Engine/Localization/Locale.h"
#include "Engine/Localization/StringTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class StringDatabase {
  public:
    static constexpr const char* EnglishCode = "en";

    explicit StringDatabase(std::string folder);
    ~StringDatabase();
    StringDatabase(const StringDatabase&) = delete;
    StringDatabase& operator=(const StringDatabase&) = delete;

    [[nodiscard]] const std::string& Folder() const { return folder_; }
    // Reads PO files from another folder from now on (what was read is forgotten).
    void SetFolder(std::string folder);

    // The locales that have a PO file in the folder, by file name, in name order.
    [[nodiscard]] std::vector<Locale> DiscoverLocales() const;

    // Reads the locale's file now, unless it was read already.
    void Preload(const Locale& locale);

    // The text of table.key in the locale (English when it has none), with its
    // placeholders filled. An entry missing even in English reads as "table.key".
    [[nodiscard]] std::string GetString(const Locale& locale, const std::string& table, const std::string& key,
                                        const std::vector<std::string>& arguments = {});
    // The plural form for `count`; "{0}" is the count (in Western digits) unless
    // arguments are given.
    [[nodiscard]] std::string GetPluralString(const Locale& locale, const std::string& table, const std::string& key,
                                              std::int64_t count, const std::vector<std::string>& arguments = {});

    // The table of a locale as it was read (without the English fallback), or nullptr.
    [[nodiscard]] const StringTable* FindTable(const Locale& locale, const std::string& table);

  private:
    class LocaleStrings;
    struct Resolved;

    LocaleStrings& Strings(const Locale& locale);
    [[nodiscard]] Resolved Resolve(const Locale& locale, const std::string& table, const std::string& key,
                                   std::int64_t count);
    // The unformatted text: the locale's, else English with a warning, else the entry's name.
    [[nodiscard]] std::string Text(const Locale& locale, const std::string& table, const std::string& key,
                                   std::int64_t count);
    void WarnOnce(const std::string& locale, const std::string& entry, const std::string& message);
    [[nodiscard]] std::string PathOf(const std::string& code) const;

    std::string folder_;
    std::map<std::string, std::unique_ptr<LocaleStrings>> loaded_; // by lower-case code
    std::set<std::string> warned_;
};

} // namespace Engine
