/*
 * Blends from a start position to a target and hands each result to a setter.
 */
#include "Engine/Tween/PositionTweener.h"

#include <utility>

namespace Engine {

PositionTweener::PositionTweener(Getter getter, Setter setter, Vector3 to, float duration)
    : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

PositionTweener& PositionTweener::From(Vector3 from) {
    from_ = from;
    return *this;
}

void PositionTweener::OnBegin() {
    // A start set through From() wins over the getter.
    if (!from_) from_ = getter_ ? getter_() : Vector3{};
}

void PositionTweener::Apply(float p, float e) {
    if (!setter_) return;
    if (p >= 1.0f && e == 1.0f) {
        setter_(to_); // exactly the target, whatever the rounding of the blend
        return;
    }
    // Needs a start value, so OnBegin or From() must have run first.
    const Vector3 from = *from_;
    setter_(from * (1.0f - e) + to_ * e);
}

} // namespace Engine
