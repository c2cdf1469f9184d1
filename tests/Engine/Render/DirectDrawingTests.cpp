// The headless software surface writes plain fills, copies and one-colour triangles
// itself instead of leaving them to SDL. Whatever it draws must match SDL's own software
// renderer byte for byte: random scenes are drawn through both and compared, each one
// twice so that the second frame is drawn from the triangle cache. A window drawn in
// software (its surface has no alpha) must show the same colours as the headless surface.
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/SdlRendererBase.h"
#include "Engine/Render/SdlWindowRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace Engine;

namespace {

// SDL's software renderer on a surface, with none of our own drawing in between.
class SdlOnlyRenderer : public SdlRendererBase {
public:
    // The surface is made first because the software renderer draws into it; Attach then hands
    // that renderer to the base.
    SdlOnlyRenderer(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        Attach(SDL_CreateSoftwareRenderer(surface_));
    }
    ~SdlOnlyRenderer() override {
        // The renderer has to be let go before the surface it draws into. Leaving this to the base
        // destructor would be too late, since that runs after this body has freed the surface.
        Detach();
        SDL_FreeSurface(surface_);
    }

private:
    SDL_Surface* surface_;
};

enum class SceneKind { Fills, Copies, Everything };

struct Scenes {
    const char* name;
    SceneKind kind;
};

class DirectDrawing : public ::testing::TestWithParam<Scenes> {};

constexpr int Width = 203;   // odd sizes: rows that are not a multiple of the SIMD width
constexpr int Height = 151;

// One random scene, as steps that draw the same thing on whichever renderer they get
// (renderer 0 or 1, with its own textures).
class SceneMaker {
public:
    // The seed fixes the scene within one build, so a failing round can be repeated. Another
    // toolchain may give a different scene: the standard leaves open how uniform_real_distribution
    // makes its floats and in which order the arguments of a call are evaluated.
    SceneMaker(unsigned seed, SceneKind kind) : random_(seed), kind_(kind) {}

    // The random choices are made here and captured by value, so running a step again, or on the
    // other renderer, draws the same thing. Both texture lists must hold the same pictures in the
    // same order, since sizes are read from the first list only. Copy steps keep a reference to
    // the array, which therefore has to outlive them.
    std::vector<std::function<void(IRenderer&, int)>> Make(const std::vector<std::shared_ptr<Texture>> (&textures)[2]) {
        std::vector<std::function<void(IRenderer&, int)>> steps;
        const Color clear(Byte(), Byte(), Byte(), Alpha());
        steps.push_back([clear](IRenderer& r, int) { r.Clear(clear); });
        int pushed = 0;
        for (int op = 0; op < 60; ++op) {
            // A roll that fails one branch may still match the next. In a Copies scene 0 to 5 all
            // become copies, as 0 to 2 fail the first test but pass the second; in a Fills scene 3
            // to 7 add no step. Everything splits into fills for 0 to 2, copies for 3 to 5 and
            // geometry for 6 and 7. An 8 with three clips open or a 9 with none does nothing.
            const int choice = static_cast<int>(random_() % 10);
            if (choice < 3 && kind_ != SceneKind::Copies) {
                Rect rect{Uniform(-40, Width), Uniform(-40, Height), Uniform(-5, 150), Uniform(-5, 120)};
                if (random_() % 4 == 0) rect = {0, 0, static_cast<float>(Width), static_cast<float>(Height)};
                const Color color(Byte(), Byte(), Byte(), Alpha());
                steps.push_back([rect, color](IRenderer& r, int) { r.FillRect(rect, color); });
            } else if (choice < 6 && kind_ != SceneKind::Fills) {
                steps.push_back(Copy(textures));
            } else if (choice < 8 && kind_ == SceneKind::Everything) {
                steps.push_back(Geometry());
            } else if (choice == 8 && pushed < 3) {
                const Rect clip{Uniform(-20, Width), Uniform(-20, Height), Uniform(-5, 150), Uniform(-5, 120)};
                steps.push_back([clip](IRenderer& r, int) { r.PushClipRect(clip); });
                ++pushed;
            } else if (choice == 9 && pushed > 0) {
                steps.push_back([](IRenderer& r, int) { r.PopClipRect(); });
                --pushed;
            }
        }
        // Closes the clips still open, so the steps leave the clip stack as they found it and the
        // second frame begins under the same conditions as the first.
        for (; pushed > 0; --pushed) steps.push_back([](IRenderer& r, int) { r.PopClipRect(); });
        return steps;
    }

    std::shared_ptr<Texture> TextureFor(IRenderer& renderer, const RgbaImage& image, bool smooth) {
        return renderer.CreateTexture(image, {smooth});
    }

