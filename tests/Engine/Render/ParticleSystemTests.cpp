/*
 * Steps particle effects by hand and checks how many particles live, where they are and how they
 * look. Effects are built on an inactive object, so a test can set the fields first and then
 * activate it; activation, Play or Emit brings the particles to life. Most tests then advance time
 * with Simulate in chosen steps, which makes counts and positions predictable. The last one draws
 * a particle through a camera onto a headless surface.
 */
#include "Engine/Render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/PictureCache.h"

namespace Engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    Application app;

    ParticleSystem& Make(bool playOnActivation, Vector3 position = {}) {
        auto& object = CreateObject("Effect");
        // Switched off before the component is added, so that an effect that plays on activation
        // waits until the test has set its fields and activates the object.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& particles = object.AddComponent<ParticleSystem>();
        particles.playOnActivation = playOnActivation;
        // A fixed seed makes the random choices repeat from run to run, and equal lifetime bounds
        // make every particle live exactly 0.5 s unless a test changes them.
        particles.seed = 7;
        particles.lifetimeMin = particles.lifetimeMax = 0.5f;
        return particles;
    }
};

TEST_F(ParticleSystemTest, BurstsWhenActivatedAndEndsAfterItsParticlesDie) {
    auto& effect = Make(true);
    effect.burstCount = 10;
    EXPECT_EQ(effect.ParticleCount(), 0);
    effect.GetSceneObject().SetActive(true);
    EXPECT_EQ(effect.ParticleCount(), 10);
    EXPECT_TRUE(effect.IsRunning());

    effect.Simulate(0.4f);
    EXPECT_EQ(effect.ParticleCount(), 10);
    effect.Simulate(0.2f);  // lifetime 0.5 s passed
    EXPECT_EQ(effect.ParticleCount(), 0);
    effect.Simulate(1.0f);  // one cycle of 1 s, not looping: no second burst
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_FALSE(effect.IsRunning());
}

TEST_F(ParticleSystemTest, HandlesToAFinishedEffectStillReachItSoItCanPlayAgain) {
    auto& effect = Make(false);
    effect.GetSceneObject().SetActive(true);
    const Ref<ParticleSystem> handle = &effect;
    ASSERT_FALSE(effect.IsRunning());
    // The effect is idle here but not destroyed, and the handle must tell the two apart; otherwise
    // a finished effect could not be replayed through it.
    ASSERT_EQ(handle.Get(), &effect);
    handle->Play();
    EXPECT_EQ(effect.ParticleCount(), effect.burstCount);
}

