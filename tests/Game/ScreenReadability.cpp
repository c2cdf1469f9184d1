/*
 * Measures text contrast by drawing the active scene with its texts and again without them: the
 * pixels that differ are the letters, and the second picture shows what lies behind them. The
 * widget tree supplies the texts, their drawing order, ink colours and clip areas, and the
 * pictures are compared inside each text's box. Controls are measured from their rectangles alone.
 * The scene must not change between the two pictures, or the differences would no longer be
 * letters alone.
 */
#include "ScreenReadability.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/IRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTree.h"
#include "Multiplication/UI/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace Hollowpine::Game::Testing {
namespace {

using Multiplication::UI::Composite;
using Multiplication::UI::ContrastRatio;
using Multiplication::UI::MinimumTextContrast;

// A pixel belongs to a text's letters where drawing the text changed it at all (the
// frames are drawn alike to the bit, so even faint letters show as a change).
constexpr int LetterThreshold = 2;
// Fewer changed pixels than this: the text cannot be seen (clipped or scrolled away).
constexpr std::size_t VisibleLetterPixels = 12;
// The share of a text's letter pixels that must reach the contrast: a thin line of a
// picture crossing a letter does not fail it, a background that does not suit it does.
constexpr double ReadableShare = 0.95;

// The alpha is fixed at 1: a pixel read back is a finished picture, the solid ground on which
// CheckText lays the ink.
Engine::Color ColourOf(Engine::Rgba8 pixel) { return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1.0f}; }

// Styling tags go first, so they neither use up the limit nor get cut in half. A text of 41 bytes
// keeps 37 and gains three dots, which makes 40.
std::string Shorten(std::string text) {
    text = Engine::RichText::Strip(text);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Rounds for the message only. A contrast of 4.496 prints as 4.50 and still fails, because the
// comparison uses the unrounded value.
std::string Ratio(double ratio) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", ratio);
    return buffer;
}

// The text is borrowed from the scene and must live until the check ends. Its order is the same
// index that Drawing holds for it, so IsCovered can compare it with the widget on top.
struct DrawnText {
    Engine::Text* text = nullptr;
    Engine::UiElement element;
    std::size_t order = 0;
};

// Every graphic in drawing order over all canvases, and the texts among them.
struct Drawing {
    std::map<const Engine::Graphic*, std::size_t> order;
    std::vector<DrawnText> texts;
};

Drawing Collect(Engine::Vector2 window) {
    Drawing drawing;
    for (auto* canvas : Engine::Canvas::RootCanvasesInDrawOrder())
        for (const auto& element : Engine::UiTree::Collect(*canvas, window)) {
            // Taken before the insertion below, so the first graphic gets 0 and the numbers go on
            // rising from one canvas to the next.
            const std::size_t index = drawing.order.size();
            drawing.order[element.graphic] = index;
            auto* text = dynamic_cast<Engine::Text*>(element.graphic);
            // Leaving out texts that are already off also keeps CheckReadability from switching
            // them on when it restores the list.
            if (!text || !text->IsActiveAndEnabled() || element.alpha <= 0.01f) continue;
            const auto plain = Engine::RichText::Strip(text->GetText());
            if (plain.find_first_not_of(" \t\n") == std::string::npos) continue;
            drawing.texts.push_back({text, element, index});
        }
    return drawing;
}

// The colours the text's letters are drawn in: one per styled run that shows.
std::vector<Engine::Color> InkColours(const DrawnText& drawn) {
    const auto& text = *drawn.text;
    std::vector<Engine::RichSpan> spans;
    if (text.richText)
        spans = Engine::RichText::Parse(text.GetText());
    else
        spans.push_back({text.GetText(), std::nullopt, std::nullopt, {}});
    std::vector<Engine::Color> colours;
    for (const auto& span : spans) {
        if (span.text.find_first_not_of(" \t\n") == std::string::npos) continue;
        // A run's own colour replaces the text's, and its own alpha replaces that colour's alpha.
        // The tint and the element's alpha then multiply the result: a run at alpha 0.5 in an
        // element at 0.5 ends at 0.25 under a white tint.
        Engine::Color colour = span.color.value_or(text.color);
        if (span.alpha) colour.a = *span.alpha;
        colour = colour * text.TransitionTint();
        colour.a *= drawn.element.alpha;
        if (colour.a > 0.01f) colours.push_back(colour);
    }
    return colours;
}

