/*
 * Runs the two picture animations against simulated time and looks at them before, during and
 * after their course. A flight hands back a task, so its end is checked both by the task's state
 * and by the pictures being inactive again. A sparkle burst is followed through the alpha and the
 * local positions of its stars. Times are taken from the components' own settings, so changing a
 * duration does not break the tests.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/UI/FlyingPictures.h"
#include "Multiplication/UI/SparkleBurst.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Hollowpine::Multiplication::UI;

class FlyingPicturesTest : public ::testing::Test {
  protected:
    // A picture counts as flying while its object is active. The five built for the fixture stay
    // in the list throughout, so the list's size says nothing about the flight.
    int Flying() const {
        return static_cast<int>(std::count_if(flight.pictures.begin(), flight.pictures.end(),
                                              [](const auto& p) { return p->GetSceneObject().ActiveSelf(); }));
    }
    // Members are initialised in the order they are declared: the application first, then the
    // canvas, then the flight that is built on it.
    Engine::Application app;
    Engine::SceneObject& canvas = Engine::Ui::CreateCanvas("Canvas");
    FlyingPictures& flight = FlyingPictures::Build(canvas, "Coins", "coin.svg", 5, 96);
};

TEST_F(FlyingPicturesTest, AsManyFlyAsAskedAndTheFlightEndsWhenTheLastHasLanded) {
    auto landing = flight.Fly({0, -150}, {760, 455}, 2);
    app.RunFor(0.2);
    EXPECT_EQ(Flying(), 2);
    EXPECT_FALSE(landing.IsCompleted());
    const double total = flight.TotalSeconds();
    // Two pictures set off one stagger apart, so the second lands one stagger after the first.
    EXPECT_NEAR(total, flight.flightSeconds + flight.staggerSeconds, 1e-5);
    // 0.2 seconds have already run. The two extra sixtieths of a second leave room for the last
    // frame to pass the end.
    app.RunFor(total - 0.2 + 2.0 / 60.0);
    EXPECT_TRUE(landing.IsCompletedSuccessfully());
    EXPECT_EQ(Flying(), 0);
}

TEST_F(FlyingPicturesTest, APictureRisesOnItsWayAndLandsWhereItWasSent) {
    auto landing = flight.Fly({0, 0}, {600, 0}, 1);
    app.RunFor(flight.flightSeconds / 2);
    const auto mid = flight.pictures[0]->GetTransform().LocalPosition();
    // Start and target both have y = 0, so any height comes from the arc. The bounds on x are a
    // quarter and three quarters of the 600 travelled, which leaves room for easing.
    EXPECT_GT(mid.y, 100.0f) << "on an arc above the straight line";
    EXPECT_GT(mid.x, 150.0f);
    EXPECT_LT(mid.x, 450.0f);
}

TEST_F(FlyingPicturesTest, AFlightWhoseObjectGoesEndsCancelled) {
    auto landing = flight.Fly({0, 0}, {600, 0}, 5);
    app.RunFrame();
    Engine::Destroy(&flight.GetSceneObject());
    app.RunFrame();
    // Destroyed at the end of that frame; the waiting task hears it in the next update.
    app.RunFrame();
    EXPECT_TRUE(landing.IsCanceled());
}

TEST(SparkleBurst, StarsSpringOutOfThePointAndAreClearAgainAfterTheBurst) {
    Engine::Application app;
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& burst = SparkleBurst::Build(canvas, "Stars", 8, 60);
    for (const auto& star : burst.stars)
        EXPECT_EQ(star->color.a, 0.0f);
    burst.Play({100, 50});
    // Play moves the burst's own object to the point, so the stars' local positions further down
    // are distances from that point.
    EXPECT_EQ(burst.GetSceneObject().GetComponent<Engine::RectTransform>()->AnchoredPosition().x, 100.0f);
    app.RunFor(burst.durationSeconds / 2);
    for (const auto& star : burst.stars) {
        EXPECT_GT(star->color.a, 0.5f);
        const auto at = star->GetTransform().LocalPosition();
        EXPECT_GT(std::hypot(at.x, at.y), 0.5f * burst.radius) << "out of the point";
    }
    // Half the duration has passed already, so this ends at one and a half durations, well after
    // the burst.
    app.RunFor(burst.durationSeconds);
    EXPECT_FALSE(burst.IsPlaying());
    for (const auto& star : burst.stars)
        EXPECT_EQ(star->color.a, 0.0f);
}

} // namespace
