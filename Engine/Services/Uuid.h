#pragma once
// Random identifiers in the 8-4-4-4-12 hexadecimal form (version 4, lower case).
#include <string>
#include <string_view>

namespace Engine {

class Uuid {
public:
    // A new version-4 UUID from the system's secure random source (libsodium).
    [[nodiscard]] static std::string NewV4();
    // Whether text is a UUID in the 8-4-4-4-12 form (either letter case).
    [[nodiscard]] static bool IsValid(std::string_view text);
};

} // namespace Engine
