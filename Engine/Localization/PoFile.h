#pragma once
// One gettext PO file as GNU gettext's own reader (libgettextpo) sees it: the header
// fields, and every message that is neither the header nor obsolete. Reading never
// throws for what the file holds: a file that is missing or does not parse comes
// back with Parsed() false and the reader's complaints, each naming the file and line.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct PoEntry {
    std::string context;                     // msgctxt
    std::string source;                      // msgid, the English text
    std::optional<std::string> sourcePlural; // msgid_plural
    // msgstr, or msgstr[0], msgstr[1], ... of a plural entry; empty texts are untranslated.
    std::vector<std::string> translations;
    std::string comments; // the translator comments ("# ..."), one line each
    bool fuzzy = false;

    [[nodiscard]] bool IsPlural() const { return sourcePlural.has_value(); }
    // Has every form translated (a fuzzy entry counts as untranslated, as in gettext).
    [[nodiscard]] bool IsTranslated() const;
    // Has a translator comment line that reads exactly `text` ("unchecked").
    [[nodiscard]] bool HasComment(const std::string& text) const;
};

class PoFile {
  public:
    // The largest file and the longest text of one entry (msgctxt, msgid, a form or its
    // comments) that are read, each far above any of the game's own: a larger file does
    // not parse, a longer entry is left out (and counted). Without them one outsized file
    // could take gigabytes and many seconds at the start of a run.
    static constexpr std::size_t MaximumFileBytes = 1024 * 1024;
    static constexpr std::size_t MaximumEntryBytes = 4096;

    [[nodiscard]] static PoFile Read(const std::string& path);

    [[nodiscard]] const std::string& Path() const { return path_; }
    // Read to the end without an error.
    [[nodiscard]] bool Parsed() const { return parsed_; }
    // The reader's errors and warnings, as "file:line: message".
    [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }
    // A header field ("Language", "Plural-Forms"); empty when absent.
    [[nodiscard]] std::string HeaderField(const std::string& name) const;
    // The "nplurals" number of the Plural-Forms header, when there is one.
    [[nodiscard]] std::optional<int> PluralFormCount() const;
    [[nodiscard]] const std::vector<PoEntry>& Entries() const { return entries_; }
    // Entries left out for a text longer than MaximumEntryBytes.
    [[nodiscard]] std::size_t LongEntries() const { return longEntries_; }

  private:
    std::string path_;
    bool parsed_ = false;
    std::vector<std::string> problems_;
    std::string header_; // the header entry's text, "Name: value" lines
    std::vector<PoEntry> entries_;
    std::size_t longEntries_ = 0;
};

} // namespace Engine
