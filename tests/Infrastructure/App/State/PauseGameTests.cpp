/*
 * Drives a PauseGame through focus loss, minimising and keys, and checks which state a shared
 * variable holds afterwards. The fixture puts the PauseGame and the button's SetStateOnButtonClick
 * on one object and wires both to the same ApplicationStateVariable. A pause writes the paused
 * state there and hands the interrupted state to the setter, so the button leads back to it.
 * Lifecycle notices and button presses are expected to act at once, while a key needs the frame
 * that Press runs.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/App/State/PauseGame.h"
#include "Infrastructure/App/State/SetApplicationState.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Hollowpine::Infrastructure::App::State;
using Hollowpine::Infrastructure::Mobile::ApplicationLifecycle;

namespace {

class PauseGameTest : public ::testing::Test {
public:
    PauseGameTest() {
        Input::Install();
        variable = Assets::Create<ApplicationStateVariable>("CurrentAppState");
        running = Assets::Create<ApplicationState>("Running");
        action = Assets::Create<ApplicationState>("Action");
        paused = Assets::Create<ApplicationState>("Paused");
        variable->InitialValue = running;
        auto& object = CreateObject("Pause");
        button = &object.CreateChild("Continue").AddComponent<Button>();
        resume = &object.AddComponent<SetStateOnButtonClick>();
        resume->button = button;
        resume->applicationState = variable;
        // Starts as running, so a pause from the action state has to rewrite it, or the button
        // would lead back to the wrong state.
        resume->stateToSet = running;
        pause = &object.AddComponent<PauseGame>();
        pause->applicationState = variable;
        pause->pauseState = paused;
        // The list holds the setter and not the Button: it is the setter's stateToSet that a pause
        // changes.
        pause->resumeButtons = {resume};
        // The components go through their first frame here, before a test sends them anything.
        app.RunFrame();
    }
    // A key as the keyboard sends it, handled in the next frame.
    void Press(Key key) {
        Input::InjectKey(key);
        app.RunFrame();
    }
    // Declared first, so the application exists when the constructor body creates assets and
    // objects, and is destroyed after the pointers below.
    Application app;
    std::shared_ptr<ApplicationStateVariable> variable;
    ApplicationStatePtr running, action, paused;
    Button* button = nullptr;
    SetStateOnButtonClick* resume = nullptr;
    PauseGame* pause = nullptr;
};

// The name becomes the suffix of the test's name. The fixture is passed in because the key trigger
// has to run a frame through it.
struct Trigger {
    const char* name;
    std::function<void(PauseGameTest&)> pull;
};

class PauseTriggerTest : public PauseGameTest, public ::testing::WithParamInterface<Trigger> {};

// Whatever pauses, the game comes back to the state it interrupted (here an action, not
// the scene's first state), through the button as through the pause key; the window
// coming back alone does not go on.
TEST_P(PauseTriggerTest, PausesAndGoesBackToTheInterruptedStateOnlyWhenAsked) {
    variable->SetState(action);
    GetParam().pull(*this);
    EXPECT_EQ(variable->Value(), paused);
    EXPECT_EQ(pause->InterruptedState(), action);
    ApplicationLifecycle::NotifyFocus(true);
    ApplicationLifecycle::NotifyPause(false);
    // Gives a delayed return the time to show before the state is checked again.
    app.RunFrames(3);
    EXPECT_EQ(variable->Value(), paused) << "went on without the child";
    button->Press();
    EXPECT_EQ(variable->Value(), action);
    // The second round leaves through the pause key. With the PauseKey trigger the same key thus
    // pauses first and resumes next.
    GetParam().pull(*this);
    Press(Key::Pause);
    EXPECT_EQ(variable->Value(), action);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, PauseTriggerTest,
    ::testing::Values(Trigger{"FocusLost", [](PauseGameTest&) { ApplicationLifecycle::NotifyFocus(false); }},
                      Trigger{"Minimised", [](PauseGameTest&) { ApplicationLifecycle::NotifyPause(true); }},
                      Trigger{"PauseKey", [](PauseGameTest& test) { test.Press(Key::Pause); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The second notice arrives while the variable already holds paused. If it were recorded as the
// interrupted state, the button would lead from the pause into the pause.
TEST_F(PauseGameTest, ASecondPauseKeepsTheStateTheFirstInterrupted) {
    variable->SetState(action);
    ApplicationLifecycle::NotifyFocus(false);
    ApplicationLifecycle::NotifyPause(true);
    EXPECT_EQ(pause->InterruptedState(), action);
    EXPECT_EQ(resume->stateToSet, action);
    button->Press();
    EXPECT_EQ(variable->Value(), action) << "went back to the pause itself";
}

TEST_F(PauseGameTest, TheBackKeyGoesOnFirstAndOtherwiseChangesNothing) {
    Press(Key::Escape);
    EXPECT_EQ(variable->Value(), running);
    Press(Key::Pause);
    Press(Key::Escape);
    EXPECT_EQ(variable->Value(), running);
}

TEST_F(PauseGameTest, OtherKeysLeaveThePauseAloneAndAGoneResumeButtonIsSkipped) {
    Press(Key::Pause);
    Press(Key::Enter); // the Continue button's own key, not the pause's
    Press(Key::Space);
    Press(Key::Other);
    EXPECT_EQ(variable->Value(), paused);
    Press(Key::Pause);
    // The destroyed setter is still listed in resumeButtons, so the next pause meets an entry
    // whose component is gone.
    DestroyImmediate(resume);
    // Differs from running, which the first pause recorded, so a stale InterruptedState would
    // show.
    variable->SetState(action);
    Press(Key::Pause);
    EXPECT_EQ(pause->InterruptedState(), action);
    Press(Key::Pause);
    EXPECT_EQ(variable->Value(), action);
}

TEST_F(PauseGameTest, AnInactivePauseListensToNothing) {
    pause->SetEnabled(false);
    ApplicationLifecycle::NotifyFocus(false);
    Press(Key::Pause);
    EXPECT_EQ(variable->Value(), running);
    pause->SetEnabled(true);
    // No focus gain comes between the two losses; the repeated notice must still pause once the
    // component is enabled.
    ApplicationLifecycle::NotifyFocus(false);
    EXPECT_EQ(variable->Value(), paused);
}

} // namespace
