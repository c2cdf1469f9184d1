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

// Writes a mono 16-bit WAV of exactly `samples` samples at 22050 Hz with sox; empty when sox cannot.
inline std::string MakeWavTone(const std::string& fileName, int samples) {
    const auto path = (std::filesystem::temp_directory_path() / fileName).string();
    const std::string command =
        "sox -D -r 22050 -c 1 -n -b 16 '" + path + "' synth " + std::to_string(samples) + "s sine 440 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return path;
}

// A sound the build renders from the note data (Content/Audio/<name>.json).
inline std::string RenderedSound(const std::string& file) {
    return std::string(HP_GENERATED_CONTENT_DIR) + "/Audio/" + file;
}
// A theme or jingle the build renders (Content/Music/<name>.json).
inline std::string RenderedMusic(const std::string& file) {
    return std::string(HP_GENERATED_CONTENT_DIR) + "/Music/" + file;
}

} // namespace Engine::AudioTests
