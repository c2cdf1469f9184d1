#pragma once
// A fresh in-memory preference store with a fixed encryption key for each test, a
// game state that reads it afresh, and the error lines logged meanwhile.
#include "Engine/Core/Log.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Multiplication/App/Player/GameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Tests {

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<Engine::MemoryPreferenceStore>();
        Engine::Preferences::SetCurrent(store);
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 7));
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::Log::SetConsoleEnabled(false);
        listener = Engine::Log::AddListener([this](const Engine::LogLine& line) {
            if (line.level == Engine::LogLevel::Error) errors.push_back(line.message);
        });
    }

    void TearDown() override {
        Engine::Log::RemoveListener(listener);
        Engine::Log::SetConsoleEnabled(true);
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
    }

    std::shared_ptr<Engine::MemoryPreferenceStore> store;
    std::vector<std::string> errors;
    Engine::Log::ListenerId listener = 0;
};

} // namespace Hollowpine::Tests
