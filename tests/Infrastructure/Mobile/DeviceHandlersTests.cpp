/*
 * Checks two device components against simulated platform events. The screen timeout handler keeps
 * the screen awake while the app is in the foreground and restores the system setting when focus
 * is lost or the app is paused; the quit component turns the back key into a quit request. Both
 * start working with the first frame, so tests run one before sending notifications or keys.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "Infrastructure/Mobile/QuitApplicationByBackButton.h"
#include "Infrastructure/Mobile/ScreenSleep.h"
#include "Infrastructure/Mobile/ScreenTimeoutHandler.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Hollowpine::Infrastructure::Mobile;

namespace {

class ScreenTimeoutHandlerTest : public ::testing::Test {
  protected:
    // The timeout is static state shared by the whole process, so it is reset before and after
    // each test.
    void SetUp() override { ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting); }
    void TearDown() override { ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting); }

    // Members are built in declaration order: the application first, then the object in its scene,
    // then the handler on that object.
    Application app;
    SceneObject& host = CreateObject("Device");
    ScreenTimeoutHandler& handler = host.AddComponent<ScreenTimeoutHandler>();
};

TEST_F(ScreenTimeoutHandlerTest, ScreenStaysAwakeInTheForegroundAndSleepsNormallyWhenFocusIsLost) {
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::SystemSetting) << "applied from the first frame";
    app.RunFrame();
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    ApplicationLifecycle::NotifyFocus(false);
    EXPECT_TRUE(handler.isAppPaused.Value());
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::SystemSetting);
    ApplicationLifecycle::NotifyFocus(true);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
}

TEST_F(ScreenTimeoutHandlerTest, LastOfFocusAndPauseNotificationsWins) {
    app.RunFrame();
    ApplicationLifecycle::NotifyPause(true);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::SystemSetting);
    // No resume has arrived, but the newer focus event alone lifts the paused state. The second
    // half shows the mirror case, where a resume overrides an earlier loss of focus.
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
    ApplicationLifecycle::NotifyFocus(false);
    // An inactive handler must not react: had it heard the loss of focus, the value would be
    // SystemSetting.
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    ApplicationLifecycle::NotifyFocus(true);
    // Overwritten by hand so that the value after reactivation can only come from the handler
    // applying it again.
    ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting);
    host.SetActive(true);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep) << "the current value is applied at once";
    Destroy(&host);
    // Lets the destruction complete before the next notification.
    app.RunFrame();
    ApplicationLifecycle::NotifyFocus(false);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep) << "a destroyed handler hears nothing";
}

TEST(QuitApplicationByBackButtonTest, BackKeyQuitsOtherKeysDoNot) {
    Application app;
    // Installed before the component exists, since the test feeds it through injected keys.
    Input::Install();
    CreateObject("Device").AddComponent<QuitApplicationByBackButton>();
    app.RunFrame();
    // Enter goes first, so the quit request seen at the end can only be due to Escape, the key
    // that stands for back.
    Input::InjectKey(Key::Enter);
    app.RunFrame();
    EXPECT_FALSE(app.IsQuitRequested());
    Input::InjectKey(Key::Escape);
    app.RunFrame();
    EXPECT_TRUE(app.IsQuitRequested());
}

} // namespace
