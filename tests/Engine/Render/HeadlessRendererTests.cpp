/*
 * Draws small scenes with the headless renderer and compares single pixels of the read-back frame
 * with colours worked out by hand. The fixture gives its tests a surface already begun and cleared
 * to black, so a test only draws, calls ReadPixels and checks points inside and outside the drawn
 * shape. Other tests build their own renderer to cover running without a surface, empty images,
 * PNG files and a real SDL window. Blending is also checked on RgbaImage alone, with no renderer
 * involved.
 */
#include "Engine/Render/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "Engine/Render/SdlWindowRenderer.h"
#include "RenderTestSupport.h"

namespace Engine {
namespace {

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 Black{0, 0, 0, 255};

// Compares channel by channel, alpha included, so a colour matches only if its worst channel is
// within the tolerance. The slack absorbs rounding in blending and scaling.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

::testing::AssertionResult PixelIs(const RgbaImage& image, int x, int y, Rgba8 expected, int tolerance = 2) {
    const Rgba8 actual = image.At(x, y);
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    // The casts to int make the stream print channel values as numbers instead of characters.
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(actual.r) << "," << int(actual.g) << ","
                                         << int(actual.b) << "," << int(actual.a) << " expected " << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
}

class HeadlessSurface : public ::testing::Test {
protected:
    HeadlessRenderer renderer{HeadlessOptions{64, 48, true}};

    // Clearing to a known colour lets a test prove that a pixel was left untouched by expecting
    // black there.
    void SetUp() override {
        renderer.BeginFrame();
        renderer.Clear(Color::Black());
    }
};

TEST_F(HeadlessSurface, ReportsItsSize) {
    EXPECT_TRUE(renderer.HasSurface());
    EXPECT_EQ(renderer.OutputSize(), (Size{64, 48}));
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 48);
}

// A rectangle covers its left and top edges but not its right and bottom ones: x 10 with width 20
// fills columns 10 to 29, and y 5 with height 10 fills rows 5 to 14. The four points sit right at
// those borders to catch an error of one pixel.
TEST_F(HeadlessSurface, FilledRectIsSeenByReadPixels) {
    renderer.FillRect(Rect{10, 5, 20, 10}, Color(1, 0, 0, 1));
    renderer.EndFrame();
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 10, 5, Red));
    EXPECT_TRUE(PixelIs(frame, 29, 14, Red));
    EXPECT_TRUE(PixelIs(frame, 30, 14, Black));
    EXPECT_TRUE(PixelIs(frame, 9, 5, Black));
}

// Half of red over half of blue is 127.5 in each channel, so rounding may go either way. The
// target stays opaque although the source is not.
TEST_F(HeadlessSurface, HalfTransparentRectBlendsOverTheBackground) {
    renderer.Clear(Color(0, 0, 1, 1));
    renderer.FillRect(Rect{0, 0, 8, 8}, Color(1, 0, 0, 0.5f));
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 4, 4, Rgba8{128, 0, 127, 255}, 3));
}

// Each texel of the 2x2 picture becomes a 10x10 block, so x 2 lands in the left texel and x 17 in
// the right one. The second copy starts at x 30, which puts the same texels at 32 and 47.
TEST_F(HeadlessSurface, TextureIsDrawnScaledAndTinted) {
    RgbaImage picture(2, 2, Rgba8{255, 255, 255, 255});
    picture.Set(1, 0, Blue);
    const auto texture = renderer.CreateTexture(picture, TextureOptions{false});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);

    renderer.DrawTexture(*texture, TextureDraw{Rect{0, 0, 20, 20}});
    renderer.DrawTexture(*texture, TextureDraw{.destination = Rect{30, 0, 20, 20}, .color = Color(0, 1, 0, 1)});
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 2, 2, Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(PixelIs(frame, 17, 2, Blue));
    EXPECT_TRUE(PixelIs(frame, 32, 2, Rgba8{0, 255, 0, 255}));  // white times green
    EXPECT_TRUE(PixelIs(frame, 47, 2, Black));                  // blue times green
}

