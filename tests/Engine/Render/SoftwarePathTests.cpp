// The software surface draws upright quads, tints and turned pictures through quicker
// paths than textured triangles; they must show the same picture.
#include "Engine/Render/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 Black{0, 0, 0, 255};

bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class SoftwarePaths : public ::testing::Test {
protected:
    HeadlessRenderer renderer{HeadlessOptions{80, 60, true}};
    std::shared_ptr<Texture> redBlue;  // left half red, right half blue

    void SetUp() override {
        renderer.BeginFrame();
        renderer.Clear(Color::Black());
        RgbaImage picture(2, 1, Red);
        picture.Set(1, 0, Blue);
        redBlue = renderer.CreateTexture(picture, TextureOptions{false});
    }
    // A quad as two triangles, corners given clockwise from the picture's top left.
    void DrawQuad(const Texture* texture, Vector2 tl, Vector2 tr, Vector2 br, Vector2 bl, Color color,
                  Vector2 uvTl = {0, 0}, Vector2 uvBr = {1, 1}) {
        const Vertex v[] = {{tl, color, uvTl}, {tr, color, {uvBr.x, uvTl.y}}, {br, color, uvBr}, {bl, color, {uvTl.x, uvBr.y}}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        renderer.DrawGeometry(texture, v, indices);
    }
    Rgba8 At(int x, int y) { return renderer.ReadPixels().At(x, y); }
};

TEST_F(SoftwarePaths, UprightQuadsShowTheirPartOfThePictureMirroredWhenItsUvRunsBack) {
    DrawQuad(redBlue.get(), {0, 0}, {40, 0}, {40, 20}, {0, 20}, Color::White());
    DrawQuad(redBlue.get(), {0, 30}, {40, 30}, {40, 50}, {0, 50}, Color::White(), {1, 0}, {0, 1});  // u from 1 to 0
    DrawQuad(redBlue.get(), {50, 0}, {70, 0}, {70, 20}, {50, 20}, Color::White(), {0.5f, 0}, {1, 1});  // the right half
    EXPECT_TRUE(Near(At(5, 10), Red));
    EXPECT_TRUE(Near(At(35, 10), Blue));
    EXPECT_TRUE(Near(At(5, 40), Blue));
    EXPECT_TRUE(Near(At(35, 40), Red));
    EXPECT_TRUE(Near(At(52, 10), Blue));
    EXPECT_TRUE(Near(At(68, 10), Blue));
}

TEST_F(SoftwarePaths, TintedDrawsDoNotChangeThePictureForLaterDraws) {
    DrawQuad(redBlue.get(), {0, 0}, {40, 0}, {40, 20}, {0, 20}, Color(1, 1, 1, 0.5f));
    renderer.DrawTexture(*redBlue, TextureDraw{.destination = Rect{0, 30, 40, 20}, .color = Color(0, 1, 1, 1)});
    renderer.DrawTexture(*redBlue, TextureDraw{.destination = Rect{40, 30, 40, 20}});
    EXPECT_TRUE(Near(At(5, 10), Rgba8{128, 0, 0, 255}));  // half red over black
    EXPECT_TRUE(Near(At(35, 10), Rgba8{0, 0, 128, 255}));
    EXPECT_TRUE(Near(At(5, 40), Black));                   // red times cyan
    EXPECT_TRUE(Near(At(35, 40), Blue));                   // blue times cyan
    EXPECT_TRUE(Near(At(45, 40), Red)) << "the untinted picture is still red and blue";
    EXPECT_TRUE(Near(At(75, 40), Blue));
}

TEST_F(SoftwarePaths, ManyTintsOfOnePictureAllShowTheirOwnColour) {
    const auto white = renderer.CreateTexture(RgbaImage(1, 1, Rgba8{255, 255, 255, 255}), TextureOptions{false});
    const auto green = [](int i) { return static_cast<float>(i) / 11.0f; };
    // Twice in the same order, with more tints than are kept in between.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 12; ++i)
            renderer.DrawTexture(*white, TextureDraw{.destination = Rect{static_cast<float>(i) * 6.0f, row * 20.0f, 6, 10},
                                                     .color = Color(0, green(i), 0, 1)});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 12; ++i) {
            const auto expected = static_cast<std::uint8_t>(std::lround(green(i) * 255.0f));
            EXPECT_TRUE(Near(At(i * 6 + 3, row * 20 + 5), Rgba8{0, expected, 0, 255})) << "tint " << i << " row " << row;
        }
}

TEST_F(SoftwarePaths, TurnedQuadCoversWhereItIsTurnedTo) {
    // A 40 x 10 picture (red left, blue right) turned a quarter clockwise about (40, 30):
    // its left end is now at the top.
    DrawQuad(redBlue.get(), {45, 10}, {45, 50}, {35, 50}, {35, 10}, Color::White());
    EXPECT_TRUE(Near(At(40, 15), Red));
    EXPECT_TRUE(Near(At(40, 45), Blue));
    EXPECT_TRUE(Near(At(30, 30), Black)) << "outside the turned bar";
    EXPECT_TRUE(Near(At(50, 30), Black));
    EXPECT_TRUE(Near(At(40, 5), Black));
}

