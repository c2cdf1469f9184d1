#pragma once
// What the level-stage tests share: a fixed-step frame loop, a fresh in-memory
// preference store with a fixed encryption key, a game state reading a small level
// configuration, recorded analytics, and timelines whose plays are counted.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Multiplication/App/Player/GameState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Tests {

// Level 2.5 has three actions: eight choice tasks 2×3 ... 2×10 in this order, six keypad
// tasks 3×3 ... 3×8, and eight choice tasks 9×2 ... 9×9.
inline constexpr const char* StageTestLevels = R"({"levels": [
  {"id": "1.1", "actions": [{"problems": ["1x1"]}]},
  {"id": "2.1", "actions": [{"problems": ["1x2"]}]},
  {"id": "2.2", "actions": [{"problems": ["1x3"]}]},
  {"id": "2.3", "actions": [{"problems": ["1x4"]}]},
  {"id": "2.4", "actions": [{"problems": ["1x5"]}]},
  {"id": "2.5", "actions": [
    {"inputType": "Choice", "problems": [],
     "requiredProblems": ["2x3!", "2x4!", "2x5!", "2x6!", "2x7!", "2x8!", "2x9!", "2x10!"]},
    {"inputType": "Input", "problems": [],
     "requiredProblems": ["3x3!", "3x4!", "3x5!", "3x6!", "3x7!", "3x8!"]},
    {"inputType": "Choice", "problems": [],
     "requiredProblems": ["9x2!", "9x3!", "9x4!", "9x5!", "9x6!", "9x7!", "9x8!", "9x9!"]}
  ]}
]})";

class StageTestWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_shared<Engine::MemoryPreferenceStore>();
        Engine::Preferences::SetCurrent(store);
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 5));
        Multiplication::App::Player::GameState::ForgetAll();
        Multiplication::App::Player::GameState::UseTextResourceReader(
            [](const std::string&) { return std::string(StageTestLevels); });
        analytics = std::make_shared<Engine::RecordingAnalyticsService>();
        Engine::Analytics::SetService(analytics);
        Engine::Log::SetConsoleEnabled(false);
    }

    void TearDown() override {
        Engine::Log::SetConsoleEnabled(true);
        Engine::Analytics::SetService(nullptr);
        Multiplication::App::Player::GameState::UseTextResourceReader(nullptr);
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
    }

    // A timeline player of a timeline lasting `seconds`, counting its plays.
    Engine::TimelinePlayer& MakeTimeline(const std::string& name, double seconds, int* plays = nullptr) {
        auto asset = std::make_shared<Engine::TimelineAsset>(name);
        asset->SetFixedDuration(seconds);
        auto& player = Engine::CreateObject(name).AddComponent<Engine::TimelinePlayer>(asset);
        if (plays)
            player.AddPlayedListener([plays](Engine::TimelinePlayer&) { ++*plays; }).AddTo(player.GetSceneObject());
        return player;
    }

    bool Finish(const auto& task, double timeoutSeconds = 60.0) {
        return app.RunUntil([&] { return task.IsCompleted(); }, timeoutSeconds);
    }

    Engine::Application app;
    std::shared_ptr<Engine::MemoryPreferenceStore> store;
    std::shared_ptr<Engine::RecordingAnalyticsService> analytics;
};

} // namespace Hollowpine::Tests
