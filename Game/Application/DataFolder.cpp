/*
 * Settles which folder holds the player's data, creates or checks it, and narrows the access to
 * what lies in it. The absolute path that comes back is what Play hands on to the tightening step,
 * the log and the stores.
 */
#include "Game/Application/DataFolder.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/OwnerOnlyFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Hollowpine::Game {

std::string ResolveDataFolder(const std::string& requested, bool create) {
    namespace fs = std::filesystem;
    // An empty variable counts as unset, and the working directory is the last resort.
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
    // The overloads with an error code do not throw, so a failed look ends in the exception below,
    // which names the folder.
    std::error_code error;
    if (create) {
        if (auto reason = Engine::OwnerOnlyFiles::CreateFolder(folder); !reason.empty())
            throw Engine::Exception("Cannot use the data folder " + folder.string() + ": " + reason);
    } else if (!fs::is_directory(folder, error)) {
        throw Engine::Exception("Cannot use the data folder " + folder.string() + ": " +
                                (fs::exists(folder, error) ? "it is not a folder" : "it does not exist"));
    }
    // An absolute path keeps its meaning if the working directory changes later.
    return fs::absolute(folder).string();
}

void SecureDataFolder(const std::string& folder) {
    if (const int changed = Engine::OwnerOnlyFiles::Tighten(folder); changed > 0)
        Engine::Log::Warning("[DataFolder]: " + std::to_string(changed) +
                             (changed == 1 ? " file or folder" : " files or folders") + " in " + folder +
                             " could be read by others; they are owner-only now");
}

} // namespace Hollowpine::Game
