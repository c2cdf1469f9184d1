#pragma once
// Where a paragraph may be broken into lines, by Unicode's line breaking rules (ICU):
// after spaces, between Chinese and Japanese characters but not before closing
// punctuation, and between the words of Thai, which are written without spaces and
// found with ICU's dictionary.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The paragraph cut at every break opportunity; each piece keeps its trailing spaces,
// and the pieces put together give the paragraph back.
[[nodiscard]] std::vector<std::u32string> SplitAtLineBreaks(std::u32string_view paragraph);

} // namespace Engine
