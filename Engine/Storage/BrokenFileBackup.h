#pragma once
// Moving a broken database out of the way without losing it: it keeps its bytes under a
// new "<name>.broken-YYYYmmdd-HHMMSS[-n]" name, together with its -wal, -shm and
// -journal companions, and no existing file is ever replaced.
#include <ctime>
#include <string>

namespace Engine {

class BrokenFileBackup {
public:
    struct MoveResult {
        bool moved = false;
        std::string backupPath;
        // Why it (or one of its companions) could not be moved; empty when all went.
        std::string error;
    };

    // Moves path and its companion files aside under one free backup name.
    [[nodiscard]] static MoveResult MoveAside(const std::string& path);

    // The first "<path>.broken-YYYYmmdd-HHMMSS[-n]" (local time) that is taken by no
    // file, nor by its -wal, -shm or -journal companion.
    [[nodiscard]] static std::string ChooseBackupPath(const std::string& path, std::time_t now);

    // Whether anything (a link included) is at path.
    [[nodiscard]] static bool Exists(const std::string& path);
};

} // namespace Engine
