#include "Game/Application/DataFolderLock.h"

#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Reactive/Disposable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace Hollowpine::Game {
namespace {

constexpr double RaiseCheckInterval = 0.5;

std::string PathIn(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

struct DataFolderLock::Polling {
    Engine::Disposable system;
    double sinceCheck = 0;
    ~Polling() { system.Dispose(); }
};

DataFolderLock::DataFolderLock(std::string folder, int descriptor)
    : folder_(std::move(folder)), descriptor_(descriptor) {}

DataFolderLock::~DataFolderLock() {
    polling_.reset();
    // Closing the descriptor releases the lock; the file stays for the next run (removing
    // it would let a game that opened it a moment ago hold a lock on a file nobody sees).
    if (descriptor_ >= 0) ::close(descriptor_);
}

DataFolderLock::Attempt DataFolderLock::Take(const std::string& folder, bool readOnly) {
    const auto path = PathIn(folder, FileName);
    // Never through a link: the file is the player's, in the player's folder. A run that
    // only reads creates nothing: every game makes the file as it starts, so without one
    // no game plays on the folder.
    const int descriptor = readOnly ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)
                                    : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0 && readOnly && errno == ENOENT)
        return {Outcome::Taken, std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, -1)), {}};
    if (descriptor < 0) return {Outcome::Failed, nullptr, "the lock file " + path + " cannot be opened: " + std::strerror(errno)};
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) return {Outcome::InUse, nullptr, {}};
        return {Outcome::Failed, nullptr, "the lock file " + path + " cannot be locked: " + std::strerror(error)};
    }
    // A request left while no game ran is stale: this run's window is new anyway.
    ::unlink(PathIn(folder, RaiseRequestName).c_str());
    return {Outcome::Taken, std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, descriptor)), {}};
}

bool DataFolderLock::AskToRaise(const std::string& folder) {
    const int descriptor =
        ::open(PathIn(folder, RaiseRequestName).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

bool DataFolderLock::TakeRaiseRequest() {
    // The removal is the check: one call, and two requests at once raise once.
    return ::unlink(PathIn(folder_, RaiseRequestName).c_str()) == 0;
}

void DataFolderLock::CheckForRaiseRequests(std::function<void()> raise) {
    polling_ = std::make_unique<Polling>();
    polling_->system = Engine::PlayerLoop::AddSystem(
        Engine::PlayerLoopTiming::PostLateUpdate, [this, polling = polling_.get(), raise = std::move(raise)] {
            polling->sinceCheck += Engine::Time::UnscaledDeltaTime();
            if (polling->sinceCheck < RaiseCheckInterval) return;
            polling->sinceCheck = 0;
            if (TakeRaiseRequest()) raise();
        });
}

std::string FolderInUseMessage(const std::string& folder) {
    return "the game is already running on the data folder " + folder;
}

} // namespace Hollowpine::Game
