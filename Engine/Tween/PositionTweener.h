#pragma once
// Moves a position from a start to an end value (eased, overshooting eases allowed).
#include "Engine/Core/Math.h"
#include "Engine/Tween/Tweener.h"

#include <functional>
#include <optional>

namespace Engine {

class PositionTweener : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    // Without From(), the start is read through `getter` when the delay has passed, so a
    // delayed tween starts from wherever the target is by then.
    PositionTweener(Getter getter, Setter setter, Vector3 to, float duration);

    PositionTweener& From(Vector3 from);

    [[nodiscard]] Vector3 StartValue() const { return from_.value_or(Vector3{}); }
    [[nodiscard]] Vector3 EndValue() const { return to_; }

protected:
    void OnBegin() override;
    void Apply(float p, float e) override;

private:
    Getter getter_;
    Setter setter_;
    std::optional<Vector3> from_;
    Vector3 to_;
};

} // namespace Engine
