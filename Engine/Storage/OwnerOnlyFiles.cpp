/*
 * Creates folders and files with owner-only modes and corrects the modes of existing ones.
 * CreateFolder, PrepareFile and Tighten share Restrict, which opens the path, checks its type and
 * changes the mode on that same descriptor.
 */
#include "Engine/Storage/OwnerOnlyFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

// Sets the mode of a folder or plain file through a descriptor, so that a link put in
// its place meanwhile is never followed. Returns true when the mode changed.
bool Restrict(const fs::path& path, bool folder) {
    // O_NONBLOCK keeps the open from hanging when a named pipe stands at the path; the type check
    // below then rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return false;
    struct stat info {};
    bool changed = false;
    const mode_t wanted = folder ? FolderMode : FileMode;
    // The mask includes the setuid, setgid and sticky bits, so a folder with mode 01700 is also
    // reset to 0700.
    if (::fstat(fd, &info) == 0 && (folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) &&
        (info.st_mode & 07777) != wanted)
        changed = ::fchmod(fd, wanted) == 0;
    ::close(fd);
    return changed;
}

} // namespace

std::string OwnerOnlyFiles::CreateFolder(const fs::path& folder) {
    if (folder.empty()) return {};
    std::vector<fs::path> missing;
    std::error_code error;
    // Collects missing folders from the deepest up: with only a present, a/b/c gives a/b/c, then
    // a/b. A dangling link counts as present, because its own status is read.
    for (auto at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, error)); at = at.parent_path()) {
        missing.push_back(at);
        // A root is its own parent, so the walk would not end there by itself.
        if (at == at.parent_path()) break;
    }
    // Parents must be made first, hence the reverse order. EEXIST is accepted because another
    // process may have made the folder since the check.
    for (auto at = missing.rbegin(); at != missing.rend(); ++at)
        if (::mkdir(at->c_str(), FolderMode) != 0 && errno != EEXIST) return std::strerror(errno);
    if (!fs::is_directory(folder, error)) return "it is not a folder";
    Restrict(folder, true);
    return {};
}

bool OwnerOnlyFiles::PrepareFile(const fs::path& file) {
    // O_EXCL makes the check and the creation one step, so true means that this very call made the
    // file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, FileMode);
    if (fd >= 0) {
        ::fchmod(fd, FileMode); // the umask may have taken bits away; never adds any
        ::close(fd);
        return true;
    }
    Restrict(file, false);
    return false;
}

int OwnerOnlyFiles::Tighten(const fs::path& folder) {
    int changed = Restrict(folder, true) ? 1 : 0;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const auto type = entry->symlink_status(error).type();
        if (type == fs::file_type::directory && Restrict(entry->path(), true)) ++changed;
        if (type == fs::file_type::regular && Restrict(entry->path(), false)) ++changed;
    }
    return changed;
}

} // namespace Engine