TEST_F(ParticleSystemTest, WithoutPlayOnActivationNothingStartsUntilPlay) {
    auto& effect = Make(false);
    effect.GetSceneObject().SetActive(true);
    // Running whole frames gives the application's own update a chance to start the effect, which
    // it must not do.
    app.RunFrames(3);
    EXPECT_FALSE(effect.IsRunning());
    effect.Play();
    EXPECT_EQ(effect.ParticleCount(), effect.burstCount);
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsEveryCycleUntilStopped) {
    auto& effect = Make(false);
    effect.loop = true;
    effect.duration = 0.3f;
    effect.burstCount = 4;
    // A life of 10 s outlasts the test, so the count only grows and shows how many bursts there
    // were.
    effect.lifetimeMin = effect.lifetimeMax = 10.0f;
    effect.GetSceneObject().SetActive(true);
    effect.Play();
    // Play gives 4 at time 0, and passing 0.3 s gives 4 more. The next step reaches 0.65 s, past
    // the cycle end at 0.6 s, for 12 in all.
    effect.Simulate(0.35f);
    EXPECT_EQ(effect.ParticleCount(), 8);
    effect.Simulate(0.3f);
    EXPECT_EQ(effect.ParticleCount(), 12);

    effect.Stop();
    effect.Simulate(1.0f);
    EXPECT_EQ(effect.ParticleCount(), 12) << "stopping lets the living particles finish";
    EXPECT_TRUE(effect.IsRunning());
    // Passing true ends the effect at once, although its particles have most of their 10 s left.
    effect.Stop(true);
    EXPECT_FALSE(effect.IsRunning());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsEvenlyAcrossUnevenSteps) {
    auto& effect = Make(false);
    effect.burstCount = 0;
    effect.rateOverTime = 30.0f;
    effect.duration = 1.0f;
    effect.lifetimeMin = effect.lifetimeMax = 5.0f;
    effect.GetSceneObject().SetActive(true);
    effect.Play();
    // The first step alone is worth 0.013 * 30 = 0.39 of a particle, so fractions have to carry
    // over between steps. The first five steps add up to the duration of 1 s, giving 30; the last
    // 0.5 s lies past the end and must add nothing.
    for (float step : {0.013f, 0.2f, 0.087f, 0.4f, 0.3f, 0.5f}) effect.Simulate(step);
    EXPECT_EQ(effect.ParticleCount(), 30);
    EXPECT_FALSE(effect.IsEmitting());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsLimit) {
    auto& effect = Make(false);
    effect.maxParticles = 5;
    effect.GetSceneObject().SetActive(true);
    // Emit works without Play, and the 45 particles beyond the limit are dropped.
    effect.Emit(50);
    EXPECT_EQ(effect.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesStartAtTheObjectFlyInTheirConeAndFall) {
    auto& effect = Make(false, {3, -2, 0});
    effect.direction = 0.0f;  // to the right
    effect.spread = 0.0f;
    effect.speedMin = effect.speedMax = 2.0f;
    effect.gravity = 10.0f;
    effect.GetSceneObject().SetActive(true);
    effect.Emit(1);
    const Particle& start = effect.Particles().front();
    EXPECT_FLOAT_EQ(start.position.x, 3.0f);
    EXPECT_FLOAT_EQ(start.position.y, -2.0f);
    effect.Simulate(0.1f);
    const Particle& moved = effect.Particles().front();
    // Without spread and with one fixed speed the path is exact: 3 + 2 * 0.1 = 3.2. For y only the
    // direction is checked, as the distance fallen depends on how a step is integrated.
    EXPECT_NEAR(moved.position.x, 3.2f, 1e-4f);
    EXPECT_LT(moved.position.y, -2.0f) << "gravity pulls it down";
}

TEST_F(ParticleSystemTest, ColourAndSizeGoFromStartToEndOverTheLifetime) {
    auto& effect = Make(false);
    // Variation would scale the size at random, so it is off to leave the plain halfway values of
    // 0.5.
    effect.sizeVariation = 0.0f;
    effect.startSize = 1.0f;
    effect.endSize = 0.0f;
    effect.startColor = Color(1, 0, 0, 1);
    effect.endColor = Color(0, 0, 1, 0);
    effect.GetSceneObject().SetActive(true);
    effect.Emit(1);
    effect.Simulate(0.25f);  // half of 0.5 s
    const Particle& p = effect.Particles().front();
    EXPECT_NEAR(effect.SizeOf(p), 0.5f, 1e-4f);
    EXPECT_NEAR(effect.ColorOf(p).r, 0.5f, 1e-4f);
    EXPECT_NEAR(effect.ColorOf(p).a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, DrawsEachParticleWhereItIsOnScreen) {
    HeadlessRenderer renderer{HeadlessOptions{100, 100, true}};
    PictureCache pictures{renderer};
    auto& camera = CreateObject("Camera").AddComponent<Camera>();  // 10 pixels per unit
    auto& effect = Make(false, {2, 0, 0});
    // Without speed and gravity the particle stays on its object, so its place on screen depends
    // on the camera alone.
    effect.speedMin = effect.speedMax = 0.0f;
    effect.gravity = 0.0f;
    effect.startSize = effect.endSize = 1.0f;
    effect.sizeVariation = 0.0f;
    effect.startColor = effect.endColor = Color(0, 1, 0, 1);
    effect.GetSceneObject().SetActive(true);
    effect.Emit(1);
    renderer.BeginFrame();
    renderer.Clear(Color::Black());
    effect.Draw(renderer, camera, pictures);
    const RgbaImage frame = renderer.ReadPixels();
    // The surface centre is (50, 50), and 2 units at 10 pixels each lead to x = 70. The particle
    // is 1 unit, or 10 pixels, in size and so does not reach the centre.
    EXPECT_EQ(frame.At(70, 50).g, 255);  // world (2, 0) is pixel (70, 50)
    EXPECT_EQ(frame.At(50, 50).g, 0);
}

} // namespace
} // namespace Engine