TEST_F(SoftwarePaths, TurnedQuadAtAnAngleKeepsItsArea) {
    RgbaImage white(4, 4, Rgba8{255, 255, 255, 255});
    const auto texture = renderer.CreateTexture(white, TextureOptions{false});
    // A 20 x 20 square turned 45 degrees about (40, 30): a diamond reaching 14 pixels out.
    const float r = 14.142f;
    DrawQuad(texture.get(), {40, 30 - r}, {40 + r, 30}, {40, 30 + r}, {40 - r, 30}, Color(0, 1, 0, 1));
    const RgbaImage frame = renderer.ReadPixels();
    int lit = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) lit += frame.At(x, y).g > 128 ? 1 : 0;
    EXPECT_NEAR(lit, 400, 40);
    EXPECT_TRUE(Near(At(40, 30), Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(40, 18), Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(28, 18), Black)) << "the square's corner is cut away once turned";
}

// A picture of the user interface draws itself as six corners of two triangles without
// indices. Turned (a skeleton's waving arm), it must come out as smooth as the same quad
// drawn with indices: an outline that fades over a pixel, not the staircase of a triangle
// filled texel by nearest texel; and its edge keeps its own colour rather than darkening
// towards the transparent pixels around it.
TEST_F(SoftwarePaths, TurnedPictureOfSixCornersIsSmoothLikeTheIndexedQuad) {
    const auto white = renderer.CreateTexture(RgbaImage(16, 16, Rgba8{255, 255, 255, 255}), TextureOptions{true});
    const float degrees = 20.0f * 3.14159265f / 180.0f;
    const auto corner = [&](float x, float y) {
        return Vector2{20 + x * std::cos(degrees) - y * std::sin(degrees), 30 + x * std::sin(degrees) + y * std::cos(degrees)};
    };
    const Vector2 tl = corner(-12, -12), tr = corner(12, -12), br = corner(12, 12), bl = corner(-12, 12);
    const Color green(0, 1, 0, 1);
    const Vertex six[] = {{tl, green, {0, 0}}, {tr, green, {1, 0}}, {br, green, {1, 1}},
                          {tl, green, {0, 0}}, {br, green, {1, 1}}, {bl, green, {0, 1}}};
    renderer.DrawGeometry(white.get(), six);
    // The same quad with indices, 40 pixels to the right.
    const Vector2 shift{40, 0};
    DrawQuad(white.get(), tl + shift, tr + shift, br + shift, bl + shift, green);
    const RgbaImage frame = renderer.ReadPixels();
    int softEdge = 0, differing = 0, tinged = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgba8 p = frame.At(x, y);
            softEdge += p.g > 40 && p.g < 215 ? 1 : 0;
            differing += std::abs(p.g - frame.At(x + 40, y).g) > 2 ? 1 : 0;
            tinged += p.r > 2 || p.b > 2 ? 1 : 0;
        }
    // A 24 x 24 square's outline is about 96 pixels long; most of it lies between pixels.
    EXPECT_GT(softEdge, 60) << "the turned outline is a staircase";
    EXPECT_EQ(differing, 0) << "six corners and the indexed quad differ";
    EXPECT_EQ(tinged, 0);
    EXPECT_TRUE(Near(At(20, 30), Rgba8{0, 255, 0, 255}));
}

// A turned picture whose shape fills it to its border fades out there (a rasterized
// part of the koala is cut to its outline), and the faded edge is the picture's colour
// at a lower alpha: over white it is lighter, never grey.
TEST_F(SoftwarePaths, TurnedPictureFadesAtItsBorderWithoutADarkFringe) {
    renderer.Clear(Color::White());
    const auto orange = renderer.CreateTexture(RgbaImage(20, 20, Rgba8{255, 128, 0, 255}), TextureOptions{true});
    const float radians = 30.0f * 3.14159265f / 180.0f;
    const auto corner = [&](float x, float y) {
        return Vector2{40 + x * std::cos(radians) - y * std::sin(radians), 30 + x * std::sin(radians) + y * std::cos(radians)};
    };
    DrawQuad(orange.get(), corner(-10, -10), corner(10, -10), corner(10, 10), corner(-10, 10), Color::White());
    const RgbaImage frame = renderer.ReadPixels();
    int edge = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Rgba8 p = frame.At(x, y);
            if (p.b == 255 || p.b == 0) continue;  // the white around it, or the picture itself
            ++edge;
            // Orange over white at alpha a: red stays 255, green 255 - 127 a, blue 255 (1 - a).
            EXPECT_GE(p.r, 252) << x << ", " << y;
            EXPECT_NEAR(p.g, 128 + p.b / 2, 3) << x << ", " << y;
        }
    EXPECT_GT(edge, 40);
}

} // namespace
} // namespace Engine
