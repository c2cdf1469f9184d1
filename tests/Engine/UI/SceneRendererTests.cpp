/*
 * Draws small UI scenes through the frame loop into an in-memory picture and checks pixels of it.
 * Each test builds objects under the shared canvas and runs a frame before it reads anything,
 * because RunFrame is what draws. Positions are canvas units with the origin in the centre, and
 * Input's mapping turns them into window pixels. A change made between two frames shows in the
 * second one.
 */
#include "Engine/UI/SceneRenderer.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

// Alpha is not compared. A channel may be off by the tolerance, so 252 still passes for 255.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Black{0, 0, 0, 255};

class SceneRendererTest : public Testing::UiTest {
protected:
    HeadlessRenderer headless{HeadlessOptions{480, 270, true}};  // a quarter of 1920 x 1080
    // Takes the renderer above, so it has to be declared after it: members are constructed in
    // declaration order.
    SceneRenderer scene{headless};
    SceneObject& canvas = Ui::CreateCanvas("Canvas");

    Rgba8 PixelAtCanvas(Vector2 canvasPoint) {
        // Canvas (0, 0) lands on pixel (240, 135) of the 480 x 270 frame. The cast cuts off
        // fractions, so test points should keep some distance from edges.
        const Vector2 p = Input::Mapping().CanvasToWindow(canvasPoint);
        return headless.ReadPixels().At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(SceneRendererTest, ImageColourShowsAtItsRectCentre) {
    auto& image = Ui::CreateImage(canvas, "Red", {400, -200}, {200, 120}, Color(1, 0, 0, 1));
    app.RunFrame();
    const Vector2 centre = image.Rect()->CanvasCenter();
    EXPECT_TRUE(Near(PixelAtCanvas(centre), Red));
    // The image is 200 wide and ends 100 from its centre, so 130 is 30 units outside, about 7
    // pixels at this scale.
    EXPECT_TRUE(Near(PixelAtCanvas(centre + Vector2{130, 0}), Black));
    EXPECT_TRUE(Near(PixelAtCanvas({0, 0}), Black));
}

TEST_F(SceneRendererTest, LaterSiblingsDrawOnTopAndGroupsFadeThem) {
    Ui::CreateImage(canvas, "Red", {0, 0}, {400, 400}, Color(1, 0, 0, 1));
    auto& blue = Ui::CreateImage(canvas, "Blue", {0, 0}, {200, 200}, Color(0, 0, 1, 1));
    app.RunFrame();
    EXPECT_TRUE(Near(PixelAtCanvas({0, 0}), Rgba8{0, 0, 255, 255}));
    // The group sits on blue alone, so the red image beneath keeps its full colour.
    blue.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    app.RunFrame();
    EXPECT_TRUE(Near(PixelAtCanvas({0, 0}), Red));
}

TEST_F(SceneRendererTest, RadialHalfFillDrawsOneSide) {
    auto& image = Ui::CreateImage(canvas, "Timer", {0, 0}, {400, 400}, Color(1, 0, 0, 1));
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = FillOrigin::Top;
    image.SetFillAmount(0.5f);
    app.RunFrame();
    // Half a turn from the top covers the right side, where x is above 0, and leaves the left side
    // unpainted.
    EXPECT_TRUE(Near(PixelAtCanvas({100, 0}), Red));
    EXPECT_TRUE(Near(PixelAtCanvas({-100, 0}), Black));
}

TEST_F(SceneRendererTest, WorldSpritesDrawBeneathTheCanvas) {
    auto& cameraObject = CreateObject("Camera");
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color(0, 1, 0, 1));
    app.RunFrame();
    EXPECT_TRUE(Near(PixelAtCanvas({0, 0}), Rgba8{0, 255, 0, 255}));
    Ui::CreateImage(canvas, "Red", {0, 0}, {200, 200}, Color(1, 0, 0, 1));
    app.RunFrame();
    EXPECT_TRUE(Near(PixelAtCanvas({0, 0}), Red));
    // Red ends at x = 100, so at 300 the camera's background has to show through the empty canvas.
    EXPECT_TRUE(Near(PixelAtCanvas({300, 0}), Rgba8{0, 255, 0, 255}));
}

TEST_F(SceneRendererTest, TextDrawsInItsColourInsideItsRect) {
    auto& text = Ui::CreateText(canvas, "Line", "7 x 8 = ?", {0, 0}, {1200, 300}, 200);
    text.color = Color(1, 1, 0, 1);
    app.RunFrame();
    const RgbaImage frame = headless.ReadPixels();
    int yellow = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Rgba8 p = frame.At(x, y);
            const bool lit = p.r > 128 && p.g > 128 && p.b < 64;
            const Vector2 canvasPoint = Input::Mapping().WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
            // Half of the 1200 x 300 rectangle on each side of the origin.
            const bool inside = std::abs(canvasPoint.x) <= 600 && std::abs(canvasPoint.y) <= 150;
            if (lit && inside) ++yellow;
            if (lit && !inside) ++outside;
        }
    // Guards the next check, which a frame without any text would pass too.
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneRendererTest, SavesTheFrameAsPng) {
    Ui::CreateImage(canvas, "Red", {0, 0}, {200, 200}, Color(1, 0, 0, 1));
    app.RunFrame();
    const auto path = std::filesystem::path(::testing::TempDir()) / "ui-frame.png";
    ASSERT_TRUE(scene.SaveFramePng(path.string()));
    const auto loaded = LoadImageFile(path.string());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 480);
    // The middle of the 480 x 270 picture, where the red image is centred.
    EXPECT_TRUE(Near(loaded->At(240, 135), Red));
}

} // namespace
} // namespace Engine
