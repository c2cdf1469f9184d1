/*
 * Gives storage tests a private folder that cleans up after itself, whole-file byte access and a
 * recorder for log lines. Folder and recorder tie their effect to their lifetime, so the order of
 * declaration matters: stores go after the folder, and a recorder goes just before the calls whose
 * log lines count.
 */
#pragma once
// Shared pieces of the storage tests: a scratch folder per test and a log recorder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace Engine::Testing {

// A fresh folder under the test data folder, removed again at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* root = std::getenv("HP_TEST_DATA");
        auto base = std::filesystem::path(root && *root ? root : "/tmp");
        std::filesystem::create_directories(base);
        // mkdtemp needs the six trailing X characters and overwrites them in place with a unique
        // name, hence the modifiable string.
        auto pattern = (base / "storage-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload does not report failures by throwing, which in a destructor
        // would end the process.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] std::string File(const std::string& name) const { return (path_ / name).string(); }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every log line written while it lives.
class LogRecorder {
public:
    LogRecorder() {
        // The listener captures this, so the recorder must not be copied and must unregister
        // before it dies.
        id_ = Log::AddListener([this](const LogLine& line) { lines_.push_back(line); });
    }
    ~LogRecorder() { Log::RemoveListener(id_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    [[nodiscard]] std::vector<LogLine> At(LogLevel level) const {
        std::vector<LogLine> found;
        for (const auto& line : lines_)
            if (line.level == level) found.push_back(line);
        return found;
    }
    void Clear() { lines_.clear(); }

private:
    Log::ListenerId id_ = 0;
    std::vector<LogLine> lines_;
};

} // namespace Engine::Testing
