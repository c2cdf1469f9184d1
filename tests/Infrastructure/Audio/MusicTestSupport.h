#pragma once
// A run with the null audio backend and a folder of rendered music of known lengths, for
// the tests of the music player and its scene helpers.
#include "Engine/Audio/Decibels.h"
#include "Engine/Core/Application.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "tests/Engine/Audio/AudioTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Hollowpine::Infrastructure::Audio::Tests {

// A silent mono 16-bit WAV. The null backend tells a WAV by its content, whatever its name.
inline void WriteSilentWav(const std::filesystem::path& path, double seconds) {
    constexpr std::uint32_t rate = 8000;
    const auto dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2u;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Engine::AudioListener::SetPaused(false);
        backend = std::make_shared<Engine::NullAudioBackend>();
        Engine::AudioDevice::Use(backend);
        app = std::make_unique<Engine::Application>();
        audioTick = Engine::AudioDevice::AddToPlayerLoop();
        folder = std::filesystem::temp_directory_path() /
                 ("hollowpine-music-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder / "Music");
        WriteSilentWav(folder / "Music" / "theme_a.ogg", 1.0);
        WriteSilentWav(folder / "Music" / "theme_b.ogg", 1.0);
        WriteSilentWav(folder / "Music" / "jingle.ogg", 0.5);
        RenderedAudio::SetFolder(folder.string());
    }
    void TearDown() override {
        audioTick.Dispose();
        app.reset();
        RenderedAudio::SetFolder({});
        Engine::AudioDevice::Close();
        std::filesystem::remove_all(folder);
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
    }

    // The last play of the named clip, or null.
    const Engine::NullAudioBackend::PlayRecord* Started(const std::string& clip) const {
        const auto& played = backend->Played();
        for (auto it = played.rbegin(); it != played.rend(); ++it)
            if (it->clip && it->clip->Name() == clip) return &*it;
        return nullptr;
    }
    [[nodiscard]] bool Playing(const std::string& clip) const {
        const auto* record = Started(clip);
        return record && backend->IsPlaying(record->voice);
    }
    // The present gain of the named clip's voice; -1 when it does not play.
    [[nodiscard]] float Gain(const std::string& clip) const {
        const auto* record = Started(clip);
        return record ? backend->Gain(record->voice).value_or(-1.0f) : -1.0f;
    }

    // The game's mixer sets its music group at -6 dB.
    const float musicGroupGain = Engine::Decibels::ToLinear(-6.0f);
    std::shared_ptr<Engine::NullAudioBackend> backend;
    std::unique_ptr<Engine::Application> app;
    Engine::Disposable audioTick;
    std::filesystem::path folder;
};

} // namespace Hollowpine::Infrastructure::Audio::Tests
