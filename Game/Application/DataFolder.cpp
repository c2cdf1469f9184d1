#include "Game/Application/DataFolder.h"

#include "Engine/Core/Exceptions.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Hollowpine::Game {

std::string ResolveDataFolder(const std::string& requested) {
    namespace fs = std::filesystem;
    fs::path folder;
    if (!requested.empty()) {
        folder = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "hollowpine-tables";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "hollowpine-tables";
    } else {
        folder = fs::current_path() / "hollowpine-tables-data";
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw Engine::Exception("Cannot use the data folder " + folder.string() + ": " +
                                (error ? error.message() : "it is not a folder"));
    return fs::absolute(folder).string();
}

} // namespace Hollowpine::Game
