/*
 * The fixture swaps in input, preferences, game state and analytics through static setters, and
 * its destructor takes the last three back. A test starts a dialog, injects a tap or key and runs
 * a frame in which the dialog reacts. Derived constructors can already build dialogs and run
 * frames, because this base constructor has finished by then.
 */
#pragma once
// A headless frame loop with input and the event system at 1920 x 1080, a fresh store
// and game state, and real taps on controls: the frame of the dialog tests.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Multiplication/App/Player/GameState.h"

#include <gtest/gtest.h>
#include <memory>

namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing {

class DialogFixture : public ::testing::Test {
  protected:
    DialogFixture() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Input::Install();
        Engine::Input::SetScreenSize({1920, 1080});
        events = std::make_unique<Engine::EventSystem>();
        store = std::make_shared<Engine::MemoryPreferenceStore>();
        Engine::Preferences::SetCurrent(store);
        // The store is swapped first, so what the game state reads after being forgotten comes
        // from this test's store.
        Player::GameState::ForgetAll();
        Engine::Analytics::SetService(analytics);
    }
    ~DialogFixture() override {
        Engine::Analytics::SetService(nullptr);
        Player::GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
    }

    // Injects without running a frame; TapOn adds that frame. The control's scene object must
    // carry a RectTransform.
    static void InjectTapOn(const Engine::Component& control) {
        Engine::Input::InjectTapAtCanvas(
            control.GetSceneObject().GetComponent<Engine::RectTransform>()->CanvasCenter());
    }
    void TapOn(const Engine::Component& control) {
        InjectTapOn(control);
        app.RunFrame();
    }
    void TapAt(Engine::Vector2 canvasPoint) {
        Engine::Input::InjectTapAtCanvas(canvasPoint);
        app.RunFrame();
    }
    void PressBack() {
        Engine::Input::InjectKey(Engine::Key::Escape);
        app.RunFrame();
    }

    // Declared first and therefore destroyed last, after the event system.
    Engine::Application app;
    std::unique_ptr<Engine::EventSystem> events;
    std::shared_ptr<Engine::MemoryPreferenceStore> store;
    // Initialised before the constructor body, which hands it to the analytics service.
    std::shared_ptr<Engine::RecordingAnalyticsService> analytics = std::make_shared<Engine::RecordingAnalyticsService>();
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing
