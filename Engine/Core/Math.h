/*
 * Supplies the arithmetic for floats, vectors, colours and rectangles as plain values that own
 * nothing and are copied freely. The Lerp functions hold t to 0..1 through Mathf::Clamp01, while
 * the LerpUnclamped ones run past the end points. Operators return new values, except += and -=,
 * which change the left side. The == operators compare components exactly, so results reached by
 * different arithmetic need a tolerance instead, as in Mathf::Approximately.
 */
#pragma once
// Small value types for positions, sizes and colours.
#include <algorithm>
#include <cmath>

namespace Engine {

struct Mathf {
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    static constexpr float Epsilon = 1e-5f;
    // Needs lo <= hi; std::clamp has no defined result otherwise.
    [[nodiscard]] static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    [[nodiscard]] static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    // Lerp(10, 20, 1.5) stops at 20, where LerpUnclamped gives 25.
    [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    [[nodiscard]] static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends would divide by zero, so they give 0. The ends may run downwards: InverseLerp(20,
    // 10, 15) is -5 / -10 = 0.5.
    [[nodiscard]] static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart,
    // so the default there accepts only equal values; pass a larger one for large numbers.
    [[nodiscard]] static bool Approximately(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    [[nodiscard]] static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    // A length of 1e-9 or less gives the zero vector instead of dividing by almost nothing, so
    // callers must not count on a result of length 1.
    [[nodiscard]] Vector2 Normalized() const { float m = Magnitude(); return m > 1e-9f ? *this / m : Vector2{}; }
    [[nodiscard]] static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    // Multiplies component by component, unlike Dot, which sums the products: (2, 3) and (4, 5)
    // give (8, 15).
    [[nodiscard]] static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};
// Lets the factor stand on the left, with the same result as v * s.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {} // NOLINT: a 2D point is a 3D point on the plane
    // Explicit because it drops z; the way from Vector2 loses nothing and is implicit.
    constexpr explicit operator Vector2() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Same rule as for Vector2: a length of 1e-9 or less gives zero.
    [[nodiscard]] Vector3 Normalized() const { float m = Magnitude(); return m > 1e-9f ? *this / m : Vector3{}; }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    [[nodiscard]] static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    // From (0, 0, 0) to (10, 0, 0) a t of 1.2 gives (12, 0, 0), which suits movements that
    // overshoot.
    [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    [[nodiscard]] static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A colour with components from 0 to 1.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled along with the other components, so use WithAlpha to change the opacity
    // alone. None of the operators clamps, and a result may leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB or 0xRRGGBBAA written as hex text "#rrggbb" / "#rrggbbaa"; white when malformed.
    [[nodiscard]] static Color FromHex(const char* text);
    // Takes the low 24 bits as 0xRRGGBB and ignores higher ones; alpha comes separately. 0xFF8000
    // gives r = 1, g = 128 / 255 (about 0.5) and b = 0.
    [[nodiscard]] static constexpr Color Rgb(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The near edges belong to the rectangle and the far ones do not, so a point on the border
    // between two adjoining rectangles is in just one. With x = 0 and width = 10, 0 is inside and
    // 10 is outside. A zero width or height contains nothing.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
