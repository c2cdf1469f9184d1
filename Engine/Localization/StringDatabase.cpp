/*
 * Turns a locale, table and key into a display text, reading a locale's PO file the first time it
 * is asked for. GetString and GetPluralString go through Text, which has Resolve try the requested
 * locale, then English, and ends with the "table.key" name itself. Resolve works on the
 * LocaleStrings that Strings builds and keeps in loaded_. Entries are checked while that object is
 * built, so a lookup meets a ready entry, a stored refusal or a failure of the whole file.
 * SetFolder destroys the loaded objects, so table pointers taken earlier must not be used after
 * it.
 */
#include "Engine/Localization/StringDatabase.h"

#include "Engine/Core/Log.h"
#include "Engine/Localization/PluralRule.h"
#include "Engine/Localization/PoFile.h"
#include "Engine/Localization/StringFormat.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace Engine {

// The tables of one locale as its PO file gave them.
class StringDatabase::LocaleStrings {
  public:
    // A missing or unparsable file still makes a complete object: failure_ is set and the tables
    // stay empty, so Resolve can pass the reason on to Text.
    LocaleStrings(const std::string& code, std::string path)
        : path_(std::move(path)), plurals_(code), source_(ToLowerAscii(code) == EnglishCode) {
        std::error_code error;
        if (!std::filesystem::exists(path_, error)) {
            failure_ = "is missing (there is no such file)";
            return;
        }
        const PoFile file = PoFile::Read(path_);
        if (!file.Parsed()) {
            failure_ = "does not parse";
            std::string message = path_ + " does not parse; its locale shows English texts";
            for (const auto& problem : file.Problems())
                message += "\n  " + problem;
            Log::Warning(message);
            return;
        }
        // A wrong form count only warns. The entries are still taken, and Resolve clamps the form
        // index to the forms an entry has.
        CheckPluralForms(file);
        if (const auto left = file.LongEntries(); left > 0)
            Log::Warning(path_ + ": " + std::to_string(left) + (left == 1 ? " entry is" : " entries are") +
                         " longer than " + std::to_string(PoFile::MaximumEntryBytes) +
                         " bytes and left out; they show English texts");
        for (const auto& entry : file.Entries())
            Take(entry);
    }

    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] const PluralRule& Plurals() const { return plurals_; }
    // Why the file gives no entry at all ("does not parse"), or empty.
    [[nodiscard]] const std::string& Failure() const { return failure_; }
    // The pointer goes into tables_, which nothing changes once the constructor is done, so it
    // lasts as long as this object.
    [[nodiscard]] const StringTable* Table(const std::string& name) const {
        const auto found = tables_.find(name);
        return found == tables_.end() ? nullptr : &found->second;
    }
    // Why an entry that the file has is not used, or nullopt.
    [[nodiscard]] std::optional<std::string> Refusal(const std::string& entry) const {
        const auto found = refused_.find(entry);
        if (found == refused_.end()) return std::nullopt;
        return found->second;
    }

  private:
    void CheckPluralForms(const PoFile& file) {
        const auto count = file.PluralFormCount();
        if (count && *count != plurals_.FormCount())
            Log::Warning(path_ + ": Plural-Forms gives " + std::to_string(*count) + " forms, the language has " +
                         std::to_string(plurals_.FormCount()));
    }

    // Splits msgctxt at its first dot: "ProblemTips.Zero.Short" is key "Zero.Short" of table
    // "ProblemTips", while ".Zero" and "ProblemTips." are ignored.
    void Take(const PoEntry& entry) {
        const auto dot = entry.context.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == entry.context.size()) {
            Log::Warning(path_ + ": the entry \"" + entry.source +
                         "\" has no \"<table>.<key>\" msgctxt and is ignored");
            return;
        }
        const std::string table = entry.context.substr(0, dot);
        const std::string key = entry.context.substr(dot + 1);
        // Must come before the general test below, which would refuse an English entry with an
        // empty msgstr. A fuzzy English entry also ends here, so its msgid is used and not its
        // msgstr.
        if (source_ && !entry.IsTranslated()) {
            // English is the source: its msgid is the text when msgstr is left empty.
            std::vector<std::string> forms{entry.source};
            if (entry.sourcePlural) forms.push_back(*entry.sourcePlural);
            Add(table, key, StringTableEntry{std::move(forms), entry.IsPlural()});
            return;
        }
        if (!entry.IsTranslated()) {
            refused_[entry.context] = entry.fuzzy ? "is fuzzy" : "is not translated";
            return;
        }
        // The English source in the same entry says which placeholders a form must keep.
        const auto expected = StringFormat::Placeholders(entry.sourcePlural.value_or(entry.source));
        // One deviating form refuses the whole entry. For a plural entry the yardstick is
        // msgid_plural, so against "{0} files" even the singular form must keep "{0}".
        for (const auto& form : entry.translations) {
            const auto found = StringFormat::Placeholders(form);
            if (found != expected) {
                refused_[entry.context] = "has the placeholders " + StringFormat::Describe(found) +
                                          " where English has " + StringFormat::Describe(expected);
                return;
            }
        }
        Add(table, key, StringTableEntry{entry.translations, entry.IsPlural()});
    }

    void Add(const std::string& table, const std::string& key, StringTableEntry entry) {
        // A new table is constructed from its name; one that exists is left as it is and gains the
        // entry.
        auto [slot, created] = tables_.try_emplace(table, table);
        slot->second.Add(key, std::move(entry));
    }

    std::string path_;
    PluralRule plurals_;
    bool source_; // the English file
    std::string failure_;
    std::map<std::string, StringTable> tables_;
    // Keyed by the whole msgctxt, which equals the "table.key" name that Resolve looks up.
    std::map<std::string, std::string> refused_;
};

