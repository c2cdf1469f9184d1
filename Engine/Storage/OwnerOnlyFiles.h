#pragma once
// The player's data folder is private: the folder and every folder in it owner-only
// (0700), every file 0600, whatever the umask of the process. Files made before this
// rule (or by hand) are tightened on start.
#include <filesystem>
#include <string>

namespace Engine {

class OwnerOnlyFiles {
public:
    // Creates folder and its missing parents as 0700, and makes folder itself 0700.
    // Returns why it failed, or the empty string.
    static std::string CreateFolder(const std::filesystem::path& folder);
    // Creates file empty with mode 0600 when it does not exist; an existing plain file is
    // made 0600 (a symbolic link is left alone). Returns true when it was created.
    static bool PrepareFile(const std::filesystem::path& file);
    // Makes every folder under folder (and folder itself) 0700 and every plain file 0600;
    // symbolic links are not followed. Returns how many modes it changed.
    static int Tighten(const std::filesystem::path& folder);
};

} // namespace Engine
