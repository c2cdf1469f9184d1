#pragma once
// Text helpers. Texts are UTF-8.
#include "Engine/Core/Exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Hollowpine::Infrastructure {

// The names of an enumeration's values, for ToEnum. Specialise with a static
// constexpr array `Values` of (name, value) pairs.
template <typename E>
struct EnumNames;

class StringExtensions {
public:
    // First character upper-cased, the rest unchanged. A null input fails with an
    // argument-null error; an empty one with "input cannot be empty".
    [[nodiscard]] static std::string FirstCharToUpper(const char* input);
    [[nodiscard]] static std::string FirstCharToUpper(std::string_view input);
    // Splits by one separator string, keeping empty parts.
    [[nodiscard]] static std::vector<std::string> Split(std::string_view target, std::string_view separator);
    // True when the whole text is one mail address (local@domain).
    [[nodiscard]] static bool IsValidEmail(std::string_view email);
    // Removes every U+0020 blank; other white space stays.
    [[nodiscard]] static std::string RemoveAllSpaces(std::string_view input);

    // The enumeration value of that name, case-insensitive.
    template <typename E>
    [[nodiscard]] static E ToEnum(std::string_view value) {
        for (const auto& [name, item] : EnumNames<E>::Values) {
            if (EqualsIgnoreCase(name, value)) return item;
        }
        throw Engine::ArgumentException("Requested value '" + std::string(value) + "' was not found.", "value");
    }

    [[nodiscard]] static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
            return std::tolower(x) == std::tolower(y);
        });
    }
};

} // namespace Hollowpine::Infrastructure
