/*
 * Renames a file and its companions to a free, time-stamped name. MoveAside picks a name for which
 * neither the file nor a companion exists, moves the main file first and then each companion that
 * is present. If the name is taken between the choice and the rename, it chooses again.
 */
#include "Engine/Storage/BrokenFileBackup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* Companions[] = {"-wal", "-shm", "-journal"};

// Renames without ever replacing an existing file; returns 0 or the errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so a file appearing in between is reported as
    // EEXIST.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without the flag: check, then rename.
    if (BrokenFileBackup::Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string Timestamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

bool BrokenFileBackup::Exists(const std::string& path) {
    std::error_code error;
    // The status of a link itself is read, so a link to nothing still counts as taken.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

std::string BrokenFileBackup::ChooseBackupPath(const std::string& path, std::time_t now) {
    const auto stem = path + ".broken-" + Timestamp(now);
    for (int index = 0;; ++index) {
        // The first try has no number; later ones append -1, -2 and so on, as when two backups
        // fall in the same second.
        const auto candidate = index == 0 ? stem : stem + "-" + std::to_string(index);
        bool taken = Exists(candidate);
        for (const char* suffix : Companions)
            taken = taken || Exists(candidate + suffix);
        if (!taken) return candidate;
    }
}

// The companions must go too: a WAL left behind would be replayed into a new database.
BrokenFileBackup::MoveResult BrokenFileBackup::MoveAside(const std::string& path) {
    MoveResult result;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto backup = ChooseBackupPath(path, std::time(nullptr));
        if (const int error = RenameNoReplace(path, backup)) {
            // Nothing has moved yet at this point, so starting over is harmless.
            if (error == EEXIST) continue; // taken meanwhile; choose again
            result.error = "it could not be moved aside (" + std::string(std::strerror(error)) + ")";
            return result;
        }
        // Set before the companions are handled: if one of them fails, the caller sees moved as
        // true together with an error, and backupPath says where the main file went.
        result.moved = true;
        result.backupPath = backup;
        for (const char* suffix : Companions) {
            const auto companion = path + suffix;
            if (!Exists(companion)) continue;
            if (const int error = RenameNoReplace(companion, backup + suffix)) {
                result.error =
                    "'" + companion + "' could not be moved aside (" + std::string(std::strerror(error)) + ")";
                return result;
            }
        }
        return result;
    }
    result.error = "no free backup name was found";
    return result;
}

} // namespace Engine
