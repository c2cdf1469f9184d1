#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/StretchedPicture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace Hollowpine::Multiplication::UI;

class StretchedPictureTest : public ::testing::Test {
  protected:
    StretchedPictureTest() {
        Engine::Input::Install();
        Engine::Input::SetScreenSize({1920, 1080});
    }
    // Draws a new frame on each call, so the pixel shows the current state of the scene. The
    // canvas point is mapped to the window and cut down to whole pixels.
    Engine::Rgba8 PixelAt(Engine::Vector2 canvasPoint) {
        scene.RenderFrame();
        const auto p = Engine::Input::Mapping().CanvasToWindow(canvasPoint);
        return renderer.ReadPixels().At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // The order matters: the scene renderer takes the renderer declared just before it, and the
    // canvas comes after the application.
    Engine::Application app;
    Engine::HeadlessRenderer renderer{Engine::HeadlessOptions{1920, 1080, true}};
    Engine::SceneRenderer scene{renderer, Engine::SceneRendererOptions{Engine::DrawMode::OnRequest}};
    Engine::SceneObject& canvas = Engine::Ui::CreateCanvas("Canvas");
};

// Allows a difference of 3 in each colour channel for rounding in the drawing and ignores alpha.
// The subtraction is done in int, so it can go below zero.
bool Near(Engine::Rgba8 a, Engine::Rgba8 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

constexpr Engine::Rgba8 Paper{0xFF, 0xF8, 0xEC, 0xFF};

TEST_F(StretchedPictureTest, AWidePanelIsPaperAllAlongItsMiddleAndRoundOnlyAtItsOwnCorners) {
    // 1400 x 300 from a 1200 x 800 picture: drawn whole, it would shrink to 450 x 300.
    CreatePanel(canvas, "Banner", {0, 0}, {1400, 300});
    app.RunFrame();
    // The points at -1, 0 and 1 lie on and beside the middle line where the pieces meet, so a gap
    // or seam would show there. Those at 640 lie 60 from the ends.
    for (const float x : {-640.0f, -300.0f, -1.0f, 0.0f, 1.0f, 300.0f, 640.0f})
        for (const float y : {120.0f, 0.0f, -110.0f})
            EXPECT_TRUE(Near(PixelAt({x, y}), Paper)) << "at " << x << ", " << y;
    // The rounding shows at the rectangle's corners and nowhere inside.
    EXPECT_FALSE(Near(PixelAt({-698, 148}), Paper));
    EXPECT_FALSE(Near(PixelAt({698, 148}), Paper));
}

TEST_F(StretchedPictureTest, AWideButtonFadingOverTheSceneIsEvenAllAlongWithoutSeams) {
    Engine::Ui::CreateImage(canvas, "Night", {0, 0}, {1920, 1080}, Engine::Color::Rgb(0x000000));
    auto& group = Engine::Ui::CreateRect(canvas, "Dialog", {0, 0}, {1920, 1080});
    group.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
    // Half a pixel off the grid, as a scaled window puts most things.
    CreateKitButton(group, "Wide", " ", {0.5f, 0.5f}, {760, 130}, KitButton::Plain, 56);
    app.RunFrame();
    const auto middle = PixelAt({-200, 0});
    EXPECT_GT(middle.r, 60);
    EXPECT_LT(middle.r, 200) << "half faded";
    // Across the face's middle no part is drawn twice and none is left out where parts
    // meet: along a row every pixel is the same, and down a column there is no step.
    const auto frame = renderer.ReadPixels();
    // From the left rounding to the right one, where the parts meet.
    const auto from = Engine::Input::Mapping().CanvasToWindow({-362, 20});
    const auto to = Engine::Input::Mapping().CanvasToWindow({362, -20});
    const int reference = static_cast<int>(Engine::Input::Mapping().CanvasToWindow({-200, 0}).x);
    for (int y = static_cast<int>(from.y); y <= static_cast<int>(to.y); ++y) {
        const auto row = frame.At(reference, y);
        if (y > static_cast<int>(from.y)) {
            const auto above = frame.At(reference, y - 1);
            ASSERT_LE(std::abs(row.r - above.r), 6) << "a step at window row " << y;
        }
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x)
            ASSERT_TRUE(Near(frame.At(x, y), row)) << "at window " << x << ", " << y;
    }
}

TEST_F(StretchedPictureTest, TheImageDrawsItselfSlicedInItsOwnColourAndItsControlsTint) {
    auto& image = Engine::Ui::CreateImage(canvas, "Face", {0, 0}, {330, 230}, Engine::Color::Rgb(0xFFD166));
    image.SetSprite(KitPicture(KitButton::Key, false));
    auto& stretched = StretchedPicture::Apply(image, KitAspect(KitButton::Key), KitCorners(KitButton::Key));
    EXPECT_EQ(image.type, Engine::ImageType::Sliced);
    EXPECT_EQ(image.GetSceneObject().ChildCount(), 0) << "no copies";
    stretched.color = Engine::Color::White().WithAlpha(0.25f);
    app.RunFrame();
    EXPECT_FLOAT_EQ(image.color.a, 0.25f) << "a fade of the picture reaches the image";
    // Laid at 230 x 230: the corners keep the picture's own shape.
    EXPECT_NEAR(image.SlicedPictureSize().x, 230.0f, 1e-3f);
    EXPECT_NEAR(image.SlicedPictureSize().y, 230.0f, 1e-3f);
}

TEST_F(StretchedPictureTest, AKitButtonOfTheKitsOwnShapeIsDrawnInOnePiece) {
    // 460 by 150 is about 3.07 to 1 and is drawn whole. 700 by 150 is about 4.67 to 1, too wide
    // for the same picture, and gets the copies.
    auto& button = CreateKitButton(canvas, "Go", "Go", {0, 0}, {460, 150}, KitButton::Go, 56);
    EXPECT_EQ(button.GetSceneObject().GetComponent<StretchedPicture>(), nullptr);
    auto& wide = CreateKitButton(canvas, "Wide", "Go", {0, 300}, {700, 150}, KitButton::Go, 56);
    EXPECT_NE(wide.GetSceneObject().GetComponent<StretchedPicture>(), nullptr);
}

} // namespace