// The text's rectangle in window pixels, cut to its masks and the window.
struct PixelBox {
    // Right and bottom are exclusive. Clipping a text that lies wholly outside its mask leaves
    // them at or below left and top, which Empty reports.
    int left = 0, top = 0, right = 0, bottom = 0;
    [[nodiscard]] bool Empty() const { return right <= left || bottom <= top; }
};

// All four corners are transformed because a rotated or mirrored text may have any of them
// outermost; the box is the upright rectangle around them.
PixelBox BoxOf(const DrawnText& drawn, Engine::Vector2 window) {
    const auto* rect = drawn.text->Rect();
    if (!rect) return {};
    const auto local = rect->LocalRect();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto corner : {Engine::Vector2{local.x, local.y}, Engine::Vector2{local.x + local.width, local.y},
                              Engine::Vector2{local.x, local.y + local.height},
                              Engine::Vector2{local.x + local.width, local.y + local.height}}) {
        const auto p = drawn.element.localToWindow.Apply(Engine::Vector3(corner)).XY();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (const auto& clip = drawn.element.clip) {
        minX = std::max(minX, clip->x), maxX = std::min(maxX, clip->x + clip->width);
        minY = std::max(minY, clip->y), maxY = std::min(maxY, clip->y + clip->height);
    }
    PixelBox box;
    // Rounding goes outwards so that partly covered pixels count: edges at 10.4 and 20.2 give the
    // pixels 10 to 20, with right at 21.
    box.left = std::max(0, static_cast<int>(std::floor(minX)));
    box.top = std::max(0, static_cast<int>(std::floor(minY)));
    box.right = std::min(static_cast<int>(window.x), static_cast<int>(std::ceil(maxX)));
    box.bottom = std::min(static_cast<int>(window.y), static_cast<int>(std::ceil(maxY)));
    return box;
}

// Something that takes taps and is drawn later lies over the text's centre: the text is
// behind it (the task under an open explanation) and is not read.
bool IsCovered(const DrawnText& drawn, const Drawing& drawing, const PixelBox& box, Engine::Vector2 window) {
    // One point stands for the whole text, so a widget that covers only an edge does not hide it.
    const Engine::Vector2 centre{(box.left + box.right) / 2.0f, (box.top + box.bottom) / 2.0f};
    auto* hit = Engine::UiTree::Raycast(centre, window);
    if (!hit || hit == drawn.text) return false;
    const auto found = drawing.order.find(hit);
    if (found == drawing.order.end() || found->second < drawn.order) return false;
    // A text that sits inside the widget that was hit, as a label sits in its button, belongs to
    // it and is still read.
    return !drawn.text->GetSceneObject().IsChildOf(hit->GetSceneObject());
}

