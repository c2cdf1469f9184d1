/*
 * Turns control points into a smooth curve and answers queries by arc length. Each change of the
 * points or of the closed flag runs Rebuild, which drops duplicates, samples every segment and
 * records the running distance in table_. A query normalises its fraction, Locate finds the
 * segment and curve parameter in that table, and the segment is then evaluated in Hermite form.
 * The table, segment starts and length are derived from points_ and closed_, so they are valid
 * only after Rebuild has followed a change.
 */
#include "Engine/Spline/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Samples per segment for the length table. Positions between samples are found by
// interpolating the curve parameter, so the error is far below a pixel at game scales.
constexpr int SamplesPerSegment = 128;
// Centripetal knot spacing.
constexpr double Alpha = 0.5;

struct DVec {
    double x, y, z;
};
DVec ToD(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToF(DVec v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
DVec operator+(DVec a, DVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
DVec operator-(DVec a, DVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
DVec operator*(DVec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Norm(DVec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Only neighbours are compared: A, A, B, A becomes A, B, A on an open path. On a loop the last A
// goes too, since the closing segment already leads back to the first; one point is kept even if
// all are equal.
std::vector<Vector3> WithoutDuplicates(std::vector<Vector3> points, bool closed) {
    std::vector<Vector3> result;
    result.reserve(points.size());
    for (const Vector3& p : points) {
        if (result.empty() || !(result.back() == p)) result.push_back(p);
    }
    if (closed) {
        while (result.size() > 1 && result.back() == result.front()) result.pop_back();
    }
    return result;
}

} // namespace

SplinePath::SplinePath(std::vector<Vector3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    Rebuild();
}

void SplinePath::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    Rebuild();
}

void SplinePath::SetClosed(bool closed) {
    // Points dropped when the path was closed are gone from points_, so opening it again does not
    // bring them back.
    closed_ = closed;
    Rebuild();
}

std::size_t SplinePath::SegmentCount() const {
    if (points_.size() < 2) return 0;
    // A loop has one more segment, from the last point back to the first: three points give three
    // segments closed and two open.
    return closed_ ? points_.size() : points_.size() - 1;
}

// Accepts indexes just outside the points, as SegmentHermite needs a neighbour on each side. A
// loop wraps them: with four points, -1 becomes 3. An open path mirrors the inner neighbour:
// points at 0 and 10 put index -1 at -10. This needs at least two points, which holds whenever
// SegmentCount is not 0.
Vector3 SplinePath::ControlPoint(long index) const {
    const long n = static_cast<long>(points_.size());
    if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
    if (index < 0) return points_[0] * 2.0f - points_[1];
    if (index >= n) return points_[static_cast<std::size_t>(n - 1)] * 2.0f - points_[static_cast<std::size_t>(n - 2)];
    return points_[static_cast<std::size_t>(index)];
}

void SplinePath::SegmentHermite(std::size_t segment, Vector3& p1, Vector3& p2, Vector3& m1, Vector3& m2) const {
    const long i = static_cast<long>(segment);
    const DVec a = ToD(ControlPoint(i - 1));
    const DVec b = ToD(ControlPoint(i));
    const DVec c = ToD(ControlPoint(i + 1));
    const DVec d = ToD(ControlPoint(i + 2));
    // These knot intervals are divisors below, so neighbouring points must differ;
    // WithoutDuplicates sees to that.
    const double t01 = std::pow(Norm(b - a), Alpha);
    const double t12 = std::pow(Norm(c - b), Alpha);
    const double t23 = std::pow(Norm(d - c), Alpha);
    // Tangents of the non-uniform Catmull-Rom segment written in Hermite form over u in [0, 1].
    DVec tangent1 = (b - a) * (1.0 / t01) - (c - a) * (1.0 / (t01 + t12)) + (c - b) * (1.0 / t12);
    DVec tangent2 = (c - b) * (1.0 / t12) - (d - b) * (1.0 / (t12 + t23)) + (d - c) * (1.0 / t23);
    p1 = ToF(b);
    p2 = ToF(c);
    // Scaling by t12 converts the tangent from knot units to u. For points at 0, 4, 8 and 12 each
    // interval is 2, the tangent is 2 - 2 + 2 = 2, and m1 becomes 4, the length of the segment.
    m1 = ToF(tangent1 * t12);
    m2 = ToF(tangent2 * t12);
}

Vector3 SplinePath::SegmentPosition(std::size_t segment, double u) const {
    Vector3 p1, p2, m1, m2;
    SegmentHermite(segment, p1, p2, m1, m2);
    const double u2 = u * u, u3 = u2 * u;
    const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Returning the end points themselves keeps rounding out, so neighbouring segments meet in
    // exactly the same position.
    if (u <= 0) return p1;
    if (u >= 1) return p2;
    return ToF(ToD(p1) * h00 + ToD(m1) * h10 + ToD(p2) * h01 + ToD(m2) * h11);
}

Vector3 SplinePath::SegmentDerivative(std::size_t segment, double u) const {
    Vector3 p1, p2, m1, m2;
    SegmentHermite(segment, p1, p2, m1, m2);
    const double u2 = u * u;
    const double d00 = 6 * u2 - 6 * u, d10 = 3 * u2 - 4 * u + 1, d01 = -6 * u2 + 6 * u, d11 = 3 * u2 - 2 * u;
    return ToF(ToD(p1) * d00 + ToD(m1) * d10 + ToD(p2) * d01 + ToD(m2) * d11);
}

void SplinePath::Rebuild() {
    points_ = WithoutDuplicates(std::move(points_), closed_);
    table_.clear();
    segmentStart_.clear();
    length_ = 0;
    const std::size_t segments = SegmentCount();
    if (segments == 0) return;

    table_.reserve(segments * (SamplesPerSegment + 1));
    double distance = 0;
    for (std::size_t s = 0; s < segments; ++s) {
        // A segment's first sample repeats the distance of the previous segment's last one, but
        // with its own index and u = 0, so interpolation inside a segment has both ends.
        segmentStart_.push_back(distance);
        DVec previous = ToD(SegmentPosition(s, 0.0));
        table_.push_back({distance, s, 0.0});
        for (int k = 1; k <= SamplesPerSegment; ++k) {
            const double u = static_cast<double>(k) / SamplesPerSegment;
            const DVec current = ToD(SegmentPosition(s, u));
            distance += Norm(current - previous);
            previous = current;
            table_.push_back({distance, s, u});
        }
    }
    // The extra entry is the total, by which FractionAtControlPoint divides.
    segmentStart_.push_back(distance);
    length_ = static_cast<float>(distance);
}

float SplinePath::NormalizeFraction(float t) const {
    if (!std::isfinite(t)) return 0;
    if (!closed_) return Mathf::Clamp01(t);
    // Floor makes negative values wrap upwards: -0.25 - (-1) is 0.75. For a tiny negative t the
    // float result can round to 1, which on a loop is the start again, hence the next line.
    const float wrapped = t - std::floor(t);
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

// Binary search for the first sample at or beyond the target distance, then linear interpolation
// of u. A target of 10.5 between samples at 10 and 12 gives k = 0.25, a quarter of the way from
// lo.u to hi.u. The table must not be empty, which both callers check first.
SplinePath::Location SplinePath::Locate(float t) const {
    const double total = table_.back().distance;
    const double target = static_cast<double>(NormalizeFraction(t)) * total;
    auto it = std::lower_bound(table_.begin(), table_.end(), target,
                               [](const Sample& sample, double d) { return sample.distance < d; });
    if (it == table_.begin()) return {it->segment, it->u};
    if (it == table_.end()) return {table_.back().segment, table_.back().u};
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    // u restarts at 0 in each segment, so values from two segments cannot be blended.
    if (lo.segment != hi.segment) return {hi.segment, hi.u};
    const double span = hi.distance - lo.distance;
    const double k = span > 0 ? (target - lo.distance) / span : 0.0;
    return {hi.segment, lo.u + (hi.u - lo.u) * k};
}

Vector3 SplinePath::EvaluatePosition(float t) const {
    if (points_.empty()) return Vector3::Zero();
    // A single point has no segments and therefore no table.
    if (table_.empty()) return points_.front();
    const Location at = Locate(t);
    return SegmentPosition(at.segment, at.u);
}

Vector3 SplinePath::EvaluateDirection(float t) const {
    if (table_.empty() || length_ <= 0) return {1, 0, 0};
    const Location at = Locate(t);
    const Vector3 tangent = SegmentDerivative(at.segment, at.u);
    if (tangent.Magnitude() > 1e-6f) return tangent.Normalized();
    // A zero tangent only occurs where the path turns back on itself; the segment's
    // chord still says which way the path goes.
    Vector3 p1, p2, m1, m2;
    SegmentHermite(at.segment, p1, p2, m1, m2);
    return (p2 - p1).Normalized();
}

float SplinePath::FractionAtControlPoint(std::size_t index) const {
    if (length_ <= 0 || index >= points_.size()) return 0;
    // On an open path the last point's index reaches the total and gives 1; on a loop the total
    // lies one past the last point, and point 0 gives 0.
    return static_cast<float>(segmentStart_[index] / segmentStart_.back());
}

} // namespace Engine
