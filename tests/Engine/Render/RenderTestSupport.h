#pragma once
// Shared pieces of the render tests: a scratch folder and a log recorder.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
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

// A stand-in for the rasterizer program: a shell script written for the test.
inline std::string WriteProgram(const std::string& name, const std::string& script) {
    const auto path = TestDataDir() / (name + '-' + std::to_string(getpid()) + ".sh");
    {
        std::ofstream file(path, std::ios::trunc);
        file << "#!/bin/sh\n" << script << '\n';
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

// Reads its requests and never answers.
inline std::string HangingProgram() { return WriteProgram("hanging-rasterizer", "exec cat > /dev/null"); }

// HP_RASTERIZER names another program while it lives; the previous one comes back after.
class ProgramChoice {
public:
    explicit ProgramChoice(const std::string& program) {
        if (const char* before = std::getenv("HP_RASTERIZER")) saved_ = before;
        setenv("HP_RASTERIZER", program.c_str(), 1);
    }
    ~ProgramChoice() {
        if (saved_) setenv("HP_RASTERIZER", saved_->c_str(), 1);
        else unsetenv("HP_RASTERIZER");
    }
    ProgramChoice(const ProgramChoice&) = delete;
    ProgramChoice& operator=(const ProgramChoice&) = delete;

private:
    std::optional<std::string> saved_;
};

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