    // A picture with transparent, opaque and half-covered pixels.
    RgbaImage Picture() {
        const int w = 1 + static_cast<int>(random_() % 60), h = 1 + static_cast<int>(random_() % 50);
        RgbaImage image(w, h);
        for (auto& channel : image.pixels) channel = static_cast<std::uint8_t>(random_() % 256);
        for (int i = 0; i < w * h; ++i) {
            const auto k = random_() % 3;
            // About a third of the pixels become fully transparent and a third opaque; the rest
            // keep their random alpha, byte 3 of each pixel. Transparent pixels keep their random
            // colours, so a colour leaking out of them would show.
            if (k == 0) image.pixels[i * 4 + 3] = 0;
            if (k == 1) image.pixels[i * 4 + 3] = 255;
        }
        return image;
    }
    bool Coin() { return random_() % 2 == 0; }

private:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    float Byte() { return static_cast<float>(random_() % 256) / 255.0f; }
    // Gives 0 and 1 at least a quarter of the rolls each; Byte alone would hit either just once in
    // 256. At 0 blending leaves the target as it is, at 1 it replaces it.
    float Alpha() {
        const auto k = random_() % 4;
        return k == 0 ? 0.0f : k == 1 ? 1.0f : Byte();
    }

    std::function<void(IRenderer&, int)> Copy(const std::vector<std::shared_ptr<Texture>> (&textures)[2]) {
        const std::size_t t = random_() % textures[0].size();
        const Texture& sample = *textures[0][t];
        TextureDraw draw;
        float sw = static_cast<float>(sample.Width()), sh = static_cast<float>(sample.Height());
        if (random_() % 3 == 0) {
            Rect source{static_cast<float>(random_() % sample.Width()), static_cast<float>(random_() % sample.Height()), 1, 1};
            // The size is drawn from what is left beside the corner, so the source stays inside
            // the picture: with width 60 and x at 50 it is 1 to 10.
            source.width = static_cast<float>(1 + random_() % (sample.Width() - static_cast<int>(source.x)));
            source.height = static_cast<float>(1 + random_() % (sample.Height() - static_cast<int>(source.y)));
            sw = source.width;
            sh = source.height;
            draw.source = source;
        }
        // Mostly at the picture's own size (the direct path), sometimes scaled.
        const float dw = random_() % 3 == 0 ? Uniform(1, 80) : sw + Uniform(-0.9f, 0.9f);
        // Each axis is rolled separately, so a picture may be stretched in one direction only. The
        // offset of at most 0.9 keeps even a one-pixel source above zero, at about 0.1.
        const float dh = random_() % 3 == 0 ? Uniform(1, 80) : sh + Uniform(-0.9f, 0.9f);
        draw.destination = {Uniform(-60, Width), Uniform(-60, Height), dw, dh};
        draw.color = Coin() ? Color::White() : Color(Byte(), Byte(), Byte(), Alpha());
        if (random_() % 8 == 0) draw.flip = Flip::Horizontal;
        if (random_() % 6 == 0) {
            draw.rotation = Uniform(-180, 180);
            if (Coin()) draw.pivot = Vector2{Uniform(-20, 60), Uniform(-20, 60)};
        }
        return [t, draw, &textures](IRenderer& r, int which) { r.DrawTexture(*textures[which][t], draw); };
    }

    std::function<void(IRenderer&, int)> Geometry() {
        if (Coin()) {
            // Loose triangles, one colour per corner or one for all.
            std::vector<Vertex> vertices;
            // No indices are passed, so the vertices are read three at a time and the count has to
            // be a multiple of three: 3, 6, 9 or 12.
            const int count = 3 * (1 + static_cast<int>(random_() % 4));
            const bool oneColour = Coin();
            const Color shared(Byte(), Byte(), Byte(), Alpha());
            for (int i = 0; i < count; ++i)
                vertices.push_back({{Uniform(-30, Width + 30), Uniform(-30, Height + 30)},
                                    oneColour ? shared : Color(Byte(), Byte(), Byte(), Alpha()),
                                    {Uniform(0, 1), Uniform(0, 1)}});
            return [vertices](IRenderer& r, int) { r.DrawGeometry(nullptr, vertices); };
        }
        // A turned quad of one colour, as radial fills and sprites are drawn.
        const float cx = Uniform(0, Width), cy = Uniform(0, Height), w = Uniform(4, 60), h = Uniform(4, 60);
        const float angle = Uniform(0, 6.28f);
        const float c = std::cos(angle), s = std::sin(angle);
        // Turns a corner given relative to the centre by the angle, then moves it to cx, cy. At
        // angle 0, c is 1 and s is 0, so (-w/2, -h/2) lands at (cx - w/2, cy - h/2).
        const auto at = [&](float x, float y) { return Vector2{cx + x * c - y * s, cy + x * s + y * c}; };
        const Color color(Byte(), Byte(), Byte(), Alpha());
        const std::vector<Vertex> quad = {{at(-w / 2, -h / 2), color, {0, 0}},
                                          {at(w / 2, -h / 2), color, {1, 0}},
                                          {at(w / 2, h / 2), color, {1, 1}},
                                          {at(-w / 2, h / 2), color, {0, 1}}};
        const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
        return [quad, indices](IRenderer& r, int) { r.DrawGeometry(nullptr, quad, indices); };
    }

