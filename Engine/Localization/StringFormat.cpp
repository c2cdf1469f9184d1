/*
 * One left-to-right scan finds the placeholders, and both filling them in and listing their
 * numbers run on it, so the two agree on what counts as a placeholder. The pieces it hands out,
 * plain and placeholder, join up to the whole text again.
 */
#include "Engine/Localization/StringFormat.h"

#include <cstddef>
#include <functional>

namespace Engine::StringFormat {
namespace {

// Calls `onText` for each plain piece and `onPlaceholder` for each "{n}", in order.
void Scan(std::string_view text, const std::function<void(std::string_view)>& onText,
          const std::function<void(int, std::string_view)>& onPlaceholder) {
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while ((at = text.find('{', at)) != std::string_view::npos) {
        // At most three digits are taken, so the number stays within 0 to 999 and cannot overflow;
        // "{1000}" stays plain text.
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at <= 3)
            ++end;
        if (end == at + 1 || end >= text.size() || text[end] != '}') {
            // Only the brace is stepped over, so in "{{0}" the second brace still opens a
            // placeholder and the first stays plain.
            ++at;
            continue;
        }
        int number = 0;
        for (std::size_t i = at + 1; i < end; ++i)
            number = number * 10 + (text[i] - '0');
        onText(text.substr(plainStart, at - plainStart));
        onPlaceholder(number, text.substr(at, end + 1 - at));
        plainStart = at = end + 1;
    }
    onText(text.substr(plainStart));
}

} // namespace

std::string Format(std::string_view text, const std::vector<std::string>& arguments) {
    std::string formatted;
    formatted.reserve(text.size());
    Scan(
        text, [&](std::string_view plain) { formatted += plain; },
        [&](int number, std::string_view written) {
            // Arguments go in as they are and are not scanned again, so one that holds "{1}" shows
            // it literally.
            if (static_cast<std::size_t>(number) < arguments.size())
                formatted += arguments[static_cast<std::size_t>(number)];
            else
                formatted += written;
        });
    return formatted;
}

std::set<int> Placeholders(std::string_view text) {
    std::set<int> found;
    Scan(
        text, [](std::string_view) {}, [&](int number, std::string_view) { found.insert(number); });
    return found;
}

std::string Describe(const std::set<int>& placeholders) {
    if (placeholders.empty()) return "none";
    std::string text;
    for (const int number : placeholders)
        text += (text.empty() ? "{" : ", {") + std::to_string(number) + "}";
    return text;
}

} // namespace Engine::StringFormat
