/*
 * Converts eased progress into a fraction of a spline path and passes the position there, and
 * optionally the direction, to callbacks. Without a path a step does nothing, and either callback
 * may be empty.
 */
#include "Engine/Tween/PathTweener.h"

#include <utility>

namespace Engine {

PathTweener::PathTweener(std::shared_ptr<const SplinePath> path, Setter setter, float from, float to, float duration)
    : Tweener(duration), path_(std::move(path)), setter_(std::move(setter)), from_(from), to_(to) {}

PathTweener& PathTweener::FaceDirection(Setter directionSetter) {
    directionSetter_ = std::move(directionSetter);
    return *this;
}

float PathTweener::FractionAt(float e) const {
    if (e == 1.0f) return to_;
    // From 0.2 to 0.8, an overshooting e of 1.1 gives -0.02 + 0.88 = 0.86.
    return from_ * (1.0f - e) + to_ * e;
}

void PathTweener::Apply(float /*p*/, float e) {
    if (!path_) return;
    const float fraction = FractionAt(e);
    if (setter_) setter_(path_->EvaluatePosition(fraction));
    if (directionSetter_) directionSetter_(path_->EvaluateDirection(fraction));
}

} // namespace Engine
