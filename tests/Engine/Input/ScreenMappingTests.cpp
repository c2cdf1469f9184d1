/*
 * Checks how a 1920x1080 canvas is fitted into windows of other shapes and how points are
 * converted both ways. Window points count from the top left with y going down, canvas points from
 * the centre with y going up.
 */
#include "Engine/Input/ScreenMapping.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The scale is in window pixels per canvas unit. The offset is the width of the left bar and the
// height of the top one.
struct MappingCase {
    const char* name;
    Vector2 window;
    float scale;
    Vector2 offset;
};

class LetterBoxing : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LetterBoxing, ScalesUniformlyAndCentres) {
    const auto& c = GetParam();
    const ScreenMapping mapping{{1920, 1080}, c.window};
    EXPECT_NEAR(mapping.Scale(), c.scale, 1e-5f);
    EXPECT_NEAR(mapping.Offset().x, c.offset.x, 1e-3f);
    EXPECT_NEAR(mapping.Offset().y, c.offset.y, 1e-3f);
}

TEST_P(LetterBoxing, WindowCentreIsCanvasOriginAndCornersAreCanvasCorners) {
    const ScreenMapping mapping{{1920, 1080}, GetParam().window};
    const Vector2 centre = mapping.WindowToCanvas(GetParam().window / 2.0f);
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    const Rect viewport = mapping.ViewportInWindow();
    const Vector2 topLeft = mapping.WindowToCanvas({viewport.x, viewport.y});
    EXPECT_NEAR(topLeft.x, -960, 1e-2f);
    // The top edge has the smaller y in the window but the larger one on the canvas: the
    // conversion flips the axis.
    EXPECT_NEAR(topLeft.y, 540, 1e-2f);
    const Vector2 bottomRight = mapping.WindowToCanvas({viewport.x + viewport.width, viewport.y + viewport.height});
    EXPECT_NEAR(bottomRight.x, 960, 1e-2f);
    EXPECT_NEAR(bottomRight.y, -540, 1e-2f);
}

TEST_P(LetterBoxing, CanvasToWindowIsTheInverse) {
    const ScreenMapping mapping{{1920, 1080}, GetParam().window};
    // Two opposite corners and an uneven point between them, so a mistake in scale, offset or flip
    // would show.
    for (const Vector2 p : {Vector2{-960, -540}, Vector2{123.5f, -77}, Vector2{960, 540}}) {
        const Vector2 back = mapping.WindowToCanvas(mapping.CanvasToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
}

// The smaller of the two ratios wins. For the square window 1000 / 1920 is below 1000 / 1080, the
// canvas becomes 562.5 high, and the 437.5 left over splits into bars of 218.75. For the wide one
// the height gives 1, and 2560 - 1920 leaves 320 on either side.
INSTANTIATE_TEST_SUITE_P(Windows, LetterBoxing,
                         ::testing::Values(MappingCase{"HD", {1280, 720}, 2.0f / 3.0f, {0, 0}},
                                           MappingCase{"FullHD", {1920, 1080}, 1.0f, {0, 0}},
                                           // Square: bars above and below.
                                           MappingCase{"Square", {1000, 1000}, 1000.0f / 1920.0f, {0, (1000 - 562.5f) / 2}},
                                           // Wider than 16:9: bars at the sides.
                                           MappingCase{"Wide", {2560, 1080}, 1.0f, {320, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenMapping, PointInTheBarIsOutsideTheCanvas) {
    const ScreenMapping mapping{{1920, 1080}, {1000, 1000}};
    const Vector2 inBar = mapping.WindowToCanvas({500, 10});
    // Points are not clamped: y = 10 lies 490 pixels above the centre, which is about 941 canvas
    // units, well past the edge at 540.
    EXPECT_GT(inBar.y, 540);
}

} // namespace
} // namespace Engine
