#pragma once
// Moves a position along a spline path from one fraction of its length to another.
// The fraction is From + e × (To − From), not clamped; the path itself clamps it on an
// open path and wraps it on a closed loop. With a direction setter the path's direction
// at the fraction is handed out too (for facing along the path): the direction of
// increasing fraction, also while the tween runs backwards.
#include "Engine/Core/Math.h"
#include "Engine/Spline/SplinePath.h"
#include "Engine/Tween/Tweener.h"

#include <functional>
#include <memory>

namespace Engine {

class PathTweener : public Tweener {
public:
    using Setter = std::function<void(const Vector3&)>;

    PathTweener(std::shared_ptr<const SplinePath> path, Setter setter, float from, float to, float duration);

    // Receives the path's unit direction at the current point on every step.
    PathTweener& FaceDirection(Setter directionSetter);

    [[nodiscard]] float From() const { return from_; }
    [[nodiscard]] float To() const { return to_; }
    // The (unclamped) fraction at eased progress e.
    [[nodiscard]] float FractionAt(float e) const;

protected:
    void Apply(float p, float e) override;

private:
    std::shared_ptr<const SplinePath> path_;
    Setter setter_;
    Setter directionSetter_;
    float from_;
    float to_;
};

} // namespace Engine
