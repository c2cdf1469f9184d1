/*
 * Builds the demo under a root object and runs it through the frame loop, checking the panel's
 * fade and the ball's way there and back. The fixture builds the demo and looks up the parts, and
 * the tests read alpha and position through those pointers. Run times add up within a test, so its
 * steps depend on their order.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/Timeline/Demo/TimelineDemo.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class TimelineDemoTest : public ::testing::Test {
  protected:
    TimelineDemoTest() : parent(CreateObject("Timeline Demo")) {
        Hollowpine::Infrastructure::Timeline::BuildTimelineDemo(parent);
        player = parent.GetComponent<TimelinePlayer>();
        panel = parent.Find("Demo Panel");
        ball = parent.Find("Demo Panel/Ball");
    }
    [[nodiscard]] float Alpha() const { return panel->GetComponent<Engine::CanvasGroup>()->alpha; }
    [[nodiscard]] float BallX() const { return ball->GetTransform().LocalPosition().x; }

    // Declared before parent, because members are initialised in this order and CreateObject
    // should run with an Application in place.
    Application app;
    SceneObject& parent;
    TimelinePlayer* player = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* ball = nullptr;
};

TEST_F(TimelineDemoTest, BuildsAPlayingLoopUnderACanvas) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(parent.GetComponent<Canvas>(), nullptr) << "a root parent becomes a canvas";
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->endMode, TimelineEndMode::Loop);
}

TEST_F(TimelineDemoTest, FadesInMovesTheBallFadesOutAndStartsAgain) {
    // The far side is measured from here, 240 units along x, so the test does not depend on where
    // the ball is placed.
    const float start = BallX();
    EXPECT_FLOAT_EQ(Alpha(), 0);
    app.RunFor(1.0);
    // Tweens leave the value of the last frame inside their clip (no end hold).
    EXPECT_NEAR(Alpha(), 1, 0.02) << "faded in";
    app.RunFor(0.6); // 1.6 s: the ball is at the far side
    EXPECT_NEAR(BallX(), start + 240, 1);
    app.RunFor(1.8); // 3.4 s: faded out, the ball back
    EXPECT_NEAR(Alpha(), 0, 0.02);
    EXPECT_NEAR(BallX(), start, 1);
    // 3.9 s in all. The panel was faded out at 3.4 s, so an alpha above 0.5 shows that the fade in
    // has run again.
    app.RunFor(0.5); // the next lap
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GT(Alpha(), 0.5f);
}

} // namespace
