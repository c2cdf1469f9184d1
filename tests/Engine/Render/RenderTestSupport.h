/*
 * Gives tests a folder to write into and a list of the log lines sent while a recorder is alive.
 */
#pragma once
// Shared pieces of the render tests: a scratch folder and a log recorder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"

namespace Engine::Testing {

inline std::filesystem::path TestDataDir() {
    // Unset and empty are treated alike: both fall back to GoogleTest's temporary folder.
    const char* fromBuild = std::getenv("HP_TEST_DATA");
    std::filesystem::path dir = fromBuild && *fromBuild ? std::filesystem::path(fromBuild) : std::filesystem::path(testing::TempDir());
    dir /= "render";
    std::filesystem::create_directories(dir);
    return dir;
}

class LogRecorder {
public:
    LogRecorder() : id_(Log::AddListener([this](const LogLine& line) { lines_.push_back(line); })) {}
    ~LogRecorder() { Log::RemoveListener(id_); }
    // The listener holds this object's address, so a copy would not be listening itself.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    [[nodiscard]] int WarningsContaining(const std::string& text) const {
        int count = 0;
        for (const LogLine& line : lines_) {
            if (line.level == LogLevel::Warning && line.message.find(text) != std::string::npos) ++count;
        }
        return count;
    }

private:
    std::vector<LogLine> lines_;
    // Declared after lines_, so the list exists before the listener can add to it.
    Log::ListenerId id_;
};

} // namespace Engine::Testing
