#pragma once
// UTF-8 <-> code points. Malformed bytes decode as U+FFFD so that a broken
// string still draws something visible instead of vanishing.
#include <string>
#include <string_view>

namespace Engine::Utf8 {

[[nodiscard]] std::u32string Decode(std::string_view text);
[[nodiscard]] std::string Encode(std::u32string_view codepoints);
void Append(std::string& out, char32_t codepoint);

} // namespace Engine::Utf8
