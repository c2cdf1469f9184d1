#pragma once
// A small world-space particle effect (a hammer's hit, a candy's sparkle). Particles
// start at the object's position, fly out in a cone with a random speed, fall with
// gravity, and fade and shrink from their start to their end colour and size over
// their lifetime. Emission is a burst at the start of each cycle plus a steady rate;
// a looping system starts a new cycle when the duration has passed. Stopping ends the
// emission (the living particles finish their flight) or clears them at once.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Engine {

class Camera;
class IRenderer;
class PictureCache;

struct Particle {
    Vector2 position{};  // world units
    Vector2 velocity{};  // world units per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second
    float sizeScale = 1.0f;        // random factor on the start size
    [[nodiscard]] float Progress() const { return lifetime > 0.0f ? Mathf::Clamp01(age / lifetime) : 1.0f; }
};

class ParticleSystem : public Component {
public:
    // What each particle shows; a plain square of its colour when empty.
    std::optional<Sprite> sprite;
    float duration = 1.0f;  // seconds of one emission cycle
    bool loop = false;
    bool playOnActivation = true;
    int burstCount = 12;        // particles at the start of each cycle
    float rateOverTime = 0.0f;  // further particles per second while emitting
    int maxParticles = 200;

    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 2.0f, speedMax = 4.0f;        // world units per second
    float direction = 90.0f;                       // degrees, 90 = up
    float spread = 360.0f;                         // full width of the cone, degrees
    float gravity = 9.0f;                          // world units per second squared, pulling down
    float startSize = 0.3f;                        // world units
    float endSize = 0.0f;
    float sizeVariation = 0.3f;  // start size between (1 - v) and (1 + v) times startSize
    float spin = 180.0f;         // largest angular speed, degrees per second
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    int sortingOrder = 0;  // drawn among the sprites by this order
    std::uint32_t seed = 0;  // 0: a different sequence for each system

    void Play();
    // Ends the emission; with clear, the living particles vanish too.
    void Stop(bool clear = false);
    // Adds particles now, whether playing or not.
    void Emit(int count);
    [[nodiscard]] bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still in flight.
    [[nodiscard]] bool IsRunning() const { return emitting_ || !particles_.empty(); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Moves the effect on by this many seconds (Update calls it with the frame's delta).
    void Simulate(float seconds);

    [[nodiscard]] float SizeOf(const Particle& particle) const;
    [[nodiscard]] Color ColorOf(const Particle& particle) const;

    void Draw(IRenderer& renderer, const Camera& camera, PictureCache& pictures) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    [[nodiscard]] float Random(float min, float max);
    void EmitOne();

    std::vector<Particle> particles_;
    std::mt19937 random_{};
    bool seeded_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    int rateEmitted_ = 0;  // particles of the rate emitted in this cycle
};

} // namespace Engine