// Unflipped, x 2 would show the red texel and x 17 the blue one, so the swapped colours prove the
// mirroring.
TEST_F(HeadlessSurface, FlipMirrorsTheTexture) {
    RgbaImage picture(2, 1, Rgba8{255, 0, 0, 255});
    picture.Set(1, 0, Blue);
    const auto texture = renderer.CreateTexture(picture, TextureOptions{false});
    renderer.DrawTexture(*texture, TextureDraw{.destination = Rect{0, 0, 20, 10}, .flip = Flip::Horizontal});
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 2, 5, Blue));
    EXPECT_TRUE(PixelIs(frame, 17, 5, Red));
}

TEST_F(HeadlessSurface, RotationTurnsAroundThePivot) {
    RgbaImage picture(1, 1, Red);
    const auto texture = renderer.CreateTexture(picture, TextureOptions{false});
    // A 20x4 bar turned 90 degrees around its centre (32, 24) stands upright.
    renderer.DrawTexture(*texture, TextureDraw{.destination = Rect{22, 22, 20, 4}, .rotation = 90.0f});
    const RgbaImage frame = renderer.ReadPixels();
    // Upright, the bar spans x 30 to 34 and y 14 to 34. This point is covered only after the turn,
    // and the next one, (24, 24), only before it.
    EXPECT_TRUE(PixelIs(frame, 32, 16, Red));
    EXPECT_TRUE(PixelIs(frame, 24, 24, Black));
}

TEST_F(HeadlessSurface, ClipRectsNestAndRestore) {
    renderer.PushClipRect(Rect{0, 0, 32, 48});
    renderer.PushClipRect(Rect{16, 0, 48, 48});  // intersection: x 16..32
    renderer.FillRect(Rect{0, 0, 64, 48}, Color(1, 0, 0, 1));
    renderer.PopClipRect();
    // With the inner clip popped, the outer one must be back in force: x 10 can be painted again,
    // while x 40 remains outside.
    renderer.FillRect(Rect{0, 40, 64, 8}, Color(0, 0, 1, 1));  // clipped to x < 32
    renderer.PopClipRect();
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 10, 10, Black));
    EXPECT_TRUE(PixelIs(frame, 20, 10, Red));
    EXPECT_TRUE(PixelIs(frame, 40, 10, Black));
    EXPECT_TRUE(PixelIs(frame, 10, 44, Blue));
    EXPECT_TRUE(PixelIs(frame, 40, 44, Black));
}

// The two clips share no pixel. Their empty intersection must block all drawing and not be
// mistaken for having no clip; the points checked lie one in each rectangle.
TEST_F(HeadlessSurface, DisjointClipRectsDrawNothing) {
    renderer.PushClipRect(Rect{0, 0, 10, 10});
    renderer.PushClipRect(Rect{20, 20, 10, 10});
    renderer.FillRect(Rect{0, 0, 64, 48}, Color(1, 0, 0, 1));
    renderer.PopClipRect();
    renderer.PopClipRect();
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 5, 5, Black));
    EXPECT_TRUE(PixelIs(frame, 25, 25, Black));
}

// The indices choose the corners (0,0), (40,0) and (40,40), so the filled area is where x is
// greater than y. The fourth vertex is passed but not referenced, and a null texture leaves the
// plain vertex colours.
TEST_F(HeadlessSurface, GeometryFillsItsTriangles) {
    const Color green(0, 1, 0, 1);
    const Vertex quad[] = {{{0, 0}, green, {}}, {{40, 0}, green, {}}, {{40, 40}, green, {}}, {{0, 40}, green, {}}};
    const int indices[] = {0, 1, 2};  // only the upper right half
    renderer.DrawGeometry(nullptr, quad, indices);
    const RgbaImage frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 35, 5, Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(PixelIs(frame, 5, 35, Black));
}

TEST_F(HeadlessSurface, TexturesOutlivingTheRendererAreHarmless) {
    std::shared_ptr<Texture> texture;
    {
        HeadlessRenderer shortLived(HeadlessOptions{8, 8, true});
        texture = shortLived.CreateTexture(RgbaImage(2, 2, Red));
        ASSERT_NE(texture->Handle(), nullptr);
    }
    // SDL destroys a renderer's textures along with it, so the surviving object must have lost its
    // handle by now, or its destructor would free it twice.
    EXPECT_EQ(texture->Handle(), nullptr);
    texture.reset();  // must not free what SDL already freed
}

