#pragma once
// A smooth path through control points, queried by fraction of its length.
//
// The curve is a centripetal Catmull-Rom spline (knot spacing = square root of the
// distance between points): it passes through every control point, never forms cusps
// or loops inside a segment, and does not overshoot on unevenly spaced points, which
// keeps roads and walking paths where the author drew them. Open paths get mirrored
// end points so that their ends leave straight towards the neighbour point.
//
// Positions are measured along the arc: a fraction t is t × Length() from the first
// point, so equal steps of t are equal distances. Open paths clamp t to [0, 1];
// closed loops wrap it (1.25 is 0.25, −0.25 is 0.75).
#include "Engine/Core/Math.h"

#include <cstddef>
#include <vector>

namespace Engine {

class SplinePath {
public:
    SplinePath() = default;
    // Consecutive duplicate points (and, on a loop, a last point equal to the first) are
    // dropped: they carry no direction and would make the knot spacing degenerate.
    explicit SplinePath(std::vector<Vector3> points, bool closed = false);

    // Replaces the control points and rebuilds the length table.
    void SetPoints(std::vector<Vector3> points);
    void SetClosed(bool closed);

    [[nodiscard]] const std::vector<Vector3>& Points() const { return points_; }
    [[nodiscard]] bool IsClosed() const { return closed_; }
    [[nodiscard]] std::size_t SegmentCount() const;

    // Total arc length (0 for fewer than two distinct points).
    [[nodiscard]] float Length() const { return length_; }

    // The point at fraction t of the length (see the header comment for t outside [0, 1]).
    // An empty path gives the origin; a single point gives that point.
    [[nodiscard]] Vector3 EvaluatePosition(float t) const;
    // The unit tangent at fraction t, pointing in the direction of increasing t.
    // A path without length gives (1, 0, 0).
    [[nodiscard]] Vector3 EvaluateDirection(float t) const;

    // The fraction of the length at which control point `index` lies.
    [[nodiscard]] float FractionAtControlPoint(std::size_t index) const;

    // The fraction actually used for t: clamped on open paths, wrapped on loops.
    [[nodiscard]] float NormalizeFraction(float t) const;

private:
    struct Sample {
        double distance; // arc length from the start of the path
        std::size_t segment;
        double u; // parameter within the segment, 0..1
    };
    struct Location {
        std::size_t segment;
        double u;
    };

    void Rebuild();
    [[nodiscard]] Location Locate(float t) const;
    void SegmentHermite(std::size_t segment, Vector3& p1, Vector3& p2, Vector3& m1, Vector3& m2) const;
    [[nodiscard]] Vector3 ControlPoint(long index) const;
    [[nodiscard]] Vector3 SegmentPosition(std::size_t segment, double u) const;
    [[nodiscard]] Vector3 SegmentDerivative(std::size_t segment, double u) const;

    std::vector<Vector3> points_;
    bool closed_ = false;
    std::vector<Sample> table_;
    std::vector<double> segmentStart_; // arc length at the start of every segment, plus the total
    float length_ = 0;
};

} // namespace Engine