    std::mt19937 random_;
    SceneKind kind_;
};

TEST_P(DirectDrawing, MatchesSdlsSoftwareRendererByteForByte) {
    SDL_Init(0);
    for (unsigned round = 0; round < 120; ++round) {
        SceneMaker maker(1000 + round, GetParam().kind);
        HeadlessRenderer direct({Width, Height, true});
        SdlOnlyRenderer sdl(Width, Height);
        IRenderer* renderers[2] = {&direct, &sdl};
        std::vector<std::shared_ptr<Texture>> textures[2];
        for (int t = 0; t < 4; ++t) {
            // Picture and filter are rolled once per texture, outside the inner loop, so both
            // renderers get identical ones.
            const RgbaImage picture = maker.Picture();
            const bool smooth = maker.Coin();
            for (int r = 0; r < 2; ++r) textures[r].push_back(maker.TextureFor(*renderers[r], picture, smooth));
        }
        const auto steps = maker.Make(textures);
        for (int frame = 0; frame < 2; ++frame) {
            for (int r = 0; r < 2; ++r) {
                renderers[r]->BeginFrame();
                for (const auto& step : steps) step(*renderers[r], r);
                renderers[r]->EndFrame();
            }
            const RgbaImage ours = direct.ReadPixels();
            const RgbaImage theirs = sdl.ReadPixels();
            ASSERT_EQ(ours.pixels.size(), theirs.pixels.size());
            std::size_t differing = 0;
            // Counts the differing bytes, so a bad scene gives one message instead of thousands.
            // The round in it leads back to the seed: scene 17 has seed 1017.
            for (std::size_t i = 0; i < ours.pixels.size(); ++i) differing += ours.pixels[i] != theirs.pixels[i];
            ASSERT_EQ(differing, 0u) << "scene " << round << ", frame " << frame;
        }
    }
}

TEST_P(DirectDrawing, WindowSurfaceShowsWhatTheHeadlessSurfaceShows) {
    WindowOptions options;
    options.width = Width;
    options.height = Height;
    options.renderer = RendererChoice::Software;
    SdlWindowRenderer window(options);
    // An accelerated window would test the graphics driver and not the software path, so the test
    // stops here if the window did not get a software renderer.
    ASSERT_FALSE(window.IsAccelerated());
    // Without alpha, as X11 windows have it.
    ASSERT_EQ(SDL_GetWindowSurface(window.Window())->format->format, SDL_PIXELFORMAT_RGB888);
    for (unsigned round = 0; round < 60; ++round) {
        SceneMaker maker(5000 + round, GetParam().kind);
        // The headless surface is new for each scene while the window is reused, so the Clear that
        // opens every scene has to wipe the previous picture from the window.
        HeadlessRenderer headless({Width, Height, true});
        IRenderer* renderers[2] = {&headless, &window};
        std::vector<std::shared_ptr<Texture>> textures[2];
        for (int t = 0; t < 4; ++t) {
            const RgbaImage picture = maker.Picture();
            const bool smooth = maker.Coin();
            for (int r = 0; r < 2; ++r) textures[r].push_back(maker.TextureFor(*renderers[r], picture, smooth));
        }
        const auto steps = maker.Make(textures);
        for (int r = 0; r < 2; ++r) {
            renderers[r]->BeginFrame();
            for (const auto& step : steps) step(*renderers[r], r);
            renderers[r]->EndFrame();
        }
        const RgbaImage ours = headless.ReadPixels();
        const RgbaImage shown = window.ReadPixels();
        ASSERT_EQ(ours.pixels.size(), shown.pixels.size());
        std::size_t differing = 0;
        // Steps over whole pixels and compares three of the four bytes, leaving out alpha, which
        // the window surface does not have.
        for (std::size_t i = 0; i < ours.pixels.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c) differing += ours.pixels[i + c] != shown.pixels[i + c];
        ASSERT_EQ(differing, 0u) << "scene " << round;
    }
}

// The scene name becomes part of the test name, so it has to be unique and made of characters
// gtest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Scenes, DirectDrawing,
                         ::testing::Values(Scenes{"Fills", SceneKind::Fills}, Scenes{"Copies", SceneKind::Copies},
                                           Scenes{"EverythingWithClips", SceneKind::Everything}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
