/*
 * Checks pictures that are stretched to other proportions without distorting their corners. The
 * first test draws a panel without a display and reads single pixels back. The others look at the
 * objects: the original image turns clear and four copies of its picture cover a quarter each,
 * following its sprite and tint from frame to frame. Kit buttons get this treatment only when
 * their shape differs from that of their picture.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/Button.h"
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

TEST_F(StretchedPictureTest, TheCopiesFollowThePictureItsTintAndTheControlsTintAndTheImageStaysClear) {
    auto& image = Engine::Ui::CreateImage(canvas, "Face", {0, 0}, {330, 230});
    image.sprite = Engine::UiSprite{KitPicture(KitButton::Key, false), nullptr, Engine::Color::Rgb(0xFFD166)};
    auto& stretched = StretchedPicture::Apply(image, KitAspect(KitButton::Key), KitCorners(KitButton::Key));
    EXPECT_EQ(image.color.a, 0.0f) << "the image takes taps but draws nothing of its own";
    // Changed after Apply, so the copies can only match if they are brought up to date while
    // frames run.
    image.sprite->picture = KitPicture(KitButton::Key, true);
    image.sprite->tint = Engine::Color::Rgb(0x7BC96F);
    image.SetTransitionTint(Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    app.RunFrame();
    const auto copies = image.GetSceneObject().GetComponentsInChildren<Engine::Image>(true);
    ASSERT_EQ(copies.size(), 5u) << "the image and its four copies";
    for (auto* copy : copies) {
        // The search returns the image itself along with its children, and its colour is not that
        // of the copies.
        if (copy == &image) continue;
        EXPECT_EQ(copy->sprite, image.sprite);
        EXPECT_NEAR(copy->color.r, 0.5f, 1e-5f);
        // Each copy covers its quarter and reaches past it by more than its corner.
        const auto size = copy->Rect()->Size();
        // The image is 330 by 230, so a quarter is 165 by 115. What is left of a copy without its
        // corner has to fill that.
        EXPECT_GE(size.x * (1.0f - stretched.corners.x), 165.0f);
        EXPECT_GE(size.y * (1.0f - stretched.corners.y), 115.0f);
        // The copies stay square although the quarters are not, so they overlap instead of being
        // squeezed.
        EXPECT_NEAR(size.x / size.y, 1.0f, 1e-4f) << "never distorted";
    }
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
