/*
 * Lowers copies of both codes before comparing them, so case is ignored for ASCII letters only and
 * all other bytes must match exactly.
 */
#include "Engine/Localization/Locale.h"

namespace Engine {

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool Locale::HasCodeIgnoringCase(std::string_view code) const { return ToLowerAscii(code_) == ToLowerAscii(code); }

} // namespace Engine
