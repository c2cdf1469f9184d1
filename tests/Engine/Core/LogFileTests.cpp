// The log file is capped: at its size it is renamed to "<name>.1" and a new one begun,
// during a run and at the start of the next, so the log never takes more than two files.
#include "Engine/Core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and keeps the many logged lines off the console.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers keep test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("hollowpine-log-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(folder);
        Engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // Ends logging to the file before its folder is removed.
        Engine::Log::SetLogFile("");
        Engine::Log::SetConsoleEnabled(true);
        // A cleanup that fails is ignored and does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::string path() const { return (folder / "game.log").string(); }
};

TEST_F(LogFileTest, AFullLogIsRenamedAndANewOneBegunDuringTheRun) {
    Engine::Log::SetLogFile(path());
    const std::string line(1000, 'x');
    // Lines of over 1000 bytes, enough for three times the cap, so the log fills more than once
    // and an earlier ".1" has to give way.
    const long lines = 3 * Engine::Log::MaximumFileBytes / 1000;
    for (long i = 0; i < lines; ++i) Engine::Log::Information(line + std::to_string(i));
    Engine::Log::Information("the last line");
    Engine::Log::SetLogFile("");
    EXPECT_LT(static_cast<long>(fs::file_size(path())), Engine::Log::MaximumFileBytes);
    // The 1100 bytes leave room for one whole line past the cap.
    EXPECT_LT(static_cast<long>(fs::file_size(path() + ".1")), Engine::Log::MaximumFileBytes + 1100);
    EXPECT_FALSE(fs::exists(path() + ".2"));
    std::ifstream in(path());
    std::string last, text;
    while (std::getline(in, text)) last = text;
    EXPECT_EQ(last, "[info] the last line");
    EXPECT_EQ(fs::status(path() + ".1").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LogFileTest, AFullLogLeftByTheLastRunIsRenamedAtTheStart) {
    // Exactly at the cap already counts as full.
    std::ofstream(path()) << std::string(Engine::Log::MaximumFileBytes, 'o');
    Engine::Log::SetLogFile(path());
    Engine::Log::Warning("a new run");
    Engine::Log::SetLogFile("");
    EXPECT_EQ(fs::file_size(path() + ".1"), static_cast<std::uintmax_t>(Engine::Log::MaximumFileBytes));
    // Just the new line, 20 bytes: nothing of the old log is carried over.
    EXPECT_EQ(fs::file_size(path()), std::string("[warning] a new run\n").size());
}

TEST_F(LogFileTest, AFifoInPlaceOfTheLogIsNotWaitedOn) {
    // Opening a FIFO for writing normally blocks until a reader comes, which would hang the run
    // here.
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    Engine::Log::SetLogFile(path()); // returns: no reader, nothing written
    Engine::Log::Warning("goes nowhere");
    EXPECT_TRUE(fs::is_fifo(path()));
}

} // namespace
