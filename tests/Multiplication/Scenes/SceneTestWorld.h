#pragma once
// What the scene tests share: a fixed-step frame loop at 60 frames per second, an
// in-memory preference store, recorded analytics and a few registered scenes.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Engine/Storage/MemoryPreferenceStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Hollowpine::Tests {

class SceneTestWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_shared<Engine::MemoryPreferenceStore>();
        Engine::Preferences::SetCurrent(store);
        analytics = std::make_shared<Engine::RecordingAnalyticsService>();
        Engine::Analytics::SetService(analytics);
        Engine::Log::SetConsoleEnabled(false);
        for (const char* name : {"LoadingProgressScene", "Title", "Map", "Parents", "Level1"})
            Engine::SceneManager::Register(name, [](Engine::Scene& scene) { scene.CreateObject("Content"); });
    }

    void TearDown() override {
        Engine::Log::SetConsoleEnabled(true);
        Engine::Analytics::SetService(nullptr);
        Engine::Preferences::SetCurrent(nullptr);
    }

    // Loads a scene directly (without a loader) and runs until it is active.
    void LoadDirectly(const std::string& name) {
        auto operation = Engine::SceneManager::LoadSceneAsync(name);
        ASSERT_TRUE(app.RunUntil([&] { return operation->IsDone(); }, 5.0)) << name;
    }

    [[nodiscard]] static std::string ActiveSceneName() { return Engine::SceneManager::ActiveScene().Name(); }

    Engine::Application app; // 1/60 s per frame
    std::shared_ptr<Engine::MemoryPreferenceStore> store;
    std::shared_ptr<Engine::RecordingAnalyticsService> analytics;
};

} // namespace Hollowpine::Tests