// Adds at most one problem. A text that is covered, clipped away or without visible ink returns
// early and is not counted as checked.
void CheckText(const std::string& screen, const DrawnText& drawn, const Drawing& drawing,
               const Engine::RgbaImage& shown, const Engine::RgbaImage& behind, Engine::Vector2 window,
               ReadabilityReport& report) {
    const auto box = BoxOf(drawn, window);
    if (box.Empty() || IsCovered(drawn, drawing, box, window)) return;
    const auto inks = InkColours(drawn);
    if (inks.empty()) return;
    std::vector<double> ratios;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const auto a = shown.At(x, y);
            const auto b = behind.At(x, y);
            const int change = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (change <= LetterThreshold) continue;
            const auto back = ColourOf(b);
            // Contrast cannot exceed 21 : 1, so this is a neutral start for the minimum. A pixel
            // does not tell which run drew it, so each is judged by the least readable ink. The
            // ink is used, not the drawn pixel, since smoothed letter edges are paler than the
            // letter itself.
            double worst = 21.0;
            for (const auto& ink : inks)
                worst = std::min(worst, static_cast<double>(ContrastRatio(Composite(ink, back), back)));
            ratios.push_back(worst);
        }
    if (ratios.size() < VisibleLetterPixels) return;
    ++report.textsChecked;
    std::sort(ratios.begin(), ratios.end());
    // With the ratios rising, this skips the worst twentieth: of 200 pixels, 10 may fall short and
    // the eleventh decides. Below 20 pixels the index is 0, so the worst one decides.
    const double reached = ratios[static_cast<std::size_t>((1.0 - ReadableShare) * static_cast<double>(ratios.size()))];
    if (reached < MinimumTextContrast)
        report.problems.push_back("screen '" + screen + "': text '" + drawn.text->GetSceneObject().Path() + "' (\"" +
                                  Shorten(drawn.text->GetText()) + "\") reaches " + Ratio(reached) +
                                  " : 1 against what is behind it (needs " + Ratio(MinimumTextContrast) + ")");
}

void CheckControls(const std::string& screen, ReadabilityReport& report) {
    for (const auto& root : Engine::SceneManager::ActiveScene().RootObjects())
        for (auto* control : root->GetComponentsInChildren<Engine::Selectable>(false)) {
            if (!control->IsActiveAndEnabled() || !control->IsInteractable()) continue;
            if (!Engine::CanvasGroup::BlocksRaycastsFor(control->GetSceneObject())) continue;
            const auto* rect = control->GetSceneObject().GetComponent<Engine::RectTransform>();
            if (!rect) continue;
            const auto corners = rect->CanvasCorners();
            // Distances between corners stay right for a turned control, where differences in x
            // and y alone would not.
            const float height = (corners[1] - corners[0]).Magnitude();
            const float width = (corners[2] - corners[1]).Magnitude();
            const float shortSide = std::min(width, height);
            ++report.controlsChecked;
            // The small allowance absorbs rounding in the corners: 104.995 passes, 104.9 does not.
            if (shortSide + 0.01f < SmallestControl)
                report.problems.push_back("screen '" + screen + "': control '" + control->GetSceneObject().Path() +
                                          "' is " + Ratio(shortSide) + " px on its short side (needs " +
                                          Ratio(SmallestControl) + ")");
        }
}

} // namespace

ReadabilityReport CheckReadability(const std::string& screen, Engine::SceneRenderer& scene) {
    ReadabilityReport report;
    const Engine::Vector2 window = scene.WindowSize();
    scene.RenderFrame();
    const auto shown = scene.Renderer().ReadPixels();
    const auto drawing = Collect(window);
    // All texts go off together, so one text is never taken for the background of another.
    for (const auto& drawn : drawing.texts)
        drawn.text->SetEnabled(false);
    scene.RenderFrame();
    const auto behind = scene.Renderer().ReadPixels();
    for (const auto& drawn : drawing.texts)
        drawn.text->SetEnabled(true);
    // Draws once more with the texts back, so a caller that reads the renderer's pixels
    // afterwards, as CheckScreen does for its pictures, gets the full screen.
    scene.RenderFrame();
    if (shown.Empty() || behind.Empty()) {
        report.problems.push_back("screen '" + screen + "': the renderer keeps no pixels");
        return report;
    }
    for (const auto& drawn : drawing.texts)
        CheckText(screen, drawn, drawing, shown, behind, window, report);
    CheckControls(screen, report);
    return report;
}

} // namespace Hollowpine::Game::Testing
