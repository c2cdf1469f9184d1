#pragma once
// The placeholders of the string tables: "{0}", "{1}", ... stand for the arguments
// in that order, anywhere in the text and in any order, so that a translation can
// move them where its grammar needs them. Any other brace is plain text.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::StringFormat {

// Each "{n}" replaced by arguments[n]; a placeholder without an argument stays as written.
[[nodiscard]] std::string Format(std::string_view text, const std::vector<std::string>& arguments);

// The argument numbers the text uses.
[[nodiscard]] std::set<int> Placeholders(std::string_view text);

// "{0}, {2}" for messages about placeholders.
[[nodiscard]] std::string Describe(const std::set<int>& placeholders);

} // namespace Engine::StringFormat