struct StringDatabase::Resolved {
    std::optional<std::string> text;
    std::string reason; // why the locale could not give it
};

StringDatabase::StringDatabase(std::string folder) : folder_(std::move(folder)) {}

// Defined here, where LocaleStrings is a complete type, because destroying the unique_ptrs in
// loaded_ needs that.
StringDatabase::~StringDatabase() = default;

void StringDatabase::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    loaded_.clear();
    // Lets an entry that was reported for the old folder be reported again for the new one.
    warned_.clear();
}

std::vector<Locale> StringDatabase::DiscoverLocales() const {
    std::vector<std::string> codes;
    std::error_code error;
    // With an error_code, a folder that cannot be opened gives an end iterator, and so an empty
    // list.
    for (const auto& file : std::filesystem::directory_iterator(folder_, error))
        if (file.is_regular_file(error) && file.path().extension() == ".po")
            codes.push_back(file.path().stem().string());
    // Directory order is unspecified; sorting keeps the list the same from run to run.
    std::sort(codes.begin(), codes.end());
    std::vector<Locale> locales;
    for (auto& code : codes)
        locales.emplace_back(std::move(code));
    return locales;
}

// The exact name wins; otherwise the folder is scanned ignoring ASCII case, so "PT-br" finds
// "pt-BR.po" on a case-sensitive file system. With no match the exact path is returned, so that
// the warning can name the expected file.
std::string StringDatabase::PathOf(const std::string& code) const {
    const std::string exact = (std::filesystem::path(folder_) / (code + ".po")).string();
    std::error_code error;
    if (std::filesystem::exists(exact, error)) return exact;
    for (const auto& file : std::filesystem::directory_iterator(folder_, error))
        if (file.path().extension() == ".po" && ToLowerAscii(file.path().stem().string()) == ToLowerAscii(code))
            return file.path().string();
    return exact;
}

StringDatabase::LocaleStrings& StringDatabase::Strings(const Locale& locale) {
    const std::string code = locale.IsEmpty() ? EnglishCode : locale.Code();
    // The lower-case key makes "EN" and "en" share one object. A file that failed is kept too, so
    // it is not read again until SetFolder.
    auto& slot = loaded_[ToLowerAscii(code)];
    if (!slot) slot = std::make_unique<LocaleStrings>(code, PathOf(code));
    return *slot;
}

void StringDatabase::Preload(const Locale& locale) { (void)Strings(locale); }

const StringTable* StringDatabase::FindTable(const Locale& locale, const std::string& table) {
    return Strings(locale).Table(table);
}

StringDatabase::Resolved StringDatabase::Resolve(const Locale& locale, const std::string& table, const std::string& key,
                                                 std::int64_t count) {
    auto& strings = Strings(locale);
    if (!strings.Failure().empty()) return {std::nullopt, strings.Failure()};
    const std::string entryName = table + "." + key;
    if (auto refusal = strings.Refusal(entryName)) return {std::nullopt, *refusal};
    const StringTableEntry* entry = strings.Table(table) ? strings.Table(table)->Find(key) : nullptr;
    if (!entry) return {std::nullopt, "is missing"};
    const int form = entry->plural ? strings.Plurals().FormIndex(count) : 0;
    // Take never adds an entry without forms, so last is at least 0 and the clamp range is valid.
    // Russian count 5 has form index 2; an entry with two forms has last 1 and gives its second
    // form.
    const auto last = static_cast<int>(entry->forms.size()) - 1;
    return {entry->forms[static_cast<std::size_t>(std::clamp(form, 0, last))], {}};
}

void StringDatabase::WarnOnce(const std::string& locale, const std::string& entry, const std::string& message) {
    if (warned_.insert(ToLowerAscii(locale) + "|" + entry).second) Log::Warning(message);
}

std::string StringDatabase::Text(const Locale& locale, const std::string& table, const std::string& key,
                                 std::int64_t count) {
    const std::string entryName = table + "." + key;
    // An empty locale or English skips straight to the English lookup, so English is not tried
    // twice.
    if (!locale.IsEmpty() && !locale.HasCodeIgnoringCase(EnglishCode)) {
        auto resolved = Resolve(locale, table, key, count);
        if (resolved.text) return std::move(*resolved.text);
        WarnOnce(locale.Code(), entryName,
                 Strings(locale).Path() + ": \"" + entryName + "\" " + resolved.reason + "; the English text is shown");
    }
    const Locale english(EnglishCode);
    // Passes the count, not a form index, so English picks the form by its own plural rule.
    auto resolved = Resolve(english, table, key, count);
    if (resolved.text) return std::move(*resolved.text);
    WarnOnce(EnglishCode, entryName,
             Strings(english).Path() + ": \"" + entryName + "\" " + resolved.reason + "; its name is shown");
    return entryName;
}

std::string StringDatabase::GetString(const Locale& locale, const std::string& table, const std::string& key,
                                      const std::vector<std::string>& arguments) {
    // A plural entry asked for one text gives the form of 1.
    return StringFormat::Format(Text(locale, table, key, 1), arguments);
}

std::string StringDatabase::GetPluralString(const Locale& locale, const std::string& table, const std::string& key,
                                            std::int64_t count, const std::vector<std::string>& arguments) {
    // Given arguments replace the count entirely: it then only picks the form, and a caller who
    // wants it shown must include it. Without arguments, count 5 turns "{0} files" into "5 files".
    return StringFormat::Format(Text(locale, table, key, count),
                                arguments.empty() ? std::vector<std::string>{std::to_string(count)} : arguments);
}

} // namespace Engine
