/*
 * Cuts a paragraph at ICU's line break boundaries, or after runs of spaces when ICU's rules cannot
 * be loaded. SplitAtLineBreaks gives the shared iterator a UTF-16 copy of the text and turns the
 * offsets it returns back into slices of code points. On both paths the pieces join up to the
 * input again.
 */
#include "Engine/Text/LineBreaks.h"

#include "Engine/Core/Log.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace Engine {
namespace {

// One iterator for the run: building one reads its rules (main thread only).
icu::BreakIterator* LineIterator() {
    // Runs on the first call only. A failure is kept as null, so the warning is logged once and
    // later calls go straight to the fallback.
    static std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            Log::Warning(std::string("[LineBreaks]: no line breaking rules (") + u_errorName(status) +
                         "); lines break at spaces only");
            made.reset();
        }
        return made;
    }();
    return iterator.get();
}

std::vector<std::u32string> SplitAtSpaces(std::u32string_view paragraph) {
    std::vector<std::u32string> pieces;
    std::u32string current;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        current.push_back(paragraph[i]);
        const bool space = paragraph[i] == U' ';
        // Only the last space of a run closes a piece: "a  b" gives "a  " and "b".
        if (space && (i + 1 >= paragraph.size() || paragraph[i + 1] != U' ')) {
            pieces.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

} // namespace

std::vector<std::u32string> SplitAtLineBreaks(std::u32string_view paragraph) {
    if (paragraph.empty()) return {};
    icu::BreakIterator* iterator = LineIterator();
    if (!iterator) return SplitAtSpaces(paragraph);
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(paragraph.data()), static_cast<int32_t>(paragraph.size()));
    iterator->setText(text);

    // Boundaries come as UTF-16 offsets; walk the code points alongside them.
    std::vector<std::u32string> pieces;
    std::size_t codePoint = 0;
    int32_t unit = 0;
    for (int32_t boundary = iterator->next(); boundary != icu::BreakIterator::DONE; boundary = iterator->next()) {
        const std::size_t start = codePoint;
        while (unit < boundary && codePoint < paragraph.size()) {
            // Code points above U+FFFF take two UTF-16 units: for U+1F600, a space and "a",
            // boundary 3 is reached after two code points.
            unit += paragraph[codePoint] > 0xFFFF ? 2 : 1;
            ++codePoint;
        }
        if (codePoint > start) pieces.emplace_back(paragraph.substr(start, codePoint - start));
    }
    if (codePoint < paragraph.size()) pieces.emplace_back(paragraph.substr(codePoint));
    return pieces;
}

} // namespace Engine
