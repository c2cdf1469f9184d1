// The software window draws and shows again only the rectangle that changed: after a run
// of such frames its surface is still, byte for byte, the frame drawn whole.
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/SdlWindowRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

class PartialPresentTest : public Testing::UiTest {
protected:
    static constexpr int Width = 320, Height = 180;
    static WindowOptions Options() {
        WindowOptions options;
        options.width = Width;
        options.height = Height;
        options.renderer = RendererChoice::Software;
        return options;
    }
    PartialPresentTest() {
        Ui::CreateImage(canvas, "Backdrop", {0, 0}, {1920, 1080}, Color(0.2f, 0.3f, 0.8f, 1));
        Ui::CreateImage(canvas, "Hill", {-300, -200}, {900, 500}, Color(0.3f, 0.7f, 0.2f, 1));
        hand = &Ui::CreateImage(canvas, "Hand", {200, 100}, {130, 130}, Color(0.9f, 0.8f, 0.6f, 1));
        eyes = &Ui::CreateImage(canvas, "Eyes", {-600, 300}, {80, 40}, Color(0.1f, 0.1f, 0.1f, 1));
        app.RunFrames(3);  // drawn whole: the first frame, the window shown
    }
    // Runs a frame and compares the window's pixels with the frame drawn whole.
    ::testing::AssertionResult SameAsWholeFrame() {
        app.RunFrame();
        whole.RenderFrame();
        const RgbaImage shown = window.ReadPixels();
        const RgbaImage expected = wholeOutput.ReadPixels();
        if (shown.width != expected.width || shown.height != expected.height) return ::testing::AssertionFailure() << "sizes differ";
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (shown.At(x, y) != expected.At(x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        return ::testing::AssertionSuccess();
    }
    // The window pixels of an image's rectangle now.
    SDL_Rect PixelsOf(const Image& image) {
        const auto corners = image.Rect()->CanvasCorners();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector2 corner : corners) {
            const Vector2 p = Input::Mapping().CanvasToWindow(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
    }
    static bool Covers(const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
    static SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect out;
        SDL_UnionRect(&a, &b, &out);
        return out;
    }

    SdlWindowRenderer window{Options()};
    SceneRenderer scene{window};
    HeadlessRenderer wholeOutput{HeadlessOptions{Width, Height, true}};
    SceneRenderer whole{wholeOutput, SceneRendererOptions{DrawMode::OnRequest}};
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
    Image* hand = nullptr;
    Image* eyes = nullptr;
};

TEST_F(PartialPresentTest, AMovingPictureIsDrawnAndShownInItsOwnRectangleOnly) {
    ASSERT_TRUE(window.PresentsPartially());
    for (int step = 1; step <= 6; ++step) {
        const SDL_Rect before = PixelsOf(*hand);
        // Bobs to the left and back, over the hill's edge.
        hand->Rect()->SetAnchoredPosition({200.0f - 9.0f * static_cast<float>(step % 4), 100.0f});
        ASSERT_TRUE(SameAsWholeFrame()) << "step " << step;
        const SDL_Rect changed = Union(before, PixelsOf(*hand));
        const SDL_Rect shown = window.LastPresentArea();
        EXPECT_TRUE(Covers(shown, changed)) << "step " << step;
        // One pixel around it for smoothed edges, and nothing more.
        EXPECT_LE(shown.w, changed.w + 4) << "step " << step;
        EXPECT_LE(shown.h, changed.h + 4) << "step " << step;
    }
}

TEST_F(PartialPresentTest, ChangesInTwoPlacesAreShownTogetherAndTheWindowStaysTheWholeFrame) {
    // A blink and a bob in one frame, then the eyes opened, then a picture hidden.
    const SDL_Rect handBefore = PixelsOf(*hand);
    eyes->color = Color(0.9f, 0.9f, 0.9f, 1);
    hand->Rect()->SetAnchoredPosition({182, 100});
    ASSERT_TRUE(SameAsWholeFrame());
    EXPECT_TRUE(Covers(window.LastPresentArea(), Union(PixelsOf(*eyes), Union(handBefore, PixelsOf(*hand)))));
    EXPECT_LT(window.LastPresentArea().w * window.LastPresentArea().h, Width * Height);

    eyes->color = Color(0.1f, 0.1f, 0.1f, 1);
    ASSERT_TRUE(SameAsWholeFrame());
    EXPECT_TRUE(Covers(window.LastPresentArea(), PixelsOf(*eyes)));
    EXPECT_LE(window.LastPresentArea().w, PixelsOf(*eyes).w + 4);

    const SDL_Rect gone = PixelsOf(*hand);
    hand->GetSceneObject().SetActive(false);
    ASSERT_TRUE(SameAsWholeFrame()) << "a picture that goes takes the whole frame (the list of pictures changed)";
    EXPECT_TRUE(Covers(window.LastPresentArea(), gone));
}

// Text may reach out of its rectangle. (Its smoothed edges blend a little differently on
// the window's surface than on the headless one, so the pixels are not compared here.)
TEST_F(PartialPresentTest, AChangedTextDrawsTheWholeFrame) {
    auto& caption = Ui::CreateText(canvas, "Caption", "Seven times eight", {0, -420}, {900, 120}, 60);
    app.RunFrames(2);
    caption.SetText("Seven times eight is fifty-six, a longer line than before");
    app.RunFrame();
    EXPECT_EQ(window.LastPresentArea().w, Width);
    EXPECT_EQ(window.LastPresentArea().h, Height);
}

} // namespace
} // namespace Engine
