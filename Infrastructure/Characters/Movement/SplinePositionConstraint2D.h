#pragma once
// Keeps a transform at a fraction of a path's length, every frame. On an open path
// the fraction is clamped to [0, 1] and the clamped value kept; a closed loop takes
// any fraction as it is (the path wraps it). With faceDirection the target's right
// axis follows the path. Runs late in the frame, so a fraction animated by a
// timeline is applied in the frame it changed.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"

namespace Hollowpine::Infrastructure::Characters::Movement {

class SplinePositionConstraint2D : public Engine::Component {
  public:
    Engine::Ref<Hollowpine::Timeline::Tweens::SplinePathComponent> spline;
    // This object when left empty.
    Engine::Ref<Engine::SceneObject> target;
    bool faceDirection = false;

    [[nodiscard]] float Percentage() const { return percentage; }
    void SetPercentage(float value) { percentage = value; }

    // Places the target now (the frame loop calls it every frame).
    void Apply();

  protected:
    void LateUpdate() override { Apply(); }

  private:
    float percentage = -1.0f;
};

} // namespace Hollowpine::Infrastructure::Characters::Movement