// Without a surface, drawing calls are accepted and textures still report their sizes, so code
// that measures pictures keeps working. Only reading or saving a frame shows that there are no
// pixels.
TEST(HeadlessRenderer, WithoutSurfaceDrawsNothingAndKeepsSizes) {
    HeadlessRenderer renderer;
    EXPECT_FALSE(renderer.HasSurface());
    EXPECT_EQ(renderer.OutputSize(), (Size{1280, 720}));
    renderer.BeginFrame();
    renderer.Clear(Color::White());
    renderer.FillRect(Rect{0, 0, 10, 10}, Color::Black());
    renderer.EndFrame();
    const auto texture = renderer.CreateTexture(RgbaImage(3, 4));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_TRUE(renderer.ReadPixels().Empty());
    EXPECT_FALSE(renderer.SaveFramePng((Testing::TestDataDir() / "none.png").string()));
}

TEST(HeadlessRenderer, EmptyImageGivesNoTexture) {
    HeadlessRenderer renderer(HeadlessOptions{8, 8, true});
    EXPECT_EQ(renderer.CreateTexture(RgbaImage{}), nullptr);
}

// PNG is lossless and both fills are opaque, so the colours are compared exactly, without a
// tolerance.
TEST(Png, FrameWrittenAndReadBackKeepsItsPixels) {
    HeadlessRenderer renderer(HeadlessOptions{16, 16, true});
    renderer.BeginFrame();
    renderer.Clear(Color(0, 0, 1, 1));
    renderer.FillRect(Rect{0, 0, 8, 16}, Color(1, 0, 0, 1));
    renderer.EndFrame();
    const std::string path = (Testing::TestDataDir() / "frame.png").string();
    ASSERT_TRUE(renderer.SaveFramePng(path));

    std::string error;
    const auto loaded = LoadImageFile(path, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width, 16);
    EXPECT_EQ(loaded->height, 16);
    EXPECT_EQ(loaded->At(2, 2), Red);
    EXPECT_EQ(loaded->At(12, 2), Blue);
}

// Exact equality requires straight alpha all the way through. Premultiplying would lose precision:
// 10 at alpha 40 becomes about 2, which converts back to about 13.
TEST(Png, TranslucentPixelsRoundTrip) {
    RgbaImage image(3, 1);
    image.Set(0, 0, Rgba8{10, 20, 30, 40});
    image.Set(2, 0, Rgba8{200, 100, 50, 255});
    const std::string path = (Testing::TestDataDir() / "translucent.png").string();
    ASSERT_TRUE(SavePng(image, path));
    const auto loaded = LoadImageFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels, image.pixels);
}

TEST(Png, MissingFileIsReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(LoadImageFile((Testing::TestDataDir() / "does-not-exist.png").string(), &error));
    EXPECT_FALSE(error.empty());
}

TEST(RgbaImage, BlendOverMixesStraightAlpha) {
    RgbaImage base(1, 1, Rgba8{0, 0, 255, 255});
    base.BlendOver(RgbaImage(1, 1, Rgba8{255, 0, 0, 128}), 0, 0);
    EXPECT_TRUE(Near(base.At(0, 0), Rgba8{128, 0, 127, 255}));
    RgbaImage clear(1, 1);
    // The base is fully transparent here, so the result must take the source's alpha and colour as
    // they are; scaling red by its alpha would leave 128 instead of 255.
    clear.BlendOver(RgbaImage(1, 1, Rgba8{255, 0, 0, 128}), 0, 0);
    EXPECT_EQ(clear.At(0, 0), (Rgba8{255, 0, 0, 128}));  // over nothing, the colour stays whole
}

TEST(SdlWindowRenderer, OpensTheGameWindowAndFallsBackToSoftware) {
    // Under the dummy video driver there is no GPU, so this takes the software path.
    SdlWindowRenderer window;
    ASSERT_NE(window.Window(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window.Window()), "Hollowpine Tables");
    // Sized from the display: the dummy driver's one is 1024 x 768.
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_EQ(window.OutputSize(), WindowSizeForDisplay({usable.w, usable.h}, 1.0f));
    EXPECT_FALSE(window.IsFullscreen());
    window.BeginFrame();
    window.Clear(Color::Black());
    window.FillRect(Rect{0, 0, 4, 4}, Color(1, 0, 0, 1));
    // Read before EndFrame, because SDL does not guarantee the back buffer's contents once a frame
    // has been presented.
    EXPECT_TRUE(PixelIs(window.ReadPixels(), 1, 1, Red));
    window.EndFrame();
}

} // namespace
} // namespace Engine
