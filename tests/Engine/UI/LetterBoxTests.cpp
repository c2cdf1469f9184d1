// Whatever the window's size, the canvas keeps its shape inside it (bars on the spare
// sides) and every control takes taps exactly where its pixels are.
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct WindowSize {
    const char* name;
    int width;
    int height;
};

// Smallest box around the matching pixels, with both ends included. The minima start far above any
// coordinate and maxX at -1, so the first match sets all four, and a negative maxX means that
// nothing matched.
struct Bounds {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    [[nodiscard]] bool Empty() const { return maxX < 0; }
    // The half pixel turns indices into a position: pixels 10 to 19 cover 10 to 20, and (10 + 19)
    // / 2 + 0.5 = 15.
    [[nodiscard]] Vector2 Centre() const {
        return {static_cast<float>(minX + maxX) / 2.0f + 0.5f, static_cast<float>(minY + maxY) / 2.0f + 0.5f};
    }
};

// Allows 2 steps per channel for rounding, as the colours pass through floats on their way to the
// screen. Alpha is not compared.
bool Same(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

// Looks at the whole frame, so one stray pixel of the same colour would stretch the box. Each
// control therefore needs a colour of its own.
Bounds Find(const RgbaImage& frame, Rgba8 colour) {
    Bounds b;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (Same(frame.At(x, y), colour)) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

class ResizedWindow : public Testing::UiTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    // Members are built in the order of their declaration, and scene takes headless, so the
    // renderer has to stay first.
    HeadlessRenderer headless{HeadlessOptions{GetParam().width, GetParam().height, true}};
    SceneRenderer scene{headless};
    SceneObject& canvas = Ui::CreateCanvas("Canvas");

    struct Control {
        SceneObject* object;
        Rgba8 colour;
    };
    std::vector<Control> controls;

    // Gives a control its search colour and enters it in the list the test walks through. The
    // normal colour of a selectable is set to white so that its tint does not shift the shade that
    // Find() looks for.
    void Paint(Graphic& graphic, Rgba8 colour) {
        graphic.color = Color(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
        if (auto* selectable = graphic.GetComponent<Selectable>()) selectable->colors.normalColor = Color::White();
        controls.push_back({&graphic.GetSceneObject(), colour});
    }
};

TEST_P(ResizedWindow, EveryControlIsHitWhereItIsDrawnAndNothingLeavesTheCanvas) {
    // Controls in the corners, at the centre, mirrored, scaled and nested.
    auto& topLeft = Ui::CreateButton(canvas, "TopLeft", "", {0, 0}, {220, 120});
    topLeft.GetComponent<RectTransform>()->Anchor({0, 1});
    Paint(*topLeft.GetComponent<Image>(), {250, 40, 40, 255});

    auto& bottomRight = Ui::CreateToggle(canvas, "BottomRight", {0, 0}, {140, 140});
    bottomRight.GetComponent<RectTransform>()->Anchor({1, 0});
    // The toggle's inner graphic is hidden so that it neither covers the coloured pixels nor takes
    // the hit in place of the toggle. The placeholder of the input field is hidden in the same
    // way.
    bottomRight.graphic->GetSceneObject().SetActive(false);
    Paint(*bottomRight.GetComponent<Image>(), {40, 250, 40, 255});

    auto& centre = Ui::CreateDropdown(canvas, "Centre", {}, {0, 0}, {300, 90});
    Paint(*centre.GetComponent<Image>(), {40, 40, 250, 255});

    auto& mirrored = Ui::CreateButton(canvas, "Mirrored", "", {0, 0}, {260, 80});
    auto* mirroredRect = mirrored.GetComponent<RectTransform>();
    // The anchor point is canvas (-480, -270). Turned over at its left edge, the width of 260
    // spans x from -740 to -480.
    mirroredRect->anchorMin = mirroredRect->anchorMax = {0.25f, 0.25f};
    mirroredRect->pivot = {0.0f, 0.5f};  // mirrored around its left edge: drawn to the left of the anchor
    mirroredRect->SetLocalScale({-1, 1, 1});
    Paint(*mirrored.GetComponent<Image>(), {250, 250, 40, 255});

    auto& holder = Ui::CreateRect(canvas, "Holder", {500, 300}, {400, 200});
    // The parent's scale turns the nested field of 100 x 100 into 150 x 75 canvas units, so
    // drawing and hit testing both have to apply the uneven scale.
    holder.GetTransform().SetLocalScale({1.5f, 0.75f, 1});
    auto& nested = Ui::CreateInputField(holder, "Nested", "", {0, 0}, {100, 100});
    nested.GetComponent<RectTransform>()->Anchor({1, 1});
    nested.placeholder->GetSceneObject().SetActive(false);
    Paint(*nested.GetComponent<Image>(), {250, 40, 250, 255});

    app.RunFrame();
    scene.RenderFrame();
    const RgbaImage frame = headless.ReadPixels();
    const ScreenMapping mapping{{1920, 1080}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    // In the 800 x 600 window the canvas is drawn 800 x 450 px large, which leaves bars of 75 px
    // and a viewport.y of 75.
    const Rect viewport = mapping.ViewportInWindow();

    for (const Control& control : controls) {
        SCOPED_TRACE(control.object->Name());
        const Bounds drawn = Find(frame, control.colour);
        ASSERT_FALSE(drawn.Empty()) << "not drawn at all";
        // One pixel of slack, since scaled edges can fall between pixels.
        EXPECT_GE(static_cast<float>(drawn.minX), viewport.x - 1.0f);
        EXPECT_LE(static_cast<float>(drawn.maxX), viewport.x + viewport.width + 1.0f);
        EXPECT_GE(static_cast<float>(drawn.minY), viewport.y - 1.0f);
        EXPECT_LE(static_cast<float>(drawn.maxY), viewport.y + viewport.height + 1.0f);

        EXPECT_EQ(events->RaycastObject(drawn.Centre()), control.object) << "centre of its pixels";
        // Just inside each corner of its pixels, and just outside its pixels.
        const auto inside = [&](float x, float y) { return events->RaycastObject({x, y}) == control.object; };
        // maxX is the last pixel itself, so the right edge lies at maxX + 1. That is why the
        // offsets look uneven: for pixels 10 to 19 the inner points are 11.5 and 18.5, each 1.5 px
        // inside, and the outer ones 7.5 and 22.5, each 2.5 px outside.
        EXPECT_TRUE(inside(drawn.minX + 1.5f, drawn.minY + 1.5f));
        EXPECT_TRUE(inside(drawn.maxX - 0.5f, drawn.maxY - 0.5f));
        EXPECT_FALSE(inside(drawn.minX - 2.5f, drawn.Centre().y));
        EXPECT_FALSE(inside(drawn.maxX + 3.5f, drawn.Centre().y));
        EXPECT_FALSE(inside(drawn.Centre().x, drawn.minY - 2.5f));
        EXPECT_FALSE(inside(drawn.Centre().x, drawn.maxY + 3.5f));
    }
    // The bars stay empty: nothing of the canvas is drawn past its edges.
    if (viewport.x >= 2.0f) {
        EXPECT_TRUE(Same(frame.At(0, frame.height / 2), {0, 0, 0, 255}));
    }
    if (viewport.y >= 2.0f) {
        EXPECT_TRUE(Same(frame.At(frame.width / 2, 0), {0, 0, 0, 255}));
    }
}

// The first two sizes have the canvas's shape. The ultra-wide one gets bars of 320 px at the
// sides, the others bars above and below.
INSTANTIATE_TEST_SUITE_P(Windows, ResizedWindow,
                         ::testing::Values(WindowSize{"Default1280x720", 1280, 720}, WindowSize{"Small640x360", 640, 360},
                                           WindowSize{"Old800x600", 800, 600}, WindowSize{"Portrait600x1000", 600, 1000},
                                           WindowSize{"UltraWide2560x1080", 2560, 1080}, WindowSize{"Odd333x777", 333, 777}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine
