#pragma once
// What the localization tests share: a fresh folder of PO files written by the test,
// the log lines of a test, and a localization that starts from nothing each time.
#include "Engine/Core/Log.h"
#include "Engine/Localization/LocalizationSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace Hollowpine::Tests {

// An empty folder of its own for the running test (tests run side by side).
inline std::filesystem::path FreshTestFolder(const std::string& purpose) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = purpose + "-" + std::to_string(::getpid());
    if (test) name += std::string("-") + test->test_suite_name() + "-" + test->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const auto folder = std::filesystem::path(HP_TEST_DATA_DIR) / "localization" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A PO header for a language; the entries follow it.
inline std::string PoHeader(const std::string& language, const std::string& pluralForms) {
    return "msgid \"\"\nmsgstr \"\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Language: " +
           language + "\\n\"\n\"Plural-Forms: " + pluralForms + "\\n\"\n\n";
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Every log line of its lifetime.
class LogRecorder {
  public:
    LogRecorder() {
        id_ = Engine::Log::AddListener([this](const Engine::LogLine& line) { lines.push_back(line); });
    }
    ~LogRecorder() { Engine::Log::RemoveListener(id_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The warnings that hold every one of the given pieces of text.
    [[nodiscard]] std::vector<std::string> Warnings(const std::vector<std::string>& pieces = {}) const {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            if (line.level != Engine::LogLevel::Warning) continue;
            bool all = true;
            for (const auto& piece : pieces)
                all = all && line.message.find(piece) != std::string::npos;
            if (all) found.push_back(line.message);
        }
        return found;
    }

    std::vector<Engine::LogLine> lines;

  private:
    Engine::Log::ListenerId id_ = 0;
};

// Each test starts with a localization that knows nothing yet, and leaves none behind.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::LocalizationSettings::Reset();
        Engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Engine::Log::SetConsoleEnabled(true);
        Engine::LocalizationSettings::Reset();
    }
};

} // namespace Hollowpine::Tests
