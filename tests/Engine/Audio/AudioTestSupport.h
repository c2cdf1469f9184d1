#pragma once
// Shared pieces of the audio tests: a fresh null backend per test and a log recorder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Log.h"

namespace Engine::AudioTests {

// Every line logged while it lives.
class LogRecorder {
public:
    LogRecorder() : id_(Log::AddListener([this](const LogLine& line) { lines_.push_back(line); })) {}
    ~LogRecorder() { Log::RemoveListener(id_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    [[nodiscard]] std::vector<LogLine> At(LogLevel level) const {
        std::vector<LogLine> found;
        for (const auto& line : lines_)
            if (line.level == level) found.push_back(line);
        return found;
    }

private:
    std::vector<LogLine> lines_;
    Log::ListenerId id_;
};

// Each test starts on its own null backend with the listener running.
class NullBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::SetPaused(false);
        backend = std::make_shared<NullAudioBackend>();
        AudioDevice::Use(backend);
    }
    void TearDown() override {
        AudioListener::SetPaused(false);
        AudioDevice::Close();
    }

    std::shared_ptr<NullAudioBackend> backend;
};

// Writes a 0.2 s tone as OGG with sox into the temp folder; empty when sox cannot.
inline std::string MakeOggTone(const std::string& fileName) {
    const auto path = (std::filesystem::temp_directory_path() / fileName).string();
    const std::string command = "sox -n -r 22050 -c 1 '" + path + "' synth 0.2 sine 440 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return path;
}

inline std::string ContentAudio(const std::string& file) { return std::string(HP_CONTENT_DIR) + "/Audio/" + file; }

} // namespace Engine::AudioTests
