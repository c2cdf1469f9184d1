/*
 * Checks text layout from two sides: the numbers the widget reports, and the ink that ends up in a
 * headless frame. Make places one white text in the middle of the canvas, Draw runs and renders a
 * frame, and InkColumns then measures the drawn picture. Layout options are set between Make and
 * Draw so that the frame picks them up. The window is half the canvas size, so 100 canvas units
 * cover 50 pixels.
 */
#include "Engine/UI/Text.h"

#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <string>

namespace Engine {
namespace {

class TextWidgetTest : public Testing::UiTest {
protected:
    HeadlessRenderer headless{HeadlessOptions{960, 540, true}};  // half of the canvas
    SceneRenderer scene{headless};
    SceneObject& canvas = Ui::CreateCanvas("Canvas");

    Text& Make(const std::string& value, Vector2 size) {
        Text& text = Ui::CreateText(canvas, "Text", value, {0, 0}, size, 40);
        // InkColumns looks at the red channel only, so the text needs a colour with strong red.
        text.color = Color::White();
        return text;
    }
    void Draw() {
        app.RunFrame();
        scene.RenderFrame();
    }
    // Leftmost and rightmost columns with ink, in window pixels.
    std::pair<int, int> InkColumns() {
        const RgbaImage frame = headless.ReadPixels();
        // Without any ink left stays at the width and right at -1, which lets a caller tell an
        // empty frame by right < 0.
        int left = frame.width, right = -1;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.At(x, y).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
};

struct AutoSizeCase {
    const char* name;
    const char* text;
    Vector2 box;
    float expectedMin;
    float expectedMax;
};

class AutoSize : public TextWidgetTest, public ::testing::WithParamInterface<AutoSizeCase> {};

// The size must lie in the expected range, which is exact where both ends are equal: 80 to 80 for
// the short text, 12 to 12 for the long one.
TEST_P(AutoSize, PicksTheLargestSizeThatFitsBetweenMinAndMax) {
    Text& text = Make(GetParam().text, GetParam().box);
    text.autoSize = true;
    text.wrap = false;
    text.minFontSize = 12;
    text.maxFontSize = 80;
    Draw();
    EXPECT_GE(text.FontSize(), GetParam().expectedMin);
    EXPECT_LE(text.FontSize(), GetParam().expectedMax);
    // At the minimum size the text may be wider than its box, so the width is checked only above
    // it. One unit is allowed for rounding.
    if (text.FontSize() > text.minFontSize) {
        EXPECT_LE(text.PreferredWidth(), GetParam().box.x + 1.0f) << "it fits";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSize,
    ::testing::Values(AutoSizeCase{"ShortTextInABigBoxTakesTheMaximum", "7", {600, 200}, 80, 80},
                      AutoSizeCase{"LongTextInATinyBoxStopsAtTheMinimum", "Seven times eight is fifty-six, always", {60, 30}, 12, 12},
                      AutoSizeCase{"InBetweenTheWidthDecides", "Seven times eight", {300, 200}, 20, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextWidgetTest, AutoAlignmentPutsRightToLeftParagraphsOnTheRight) {
    Text& text = Make("שלום", {1600, 100});
    text.alignment = TextAlignment::Auto;
    Draw();
    const auto [left, right] = InkColumns();
    // Stops here if nothing was drawn, since the column checks below would mean little.
    ASSERT_GE(right, 0);
    // The rectangle spans window x 80 to 880.
    EXPECT_GT(left, 480) << "Hebrew starts from the right edge";
    // Ink has to end within 20 pixels of the rectangle's right edge, and not beyond it.
    EXPECT_GT(right, 860);
    EXPECT_LE(right, 880);

    // The alignment stays Auto; only the new content moves the text to the other side.
    text.SetText("Hello");
    Draw();
    const auto [latinLeft, latinRight] = InkColumns();
    EXPECT_LT(latinRight, 480) << "Latin starts from the left edge";
    EXPECT_GE(latinLeft, 80);
    EXPECT_LT(latinLeft, 100);
}

TEST_F(TextWidgetTest, LinksAreFoundUnderThePointAndNowhereElse) {
    Text& text = Make("<link=\"first\">AAAA</link> and <link=\"second\">BBBB</link>", {1600, 100});
    text.alignment = TextAlignment::Left;
    Draw();
    // The text starts at the rectangle's left edge, x = -800 on the canvas.
    EXPECT_EQ(text.FindLinkAtCanvasPoint({-780, 0}), std::optional<std::string>("first"));
    const float width = text.PreferredWidth();
    // Ten units in from the end of the text, so inside the last B. The preferred width counts the
    // visible text, not the link tags.
    EXPECT_EQ(text.FindLinkAtCanvasPoint({-800 + width - 10, 0}), std::optional<std::string>("second"));
    // Both links show four letters, so the middle of the line falls into the words that join them.
    EXPECT_EQ(text.FindLinkAtCanvasPoint({-800 + width / 2, 0}), std::nullopt) << "the words between the links";
    // The rectangle is 100 high and ends at y = 50, far below 300.
    EXPECT_EQ(text.FindLinkAtCanvasPoint({-780, 300}), std::nullopt) << "above the line";
}

TEST_F(TextWidgetTest, StaysAtItsCanvasSizeWhateverTheWindowSoItIsRasterizedSharp) {
    Text& text = Make("Sharp", {1600, 200});
    text.fontSize = 100;
    text.alignment = TextAlignment::Left;
    Draw();
    const auto [left, right] = InkColumns();
    // At half the canvas size the ink is about half as wide as the text is in canvas units.
    const float expected = text.PreferredWidth() * 0.5f;
    // Both columns are part of the ink, hence the + 1. The 15 percent leaves room for the blank
    // margins of the outer letters, which count towards the preferred width but leave no ink.
    EXPECT_NEAR(static_cast<float>(right - left + 1), expected, expected * 0.15f);
}

} // namespace
} // namespace Engine
