#pragma once
// The frame of a test that loads the game's scenes: a quiet log, an in-memory store with a
// fixed key, a fresh game state, and helpers to load a scene and wait for one.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Multiplication/App/Player/GameState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Tests {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 3));
        Multiplication::App::Player::GameState::ForgetAll();
    }
    void TearDown() override {
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
        Engine::Log::SetConsoleEnabled(true);
    }

    void Load(const std::string& name) {
        auto operation = Engine::SceneManager::LoadSceneAsync(name);
        ASSERT_TRUE(app.RunUntil([&] { return operation->IsDone(); }, 5.0)) << name;
    }
    bool ReachesScene(const std::string& name) {
        return app.RunUntil([&] { return Engine::SceneManager::ActiveScene().Name() == name; }, 10.0);
    }
    static Engine::SceneObject* Find(const std::string& path) { return Engine::SceneManager::ActiveScene().Find(path); }

    Engine::Application app;
};

} // namespace Hollowpine::Tests
