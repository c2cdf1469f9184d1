#pragma once
// Shakes a position around the place it had when the shake began, and puts it back there
// exactly at the end.
//
// Each axis swings on its own sine (slightly different frequencies, so a shake on two
// axes does not just run along a diagonal) under an envelope that falls from 1 to 0 over
// the duration. The offset on an axis therefore never exceeds that axis's strength, and
// an axis with strength 0 never moves. The motion is deterministic: the same shake looks
// the same every time. The ease shapes the envelope (linear by default).
#include "Engine/Core/Math.h"
#include "Engine/Tween/Tweener.h"

#include <functional>

namespace Engine {

class ShakeTweener : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    static constexpr float DefaultVibrato = 10; // swings per second

    ShakeTweener(Getter getter, Setter setter, Vector3 strength, float duration, float vibrato = DefaultVibrato);

    [[nodiscard]] Vector3 Strength() const { return strength_; }
    [[nodiscard]] Vector3 Origin() const { return origin_; }
    // The offset from the origin at raw progress p and eased progress e.
    [[nodiscard]] Vector3 OffsetAt(float p, float e) const;

protected:
    void OnBegin() override;
    void Apply(float p, float e) override;

private:
    Getter getter_;
    Setter setter_;
    Vector3 strength_;
    float vibrato_;
    Vector3 origin_;
};

} // namespace Engine
