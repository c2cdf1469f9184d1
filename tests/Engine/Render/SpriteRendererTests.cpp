/*
 * Draws sprites through a camera into a 100 x 100 headless frame and reads pixels back to check
 * place, mirroring, order, colour and SVG size. The fixture begins the frame and clears it to
 * black before a test body runs, so an untouched pixel reads as black. Tests draw one sprite
 * directly or let DrawAll go through the sprites of the scene.
 */
#include "Engine/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Core/Application.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/PictureCache.h"

namespace Engine {
namespace {

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 Black{0, 0, 0, 255};

class WorldDrawing : public ::testing::Test {
protected:
    Application app;
    HeadlessRenderer renderer{HeadlessOptions{100, 100, true}};
    // Built on renderer, so it is declared after it and destroyed before it.
    PictureCache pictures{renderer};
    Camera* camera = nullptr;

    void SetUp() override {
        // The size is half the visible height: 5 units up and 5 down share 100 rows, which gives
        // 10 pixels per unit.
        camera = &CreateObject("Camera").AddComponent<Camera>();  // size 5: 10 pixels per unit here
        renderer.BeginFrame();
        renderer.Clear(Color::Black());
    }

    // The position is the sprite's centre; the default 2 x 2 units cover 20 x 20 pixels whatever
    // the picture's own resolution.
    SpriteRenderer& MakeSprite(Vector3 position, RgbaImage picture, Vector2 size = {2, 2}) {
        auto& object = CreateObject("Sprite");
        object.GetTransform().SetPosition(position);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = Sprite{.texture = renderer.CreateTexture(picture, TextureOptions{false}), .size = size};
        return sprite;
    }
};

TEST_F(WorldDrawing, CameraMapsWorldToScreenAndBack) {
    const Size screen{200, 100};
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(screen), 10.0f);
    // The screen centre is (100, 50), so x is 100 + 1 * 10 = 110 and y is 50 - 2 * 10 = 30.
    const Vector2 p = camera->WorldToScreenPoint(Vector3{1, 2, 0}, screen);
    EXPECT_FLOAT_EQ(p.x, 110.0f);
    EXPECT_FLOAT_EQ(p.y, 30.0f);  // world up is screen up
    camera->GetTransform().SetPosition(Vector3{3, -1, -10});
    // With the camera at (3, -1) the point lands on pixel (75, 0), and the way back must undo both
    // the shift and the flipped y.
    const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(Vector3{0.5f, 4, 0}, screen), screen);
    EXPECT_NEAR(back.x, 0.5f, 1e-4f);
    EXPECT_NEAR(back.y, 4.0f, 1e-4f);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(WorldDrawing, SpriteCoversItsWorldRectangle) {
    auto& sprite = MakeSprite(Vector3{1, 1, 0}, RgbaImage(2, 2, Red));
    sprite.Draw(renderer, *camera, pictures);
    const RgbaImage frame = renderer.ReadPixels();
    // Centre (1, 1) is pixel (60, 40); 2 units are 20 pixels.
    EXPECT_EQ(frame.At(60, 40), Red);
    // The square spans columns 50 to 70 and rows 30 to 50: this point is just inside a corner, the
    // next two are 3 pixels outside.
    EXPECT_EQ(frame.At(52, 32), Red);
    EXPECT_EQ(frame.At(47, 40), Black);
    EXPECT_EQ(frame.At(60, 53), Black);
}

TEST_F(WorldDrawing, FlipXMirrorsThePicture) {
    RgbaImage picture(2, 1, Red);
    picture.Set(1, 0, Blue);
    auto& sprite = MakeSprite(Vector3{0, 0, 0}, picture);
    sprite.Draw(renderer, *camera, pictures);
    RgbaImage frame = renderer.ReadPixels();
    // The sprite spans columns 40 to 60, so both samples keep clear of the outer edges and of the
    // seam in the middle.
    EXPECT_EQ(frame.At(43, 50), Red);
    EXPECT_EQ(frame.At(57, 50), Blue);
    renderer.Clear(Color::Black());
    sprite.flipX = true;
    sprite.Draw(renderer, *camera, pictures);
    frame = renderer.ReadPixels();
    EXPECT_EQ(frame.At(43, 50), Blue);
    EXPECT_EQ(frame.At(57, 50), Red);
}

TEST_F(WorldDrawing, HigherSortingOrderDrawsOnTop) {
    // The sprite meant to be on top is made first, so drawing in order of creation would leave red
    // in front.
    auto& top = MakeSprite(Vector3{0, 0, 0}, RgbaImage(1, 1, Blue));
    auto& bottom = MakeSprite(Vector3{0, 0, 0}, RgbaImage(1, 1, Red));
    top.sortingOrder = 5;
    bottom.sortingOrder = -1;
    SpriteRenderer::DrawAll(renderer, *camera, pictures);
    EXPECT_EQ(renderer.ReadPixels().At(50, 50), Blue);
    const auto order = SpriteRenderer::InDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    // The list runs from back to front, lowest sortingOrder first.
    EXPECT_EQ(order.front(), &bottom);
}

TEST_F(WorldDrawing, ColourAlphaAndDisabledSpritesAreRespected) {
    auto& sprite = MakeSprite(Vector3{0, 0, 0}, RgbaImage(1, 1, Rgba8{255, 255, 255, 255}));
    sprite.color = Color(1, 0, 0, 0.5f);
    sprite.Draw(renderer, *camera, pictures);
    const Rgba8 half = renderer.ReadPixels().At(50, 50);
    // Half of 255 over black is about 128.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    renderer.Clear(Color::Black());
    sprite.SetEnabled(false);
    SpriteRenderer::DrawAll(renderer, *camera, pictures);
    EXPECT_EQ(renderer.ReadPixels().At(50, 50), Black);
}

TEST_F(WorldDrawing, SvgSpriteIsRasterizedAtTheSizeItCoversOnScreen) {
    const std::string path = testing::TempDir() + "sprite-square.svg";
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#00ff00"/></svg>)";
    auto& object = CreateObject("Svg");
    object.GetTransform().SetLocalScale(Vector3{1.5f, 1.5f, 1});
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite{.picture = path, .size = {2, 2}};
    sprite.Draw(renderer, *camera, pictures);
    // 2 units x 1.5 scale x 10 pixels per unit.
    EXPECT_EQ(pictures.Get(path, Vector2{30, 30})->Width(), 30);
    EXPECT_EQ(pictures.Count(), 1u);
    EXPECT_EQ(renderer.ReadPixels().At(50, 50), (Rgba8{0, 255, 0, 255}));
}

} // namespace
} // namespace Engine
