#pragma once
// One game per data folder. Two copies on one folder (a child double-clicks the icon
// twice) would each keep their own idea of the progress and coins, and the one that
// writes last wins: a whole level is lost. So the game holds an exclusive lock (flock)
// on a file in the folder for the whole run, and so do --import-data and --export-data,
// which are refused while a game plays on the folder.
//
// A second game started on a folder in use asks the first to come to the front: it
// leaves a request file beside the lock, which the first looks for twice a second and
// removes. The request carries nothing; a stray one only raises the window.
#include <functional>
#include <memory>
#include <string>

namespace Hollowpine::Game {

class DataFolderLock {
public:
    static constexpr const char* FileName = "hollowpine-tables.lock";
    static constexpr const char* RaiseRequestName = "hollowpine-tables.raise";

    enum class Outcome { Taken, InUse, Failed };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<DataFolderLock> lock; // when Taken
        std::string error;                    // when Failed: why the lock file cannot be used
    };

    // Takes the lock of folder without waiting. readOnly: for a run that only reads (the
    // export), which creates no lock file; a folder without one is free.
    [[nodiscard]] static Attempt Take(const std::string& folder, bool readOnly = false);

    // Leaves a request for the game that holds folder to raise its window; false when
    // the request cannot be written.
    static bool AskToRaise(const std::string& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Whether a request to raise the window came since the last call; it is removed.
    [[nodiscard]] bool TakeRaiseRequest();

    // Polls TakeRaiseRequest every frame loop, at most twice a second, and calls raise
    // for each request, until the lock goes.
    void CheckForRaiseRequests(std::function<void()> raise);

private:
    DataFolderLock(std::string folder, int descriptor);
    struct Polling;
    std::string folder_;
    int descriptor_ = -1;
    std::unique_ptr<Polling> polling_;
};

// The message for a run refused because folder is in use.
[[nodiscard]] std::string FolderInUseMessage(const std::string& folder);

} // namespace Hollowpine::Game
