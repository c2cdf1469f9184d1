#pragma once
// SQLite's URI form of a file path, for opening it with query parameters.
#include "Engine/Core/PercentEncoding.h"

#include <string>

namespace Engine {

// "file:" + path with every byte outside a safe set percent-escaped, so that '?', '#'
// or '%' in a folder name cannot be taken for URI syntax.
[[nodiscard]] inline std::string SqliteFileUri(const std::string& path) { return "file:" + PercentEncode(path, "/"); }

} // namespace Engine
