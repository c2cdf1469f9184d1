/*
 * Emits, moves and draws short-lived particles. Starting playback resets the cycle and fires a
 * burst; each update then ages and moves the living particles, removes the expired ones and emits
 * what the rate has made due, bursting again when a looping cycle restarts. Positions are kept in
 * world units, so particles already emitted do not follow the transform, and drawing converts them
 * to pixels through the camera.
 */
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/PictureCache.h"

namespace Engine {
namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// Steps a counter shared by all systems, so those without a seed of their own get different
// sequences.
std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

} // namespace

// The generator is seeded at the first call, so seed has to be set before that. An empty or
// reversed range returns min without using up a random number.
float ParticleSystem::Random(float min, float max) {
    if (!seeded_) {
        random_.seed(seed != 0 ? seed : NextSeed());
        seeded_ = true;
    }
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(random_);
}

void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateEmitted_ = 0;
    Emit(burstCount);
}

// Without clear, the living particles stay and run out their lifetimes.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped; no older one makes room.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    Particle particle;
    const Vector3 origin = GetTransform().Position();
    particle.position = {origin.x, origin.y};
    // The spread is centred on direction: 90 with a spread of 30 gives angles from 75 to 105
    // degrees.
    const float angle = (direction + Random(-spread * 0.5f, spread * 0.5f)) * DegreesToRadians;
    const float speed = Random(speedMin, speedMax);
    particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    particle.lifetime = std::max(Random(lifetimeMin, lifetimeMax), 0.001f);
    particle.rotation = Random(0.0f, 360.0f);
    particle.angularVelocity = Random(-spin, spin);
    particle.sizeScale = Random(1.0f - sizeVariation, 1.0f + sizeVariation);
    particles_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // The living particles move before new ones are emitted, so a new particle is first shown at
    // its origin with age 0.
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity.y -= gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
        particle.rotation += particle.angularVelocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!emitting_) return;
    float remaining = seconds;
    // A long frame is split at the cycle's end. With duration 1, rate 10 and cycleTime_ at 0.95, a
    // frame of 0.1 first steps 0.05 and emits the tenth particle, then restarts, bursts and spends
    // the other 0.05 in the new cycle.
    while (remaining > 0.0f && emitting_) {
        const float step = std::min(remaining, std::max(duration - cycleTime_, 0.0f));
        cycleTime_ += step;
        // Counted from the cycle's start, so that uneven frames add up to the same number.
        const int dueByNow = static_cast<int>(std::floor(std::max(rateOverTime, 0.0f) * cycleTime_ + 1e-3f));
        // If the rate was lowered during the cycle the difference can be negative, and Emit then
        // does nothing. Particles dropped at the cap still count as emitted and are not made up
        // later.
        Emit(dueByNow - rateEmitted_);
        rateEmitted_ = std::max(rateEmitted_, dueByNow);
        remaining -= step;
        if (cycleTime_ >= duration) {
            if (!loop) {
                emitting_ = false;
            } else {
                cycleTime_ = 0.0f;
                rateEmitted_ = 0;
                Emit(burstCount);
                // Here step is 0 and remaining would not shrink, so without the break the loop
                // would not end.
                if (duration <= 0.0f) break;  // a zero-length cycle bursts once a frame
            }
        }
    }
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return Mathf::Lerp(startSize, endSize, particle.Progress()) * particle.sizeScale;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Color::Lerp(startColor, endColor, particle.Progress());
}

void ParticleSystem::OnEnable() {
    if (playOnActivation) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
    if (IsRunning()) FrameRequests::RequestFrame();
}

void ParticleSystem::Draw(IRenderer& renderer, const Camera& camera, PictureCache& pictures) const {
    if (particles_.empty() || !IsActiveAndEnabled()) return;
    const Size screen = renderer.OutputSize();
    const float ppu = camera.PixelsPerUnit(screen);
    std::shared_ptr<Texture> texture;
    if (sprite) {
        texture = sprite->texture;
        if (!texture && !sprite->picture.empty()) {
            // The picture is fetched once per draw, at the largest size a particle can reach:
            // sizes 0.2 and 0.5 with a variation of 0.2 at 100 pixels per unit ask for 60 pixels.
            const float pixels = std::max(startSize, endSize) * (1.0f + sizeVariation) * ppu;
            texture = pictures.Get(sprite->picture, Vector2{pixels, pixels});
        }
    }
    for (const Particle& particle : particles_) {
        const Color color = ColorOf(particle);
        const float size = SizeOf(particle) * ppu;
        if (color.a <= 0.0f || size <= 0.0f) continue;
        const Vector2 centre = camera.WorldToScreenPoint(Vector3{particle.position.x, particle.position.y, 0.0f}, screen);
        const Rect destination{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
        if (texture) {
            TextureDraw draw;
            draw.destination = destination;
            draw.color = color;
            draw.rotation = particle.rotation;
            renderer.DrawTexture(*texture, draw);
        } else {
            // Without a texture each particle is a plain square, and its rotation is not used.
            renderer.FillRect(destination, color);
        }
    }
}

} // namespace Engine
