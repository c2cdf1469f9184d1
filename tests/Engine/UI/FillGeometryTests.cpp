/*
 * Checks the triangles that FillGeometry::Build makes for partly filled rectangles. The
 * parameterised test compares covered area, bounds and texture coordinates; the two plain tests
 * pin down which side is filled, as an area alone cannot tell left from right.
 */
#include "Engine/UI/FillGeometry.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// areaFraction is kept apart from amount because the two can differ: an amount of 1.5 is capped to
// a full 1.0, and FillMethod::None ignores its 0.3 and covers everything.
struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float areaFraction;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

// Centred on the origin, so half fills split at x = 0. Its area is 20000, which makes the quarter
// fill 5000.
constexpr Rect Area{-100, -50, 200, 100};

TEST_P(Fill, CoversTheFilledFraction) {
    const auto& c = GetParam();
    const auto triangles = FillGeometry::Build(Area, c.method, c.amount, c.origin, c.clockwise, Color::White());
    EXPECT_EQ(triangles.size() % 3, 0u);
    EXPECT_NEAR(FillGeometry::Area(triangles), c.areaFraction * Area.width * Area.height, 0.5f);
    for (const auto& v : triangles) {
        EXPECT_GE(v.position.x, Area.x - 1e-3f);
        EXPECT_LE(v.position.x, Area.x + Area.width + 1e-3f);
        EXPECT_GE(v.position.y, Area.y - 1e-3f);
        EXPECT_LE(v.position.y, Area.y + Area.height + 1e-3f);
        EXPECT_NEAR(v.uv.x, (v.position.x - Area.x) / Area.width, 1e-4f);
        // v runs against y: the top edge at y = 50 gives 0 and the bottom edge at y = -50 gives 1.
        EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y - Area.y) / Area.height, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, Fill,
    ::testing::Values(FillCase{"HorizontalEmpty", FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, 0.0f},
                      FillCase{"HorizontalHalf", FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, 0.5f},
                      FillCase{"HorizontalFull", FillMethod::Horizontal, FillOrigin::Left, true, 1.0f, 1.0f},
                      FillCase{"HorizontalHalfFromRight", FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, 0.5f},
                      FillCase{"RadialEmpty", FillMethod::Radial360, FillOrigin::Top, true, 0.0f, 0.0f},
                      FillCase{"RadialHalf", FillMethod::Radial360, FillOrigin::Top, true, 0.5f, 0.5f},
                      FillCase{"RadialFull", FillMethod::Radial360, FillOrigin::Top, true, 1.0f, 1.0f},
                      FillCase{"RadialQuarterFromRight", FillMethod::Radial360, FillOrigin::Right, false, 0.25f, 0.25f},
                      FillCase{"RadialOverfullIsFull", FillMethod::Radial360, FillOrigin::Bottom, true, 1.5f, 1.0f},
                      FillCase{"NoFill", FillMethod::None, FillOrigin::Left, true, 0.3f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillGeometry, HorizontalHalfFromLeftCoversTheLeftHalf) {
    const auto t = FillGeometry::Build(Area, FillMethod::Horizontal, 0.5f, FillOrigin::Left, true, Color::White());
    for (const auto& v : t) EXPECT_LE(v.position.x, 0.0f + 1e-3f);
}

TEST(FillGeometry, RadialHalfClockwiseFromTopCoversTheRightHalf) {
    const auto t = FillGeometry::Build(Area, FillMethod::Radial360, 0.5f, FillOrigin::Top, true, Color::White());
    // Clockwise from the top, the sweep passes the right side first, so half an amount ends at the
    // bottom with x >= 0 covered. The other direction gives the mirror image.
    for (const auto& v : t) EXPECT_GE(v.position.x, -1e-3f);
    const auto ccw = FillGeometry::Build(Area, FillMethod::Radial360, 0.5f, FillOrigin::Top, false, Color::White());
    for (const auto& v : ccw) EXPECT_LE(v.position.x, 1e-3f);
}

} // namespace
} // namespace Engine
