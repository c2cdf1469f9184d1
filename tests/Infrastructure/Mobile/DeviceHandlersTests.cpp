/*
 * Checks how the app's screen timeout and quitting respond to the device. Notifications reach
 * ScreenTimeoutHandler through ApplicationLifecycle, either called directly or translated from SDL
 * events, and it switches ScreenSleep between staying awake and the system's setting. The handler
 * takes effect with the first frame, so the tests run one before they send anything. The last test
 * injects keys and looks for a quit request.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "Infrastructure/Mobile/QuitApplicationByBackButton.h"
#include "Infrastructure/Mobile/ScreenSleep.h"
#include "Infrastructure/Mobile/ScreenTimeoutHandler.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using namespace Hollowpine::Infrastructure::Mobile;

namespace {

class ScreenTimeoutHandlerTest : public ::testing::Test {
  protected:
    // The timeout is static and outlives the fixture, so it is reset on both sides: no test starts
    // from, or leaves behind, a screen kept awake.
    void SetUp() override { ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting); }
    void TearDown() override { ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting); }

    // The app must exist before the host is created, and the host before the handler is added, so
    // the order of these members matters.
    Application app;
    SceneObject& host = CreateObject("Device");
    ScreenTimeoutHandler& handler = host.AddComponent<ScreenTimeoutHandler>();
};

TEST_F(ScreenTimeoutHandlerTest, ScreenStaysAwakeInTheForegroundAndSleepsNormallyWhenFocusIsLost) {
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::SystemSetting) << "applied from the first frame";
    app.RunFrame();
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    // No frame runs after a notification here: the handler has to change the timeout before the
    // call returns.
    ApplicationLifecycle::NotifyFocus(false);
    EXPECT_TRUE(handler.isAppPaused.Value());
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::SystemSetting);
    ApplicationLifecycle::NotifyFocus(true);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
}

// Focus and pause write one and the same state. After pause(true), focus(true) alone wakes the
// screen, and pause(false) does so although the focus is still lost.
TEST_F(ScreenTimeoutHandlerTest, LastOfFocusAndPauseNotificationsWins) {
    app.RunFrame();
    ApplicationLifecycle::NotifyPause(true);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::SystemSetting);
    ApplicationLifecycle::NotifyFocus(true); // focus comes back before the resume
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    ApplicationLifecycle::NotifyFocus(false);
    ApplicationLifecycle::NotifyPause(false);
    EXPECT_FALSE(handler.isAppPaused.Value());
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
}

TEST_F(ScreenTimeoutHandlerTest, DeactivatedHandlerLeavesTheTimeoutAloneAndReappliesOnActivation) {
    app.RunFrame();
    host.SetActive(false);
    // If the inactive handler heard this, the timeout would go back to the system's setting.
    ApplicationLifecycle::NotifyFocus(false);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    ApplicationLifecycle::NotifyFocus(true);
    // Set by hand to the opposite value, so that the handler's work on activation can be seen.
    ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting);
    host.SetActive(true);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep) << "the current value is applied at once";
    Destroy(&host);
    app.RunFrame();
    ApplicationLifecycle::NotifyFocus(false);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep) << "a destroyed handler hears nothing";
}

// The window system's events as the platform reports them.
struct PlatformEventCase {
    const char* name;
    Uint32 type;
    Uint8 windowEvent;
    // The timeout expected after the event, starting from NeverSleep.
    int sleepTimeout;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class PlatformEventTest : public ScreenTimeoutHandlerTest, public ::testing::WithParamInterface<PlatformEventCase> {};

TEST_P(PlatformEventTest, ReachTheScreenTimeout) {
    app.RunFrame();
    ASSERT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    // SDL_Event is a union whose type is shared by all its members. Zeroing it first leaves no
    // stray values in the fields a case does not set.
    SDL_Event event{};
    event.type = GetParam().type;
    event.window.event = GetParam().windowEvent;
    ApplicationLifecycle::Report(&event);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), GetParam().sleepTimeout);
}

// The last two cases expect no change: a moved window and a key press say nothing about the app
// leaving the foreground.
INSTANTIATE_TEST_SUITE_P(
    Events, PlatformEventTest,
    ::testing::Values(PlatformEventCase{"FocusLost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, ScreenSleep::SystemSetting},
                      PlatformEventCase{"Minimized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, ScreenSleep::SystemSetting},
                      PlatformEventCase{"Background", SDL_APP_WILLENTERBACKGROUND, 0, ScreenSleep::SystemSetting},
                      PlatformEventCase{"Moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, ScreenSleep::NeverSleep},
                      PlatformEventCase{"KeyPress", SDL_KEYDOWN, 0, ScreenSleep::NeverSleep}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTimeoutHandlerTest, FocusRegainedAfterAMinimiseKeepsTheScreenAwakeAgain) {
    app.RunFrame();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // Sent in this order without frames between them; only the state after the final event is
    // checked.
    for (const Uint8 kind : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        event.window.event = kind;
        ApplicationLifecycle::Report(&event);
    }
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
}

TEST(QuitApplicationByBackButtonTest, BackKeyQuitsOtherKeysDoNot) {
    Application app;
    Input::Install();
    CreateObject("Device").AddComponent<QuitApplicationByBackButton>();
    app.RunFrame();
    // Enter goes first, while no quit has been requested, so the Escape after it is the only key
    // that can account for the request.
    Input::InjectKey(Key::Enter);
    app.RunFrame();
    EXPECT_FALSE(app.IsQuitRequested());
    Input::InjectKey(Key::Escape);
    app.RunFrame();
    EXPECT_TRUE(app.IsQuitRequested());
}

} // namespace
