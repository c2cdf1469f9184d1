#include "Engine/Localization/PoFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <gettext-po.h>
#include <sstream>

namespace Engine {
namespace {

// What one read collects from the reader's callbacks. The reader is not reentrant
// (it keeps its handler in a global), like everything on the main thread here.
struct ReadProblems {
    std::vector<std::string> lines;
    bool failed = false;
    std::jmp_buf fatal;
};

// Set only while ReadGuarded runs. The library's callbacks take no user pointer, so this is how
// they find their collector.
ReadProblems* currentRead = nullptr;

std::string Where(const char* filename, std::size_t line) {
    if (filename == nullptr) return {};
    std::string where = filename;
    if (line != static_cast<std::size_t>(-1)) where += ":" + std::to_string(line);
    return where + ": ";
}

void Record(int severity, const char* filename, std::size_t line, const char* text) {
    {
        // The temporary strings are destroyed when this statement ends, ahead of the long jump
        // below, which would run no destructors.
        currentRead->lines.push_back(Where(filename, line) + (text ? text : ""));
        while (!currentRead->lines.back().empty() && currentRead->lines.back().back() == '\n')
            currentRead->lines.back().pop_back();
        // A plain error marks the read as failed but lets the library go on, so it can report
        // further problems in the same file.
        if (severity != PO_SEVERITY_WARNING) currentRead->failed = true;
    }
    // The reader must not get control back after a fatal error (only an I/O error
    // while reading gives one). Nothing here or in ReadGuarded needs unwinding.
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(currentRead->fatal, 1);
}

void OnProblem(int severity, po_message_t, const char* filename, std::size_t line, std::size_t, int, const char* text) {
    Record(severity, filename, line, text);
}

void OnProblemPair(int severity, po_message_t, const char* filename1, std::size_t line1, std::size_t, int,
                   const char* text1, po_message_t, const char* filename2, std::size_t line2, std::size_t, int,
                   const char* text2) {
    // A fatal severity on the first half would jump away before the second message is recorded, so
    // the first is stored as a plain error and the second makes the jump.
    const int first = severity == PO_SEVERITY_FATAL_ERROR ? PO_SEVERITY_ERROR : severity;
    Record(first, filename1, line1, text1);
    Record(severity, filename2, line2, text2);
}

const po_xerror_handler Handler{OnProblem, OnProblemPair};

// Only trivially destructible state lives here, so the long jump skips nothing.
po_file_t ReadGuarded(const char* path, ReadProblems& problems) {
    currentRead = &problems;
    // setjmp gives 0 on the direct call and 1 when Record jumps back. The collector belongs to the
    // caller, so the lines gathered before the jump are kept.
    if (setjmp(problems.fatal) != 0) {
        currentRead = nullptr;
        return nullptr; // what was read before the fatal error is given up
    }
    po_file_t file = po_file_read(path, &Handler);
    currentRead = nullptr;
    return file;
}

PoEntry ToEntry(po_message_t message) {
    PoEntry entry;
    if (const char* context = po_message_msgctxt(message)) entry.context = context;
    entry.source = po_message_msgid(message);
    if (const char* plural = po_message_msgid_plural(message)) {
        entry.sourcePlural = plural;
        for (int index = 0;; ++index) {
            // The library gives null past the last form, which ends the loop: with msgstr[0] to
            // msgstr[2], index 3 stops it.
            const char* form = po_message_msgstr_plural(message, index);
            if (form == nullptr) break;
            entry.translations.emplace_back(form);
        }
    } else {
        entry.translations.emplace_back(po_message_msgstr(message));
    }
    if (const char* comments = po_message_comments(message)) entry.comments = comments;
    entry.fuzzy = po_message_is_fuzzy(message) != 0;
    return entry;
}

// Whether any text of the entry is longer than one entry may be.
bool IsTooLong(const PoEntry& entry) {
    const auto tooLong = [](const std::string& text) { return text.size() > PoFile::MaximumEntryBytes; };
    if (tooLong(entry.context) || tooLong(entry.source) || tooLong(entry.comments)) return true;
    if (entry.sourcePlural && tooLong(*entry.sourcePlural)) return true;
    return std::any_of(entry.translations.begin(), entry.translations.end(), tooLong);
}

} // namespace

bool PoEntry::IsTranslated() const {
    if (fuzzy || translations.empty()) return false;
    // One empty form is enough to make a plural entry untranslated.
    for (const auto& form : translations)
        if (form.empty()) return false;
    return true;
}

bool PoEntry::HasComment(const std::string& text) const {
    std::istringstream lines(comments);
    std::string line;
    while (std::getline(lines, line)) {
        // Comment lines usually keep the space after "#", so spaces are trimmed on both sides;
        // tabs are not. A blank line has no start and is skipped, so an empty text matches
        // nothing.
        const auto start = line.find_first_not_of(' ');
        const auto end = line.find_last_not_of(' ');
        if (start != std::string::npos && line.substr(start, end - start + 1) == text) return true;
    }
    return false;
}

PoFile PoFile::Read(const std::string& path) {
    PoFile result;
    result.path_ = path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        result.problems_.push_back(path + ": no such file");
        return result;
    }
    // Checked before the reader sees it: the reader holds all of a file, several times over.
    if (const auto size = std::filesystem::file_size(path, error); !error && size > MaximumFileBytes) {
        result.problems_.push_back(path + ": is larger than " + std::to_string(MaximumFileBytes / 1024) +
                                   " KiB, more than any string table of the game");
        return result;
    }
    ReadProblems problems;
    po_file_t file = ReadGuarded(path.c_str(), problems);
    result.problems_ = std::move(problems.lines);
    if (file == nullptr) {
        if (result.problems_.empty()) result.problems_.push_back(path + ": cannot be read");
        return result;
    }
    result.parsed_ = !problems.failed;
    // The reader hands out a copy of the header for the caller to free.
    if (const char* header = po_file_domain_header(file, nullptr)) {
        result.header_ = header;
        std::free(const_cast<char*>(header));
    }
    po_message_iterator_t iterator = po_message_iterator(file, nullptr);
    while (po_message_t message = po_next_message(iterator)) {
        if (po_message_is_obsolete(message)) continue;
        if (*po_message_msgid(message) == '\0' && po_message_msgctxt(message) == nullptr) continue; // the header
        auto entry = ToEntry(message);
        if (IsTooLong(entry)) {
            ++result.longEntries_;
            continue;
        }
        result.entries_.push_back(std::move(entry));
    }
    po_message_iterator_free(iterator);
    po_file_free(file);
    return result;
}

std::string PoFile::HeaderField(const std::string& name) const {
    // The library allocates this value for the caller, hence the copy and the free.
    char* value = po_header_field(header_.c_str(), name.c_str());
    if (value == nullptr) return {};
    std::string field = value;
    std::free(value);
    return field;
}

std::optional<int> PoFile::PluralFormCount() const {
    const std::string forms = HeaderField("Plural-Forms");
    const auto at = forms.find("nplurals=");
    if (at == std::string::npos) return std::nullopt;
    // 9 is the length of "nplurals=". "nplurals=3; plural=..." gives 3, while a value that does
    // not begin with a digit gives no count.
    std::size_t end = at + 9;
    int count = 0;
    bool any = false;
    while (end < forms.size() && forms[end] >= '0' && forms[end] <= '9') {
        count = count * 10 + (forms[end++] - '0');
        any = true;
    }
    return any ? std::optional<int>(count) : std::nullopt;
}

} // namespace Engine
