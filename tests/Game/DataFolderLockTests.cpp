// One game per data folder: the lock is exclusive while it is held and free once it goes,
// a second game's request to raise the window reaches the first once, and the lock file
// is never followed through a link.
#include "Engine/Core/Application.h"
#include "Game/Application/DataFolderLock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Hollowpine::Game::DataFolderLock;
using Outcome = DataFolderLock::Outcome;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = fs::temp_directory_path() / ("hollowpine-lock-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

TEST_F(DataFolderLockTest, TheLockIsExclusiveWhileHeldAndFreeOnceItGoes) {
    auto first = DataFolderLock::Take(folder.string());
    ASSERT_EQ(first.outcome, Outcome::Taken) << first.error;
    EXPECT_EQ(DataFolderLock::Take(folder.string()).outcome, Outcome::InUse);
    EXPECT_EQ(DataFolderLock::Take(folder.string(), true).outcome, Outcome::InUse) << "a reader waits too";
    // Another process sees it held as well.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(DataFolderLock::Take(folder.string()).outcome == Outcome::InUse ? 0 : 1);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fs::status(folder / DataFolderLock::FileName).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    first.lock.reset();
    EXPECT_EQ(DataFolderLock::Take(folder.string()).outcome, Outcome::Taken);
}

TEST_F(DataFolderLockTest, AReaderCreatesNoLockFile) {
    EXPECT_EQ(DataFolderLock::Take(folder.string(), true).outcome, Outcome::Taken);
    EXPECT_FALSE(fs::exists(folder / DataFolderLock::FileName));
}

TEST_F(DataFolderLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    const auto target = folder / "elsewhere";
    std::ofstream(target) << "the player's file";
    fs::create_symlink(target, folder / DataFolderLock::FileName);
    const auto attempt = DataFolderLock::Take(folder.string());
    EXPECT_EQ(attempt.outcome, Outcome::Failed);
    EXPECT_NE(attempt.error.find(DataFolderLock::FileName), std::string::npos) << attempt.error;
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the player's file");
}

TEST_F(DataFolderLockTest, ARequestToRaiseReachesTheHolderOnce) {
    Engine::Application app(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    auto held = DataFolderLock::Take(folder.string());
    ASSERT_EQ(held.outcome, Outcome::Taken);
    int raised = 0;
    held.lock->CheckForRaiseRequests([&raised] { ++raised; });
    app.RunFor(1.0);
    EXPECT_EQ(raised, 0);
    ASSERT_TRUE(DataFolderLock::AskToRaise(folder.string()));
    ASSERT_TRUE(DataFolderLock::AskToRaise(folder.string()));
    app.RunFor(1.0);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(fs::exists(folder / DataFolderLock::RaiseRequestName));
    held.lock.reset();
    // A request left while no game held the folder does not raise the next one's window.
    ASSERT_TRUE(DataFolderLock::AskToRaise(folder.string()));
    auto next = DataFolderLock::Take(folder.string());
    EXPECT_FALSE(next.lock->TakeRaiseRequest());
}

} // namespace
