#pragma once
// UTF-8 <-> code points. Malformed bytes decode as U+FFFD so that a broken
// string still draws something visible instead of vanishing.
#include <string>
#include <string_view>

namespace Engine::Utf8 {

[[nodiscard]] std::u32string Decode(std::string_view text);
[[nodiscard]] std::string Encode(std::u32string_view codepoints);
void Append(std::string& out, char32_t codepoint);
// The digits of typed text as '0' to '9', in order: the Arabic-Indic (U+0660 ...) and
// Eastern Arabic-Indic (U+06F0 ...) ones as well as the Western ones; the rest is left out.
[[nodiscard]] std::string Digits(std::string_view typed);

} // namespace Engine::Utf8
