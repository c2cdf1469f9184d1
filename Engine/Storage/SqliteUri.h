#pragma once
// SQLite's URI form of a file path, for opening it with query parameters.
#include <cctype>
#include <string>

namespace Engine {

// "file:" + path with every byte outside a safe set percent-escaped, so that '?', '#'
// or '%' in a folder name cannot be taken for URI syntax.
[[nodiscard]] inline std::string SqliteFileUri(const std::string& path) {
    static const char* digits = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri;
}

} // namespace Engine
