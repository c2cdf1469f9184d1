#pragma once
// A short burst of stars: they spring out of a point, turn and fade. Played over a right
// answer and over collected coins; the stars never take a tap.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::UI {

class SparkleBurst : public Engine::Component {
  public:
    // Editor fields: the stars (images below this object, clear between bursts), how far
    // they fly in canvas units, and for how long (unscaled seconds).
    std::vector<Engine::Ref<Engine::Image>> stars;
    float radius = 190.0f;
    float durationSeconds = 0.7f;
    // Bursts where it stands whenever its object becomes active.
    bool playOnEnable = false;

    // A burst object under `parent` with `count` stars of `size` canvas units.
    static SparkleBurst& Build(Engine::SceneObject& parent, const std::string& name, int count = 8, float size = 70.0f);

    // Starts a burst at a point of the parent's space (the burst object moves there).
    void Play(Engine::Vector2 localPosition);
    [[nodiscard]] bool IsPlaying() const { return playing; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Begin();
    void Place(float progress);
    float elapsed = 0.0f;
    bool playing = false;
};

} // namespace Hollowpine::Multiplication::UI
