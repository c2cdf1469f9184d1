/*
 * Turns a string into textured rectangles in the object's local space, keeps them, and draws them
 * with a caret if one is asked for. Draw, the link search and the bounds all go through
 * EnsureLayout, which rebuilds the kept layout only when its key or the shown text differs. Text
 * of one style becomes a single texture, while text of several styles is split into lines, words
 * and pieces here. Measured sizes come back in pixels and are divided by the pixel scale, so that
 * stored positions are in local units.
 */
#include "Engine/UI/Text.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/LookHash.h"
#include "Engine/Text/Script.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// A stretch of text in one style. span is an index into the layout's spans, from which Draw later
// takes the colour and the link search the link.
struct Piece {
    std::size_t span = 0;
    std::string text;
};

// Splits after each run of spaces and leaves the spaces on the word before them, so joining the
// words gives the text back. "a  b " becomes "a  " and "b ".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        current += text[i];
        if (text[i] == ' ' && (i + 1 >= text.size() || text[i + 1] != ' ')) {
            words.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

// Auto aligns a paragraph to the side its first letter's script starts from.
TextAlignment Resolve(TextAlignment alignment, const std::string& text, bool rightToLeft) {
    if (alignment != TextAlignment::Auto) return alignment;
    if (rightToLeft) return TextAlignment::Right;
    return IsRightToLeft(DetectScript(Utf8::Decode(text))) ? TextAlignment::Right : TextAlignment::Left;
}

// free is the rectangle's width less the text's and may be negative. At -40, centred text starts
// 20 to the left of the rectangle and sticks out equally on both sides.
float Offset(float free, TextAlignment alignment) {
    if (alignment == TextAlignment::Center) return free / 2.0f;
    if (alignment == TextAlignment::Right) return free;
    return 0.0f;
}

} // namespace

float Text::FontSize() const {
    if (!autoSize) return fontSize;
    // Until a first layout has chosen a size, the largest one is reported.
    return layout_.fontSize > 0 ? layout_.fontSize : maxFontSize;
}

// Tries whole sizes only: limits of 10.5 and 20.7 give 11 to 20. If no whole number lies between
// the limits, the smallest size is returned as it is. The smallest size tried is also the answer
// when nothing fits, so the text can still overflow.
float Text::FitFontSize(TextRenderer& renderer, const std::string& plain, float ps) const {
    const auto* rect = Rect();
    if (!rect || plain.empty()) return maxFontSize;
    const Engine::Rect r = rect->LocalRect();
    int lo = static_cast<int>(std::ceil(minFontSize)), hi = static_cast<int>(std::floor(maxFontSize));
    if (hi < lo) return minFontSize;
    TextStyle style;
    style.weight = weight;
    style.direction = rightToLeft ? TextDirection::RightToLeft : TextDirection::Auto;
    const auto measure = [&](int size) {
        style.fontSize = static_cast<float>(size);
        return renderer.Measure(plain, style, ps, wrap ? r.width : 0.0f);
    };
    const auto fits = [&](const TextMetrics& m) {
        // The rectangle is scaled to pixels to match the metrics, with half a pixel of tolerance
        // for rounding.
        return m.width <= r.width * ps + 0.5f && m.height <= r.height * ps + 0.5f;
    };
    if (!wrap) {
        // One line grows in proportion to its size: from the size the largest one asks
        // for, a step or two finds the largest that fits (each size measured costs the
        // font a new set of glyphs, so fewer sizes tried is faster).
        const TextMetrics largest = measure(hi);
        if (fits(largest)) return static_cast<float>(hi);
        const float scale = std::min(largest.width > 0 ? r.width * ps / static_cast<float>(largest.width) : 1.0f,
                                     largest.height > 0 ? r.height * ps / static_cast<float>(largest.height) : 1.0f);
        // If 72 measures 400 pixels wide and 300 are free, the scale is 0.75 and the search starts
        // at 54. The upper bound is hi - 1 because hi has just been found too large; the second
        // loop stops short of it for the same reason.
        int size = std::clamp(static_cast<int>(std::floor(static_cast<float>(hi) * scale)), lo, hi - 1);
        while (size > lo && !fits(measure(size))) --size;
        while (size + 1 < hi && fits(measure(size + 1))) ++size;
        return static_cast<float>(size);
    }
    // Wrapped text breaks differently at each size: the largest size that fits is searched.
    int best = lo;
    // A binary search, which relies on larger sizes needing more room. best changes only to a size
    // that was measured and fits.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(measure(mid))) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(best);
}

void Text::EnsureLayout(TextRenderer& renderer, float ps) {
    const auto* rect = Rect();
    const Engine::Rect r = rect ? rect->LocalRect() : Engine::Rect{};
    LayoutKey key;
    // The rectangle's position is part of the key because segments store positions that include
    // it. Colour is left out, as it is applied only when drawing.
    key.sizes = {fontSize, minFontSize, maxFontSize, r.x, r.y, r.width, r.height, ps};
    // Only the presence of a caret counts, not its index: the layout holds a stop for every
    // position, so moving the caret costs no new layout.
    key.flags = {autoSize ? 1 : 0,        static_cast<int>(alignment), static_cast<int>(verticalAlignment),
                 rightToLeft ? 1 : 0,     richText ? 1 : 0,            wrap ? 1 : 0,
                 static_cast<int>(weight), caretIndex >= 0 ? 1 : 0};
    std::string shown = ShownText();
    if (layout_.valid && key == layout_.key && shown == layout_.text) return;

    Layout layout;
    layout.valid = true;
    layout.key = key;
    layout.pixelScale = ps;
    layout.spans = richText ? RichText::Parse(shown) : std::vector<RichSpan>{RichSpan{shown, {}, {}, {}}};
    layout.text = std::move(shown);
    std::string plain;
    for (const auto& span : layout.spans) plain += span.text;
    layout.fontSize = autoSize ? FitFontSize(renderer, plain, ps) : fontSize;

    TextStyle style;
    style.fontSize = layout.fontSize;
    style.weight = weight;
    style.color = Color::White();
    style.direction = rightToLeft ? TextDirection::RightToLeft : TextDirection::Auto;
    // A fixed sample with a tall letter and a descending one gives a line height that does not
    // depend on the text, so an empty field still has a caret height.
    const float lineHeight = static_cast<float>(renderer.Measure("Hg", style, ps).height) / ps;
    layout.caretHeight = lineHeight;

    const float maxWidth = wrap ? r.width : 0.0f;
    if (layout.spans.size() <= 1) {
        // One style: the renderer lays out, wraps and orders the whole text.
        style.alignment = alignment;
        Segment segment;
        segment.text = plain;
        segment.texture = plain.empty() ? nullptr : renderer.Render(plain, style, ps, maxWidth);
        const float w = segment.texture ? static_cast<float>(segment.texture->Width()) / ps : 0.0f;
        const float h = segment.texture ? static_cast<float>(segment.texture->Height()) / ps : lineHeight;
        const float x = r.x + Offset(r.width - w, Resolve(alignment, plain, rightToLeft));
        float top = r.y + r.height;
        // The y axis points up, and top is the upper edge of the text. With r.y at -50, a height
        // of 100 and text 40 high, top is 20 and the text spans -20 to 20.
        if (verticalAlignment == VerticalAlignment::Middle) top = r.y + r.height / 2.0f + h / 2.0f;
        if (verticalAlignment == VerticalAlignment::Bottom) top = r.y + h;
        segment.rect = {x, top - h, w, h};
        layout.caretBottom = top - lineHeight;
        // Each stop comes from measuring the whole text up to it, so the way neighbouring letters
        // are shaped together is included. Three code points give four stops, the first at the
        // text's left edge. It costs one measurement per code point, so it is done only when a
        // caret is wanted.
        if (caretIndex >= 0) {
            const std::u32string codepoints = Utf8::Decode(plain);
            layout.caretStops.push_back(x);
            for (std::size_t i = 1; i <= codepoints.size(); ++i)
                layout.caretStops.push_back(
                    x + static_cast<float>(renderer.Measure(Utf8::Encode(codepoints.substr(0, i)), style, ps).width) / ps);
        }
        // With a caret, an empty text still gets a segment without a texture; Draw skips such
        // segments.
        if (segment.texture || caretIndex >= 0) layout.segments.push_back(std::move(segment));
        layout_ = std::move(layout);
        return;
    }

    // Several styles: pieces of one style laid out in a row, from the right when the
    // field runs right to left (each piece is shaped and ordered on its own).
    std::vector<std::vector<Piece>> lines(1);
    // Line breaks are cut out here, across all spans. Two in a row leave an empty line in the
    // list, which still takes up one line height below.
    for (std::size_t s = 0; s < layout.spans.size(); ++s) {
        const std::string& spanText = layout.spans[s].text;
        std::size_t begin = 0;
        while (true) {
            const auto end = spanText.find('\n', begin);
            const std::string part = spanText.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            if (!part.empty()) lines.back().push_back({s, part});
            if (end == std::string::npos) break;
            lines.emplace_back();
            begin = end + 1;
        }
    }
    // Each piece is rendered on its own and placed by hand, so the field's alignment is applied to
    // the whole line further down instead.
    style.alignment = TextAlignment::Left;
    const auto widthOf = [&](const std::string& t) { return static_cast<float>(renderer.Measure(t, style, ps).width) / ps; };

    // Wrap at spaces.
    std::vector<std::vector<Piece>> wrapped;
    for (const auto& line : lines) {
        wrapped.emplace_back();
        float x = 0;
        for (const auto& piece : line)
            for (auto& word : Words(piece.text)) {
                const float w = widthOf(word);
                // Trailing spaces are not counted. With a limit of 100 and x at 70, a word 34
                // wide, or 29 without its space, stays on the line; x then becomes 104 and the
                // next word wraps. The first word of a line is never moved, so one wider than the
                // limit overflows instead of leaving empty lines.
                if (maxWidth > 0 && x > 0 && x + widthOf(std::string(word.substr(0, word.find_last_not_of(' ') + 1))) > maxWidth) {
                    wrapped.emplace_back();
                    x = 0;
                }
                auto& current = wrapped.back();
                // Words of the same span are joined again, so that a line gets one texture per
                // stretch of style, not one per word.
                if (!current.empty() && current.back().span == piece.span) current.back().text += word;
                else current.push_back({piece.span, word});
                x += w;
            }
    }
    const float blockHeight = lineHeight * static_cast<float>(wrapped.size());
    float top = r.y + r.height;
    if (verticalAlignment == VerticalAlignment::Middle) top = r.y + r.height / 2.0f + blockHeight / 2.0f;
    if (verticalAlignment == VerticalAlignment::Bottom) top = r.y + blockHeight;
    for (std::size_t li = 0; li < wrapped.size(); ++li) {
        std::vector<float> widths;
        float lineWidth = 0;
        for (const auto& piece : wrapped[li]) {
            // Measured again for the joined piece, because the widths of separate words need not
            // add up to the width of the text shaped as a whole.
            widths.push_back(widthOf(piece.text));
            lineWidth += widths.back();
        }
        const float left = r.x + Offset(r.width - lineWidth, Resolve(alignment, plain, rightToLeft));
        // Right to left, x starts at the line's right end and is lowered before each piece is
        // placed. With left at 10 and widths of 30 and 50, the first piece starts at 60 and the
        // second at 10.
        float x = rightToLeft ? left + lineWidth : left;
        const float lineTop = top - lineHeight * static_cast<float>(li);
        for (std::size_t pi = 0; pi < wrapped[li].size(); ++pi) {
            Segment segment;
            segment.text = wrapped[li][pi].text;
            segment.span = wrapped[li][pi].span;
            segment.texture = renderer.Render(segment.text, style, ps);
            const float h = segment.texture ? static_cast<float>(segment.texture->Height()) / ps : lineHeight;
            if (rightToLeft) x -= widths[pi];
            segment.rect = {x, lineTop - h, widths[pi], h};
            if (!rightToLeft) x += widths[pi];
            layout.segments.push_back(std::move(segment));
        }
    }
    // caretStops stays empty for text of several styles, so Draw shows no caret there.
    layout.caretBottom = top - lineHeight;
    layout_ = std::move(layout);
}

void Text::HashLook(LookHash& hash) const {
    Graphic::HashLook(hash);
    // The version stands in for the string, so the cost does not grow with the text's length.
    hash.Add(textVersion_);
    hash.Add(fontSize);
    hash.Add(autoSize);
    hash.Add(minFontSize);
    hash.Add(maxFontSize);
    hash.Add(static_cast<int>(alignment));
    hash.Add(static_cast<int>(verticalAlignment));
    hash.Add(rightToLeft);
    hash.Add(richText);
    hash.Add(wrap);
    hash.Add(static_cast<int>(weight));
    hash.Add(caretIndex);
}

void Text::Draw(const UiDrawContext& context) {
    if (!context.text) return;
    // The length of a local unit step upwards after the transform gives window pixels per local
    // unit. Zero means the object is scaled away; the layout divides by this value, so it must not
    // get there.
    const float ps = context.localToWindow.ApplyVector({0, 1}).Magnitude();
    if (ps <= 0) return;
    lastLocalToWindow_ = context.localToWindow;
    EnsureLayout(*context.text, ps);
    const Color base = DrawColor(context.alpha);
    // Local y points up while texture rows run down, so the upper corners get texture coordinate 0
    // and the lower ones 1.
    const auto quad = [&](const Engine::Rect& q, const Texture* texture, Color c) {
        const auto at = [&](float x, float y) { return context.localToWindow.Apply(Vector3{x, y, 0}).XY(); };
        const Vertex v[] = {{at(q.x, q.y + q.height), c, {0, 0}}, {at(q.x + q.width, q.y + q.height), c, {1, 0}},
                            {at(q.x + q.width, q.y), c, {1, 1}},  {at(q.x, q.y), c, {0, 1}}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        context.renderer.DrawGeometry(texture, v, indices);
    };
    for (const auto& segment : layout_.segments) {
        if (!segment.texture) continue;
        Color c = base;
        if (segment.span < layout_.spans.size()) {
            const RichSpan& span = layout_.spans[segment.span];
            float alpha = 1.0f;
            if (span.color) {
                // A colour tag replaces the graphic's own colour, so the transition tint is
                // multiplied in again to keep the pressed and disabled looks.
                c = Color{span.color->r * TransitionTint().r, span.color->g * TransitionTint().g, span.color->b * TransitionTint().b, c.a};
                alpha = span.color->a;
            }
            // An alpha tag wins over the alpha of a colour tag, and the result is multiplied by
            // the base. A base of 0.5, a colour alpha of 0.8 and an alpha tag of 0.4 give 0.2.
            if (span.alpha) alpha = *span.alpha;
            c.a = base.a * alpha;
        }
        if (c.a <= 0.0f) continue;
        quad(segment.rect, segment.texture.get(), c);
    }
    if (caretIndex >= 0 && !layout_.caretStops.empty()) {
        // An index past the end puts the caret after the last character. Its width is 6 percent of
        // the font size but at least 2: size 50 gives 3, size 20 gives 2.
        const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(caretIndex), layout_.caretStops.size() - 1);
        const float width = std::max(2.0f, FontSize() * 0.06f);
        quad({layout_.caretStops[index] - width / 2.0f, layout_.caretBottom, width, layout_.caretHeight}, nullptr, base);
    }
}

std::optional<Affine2D> Text::CurrentLocalToWindow() const {
    const auto* rect = Rect();
    if (!rect) return std::nullopt;
    const Canvas* canvas = rect->RootCanvas();
    if (!canvas) return std::nullopt;
    // The right-hand transform applies first: local to canvas, then canvas to window.
    return canvas->CanvasToWindow(Input::ScreenSize()) * rect->LocalToCanvas();
}

std::optional<std::string> Text::LinkAtLocal(Vector2 p) const {
    for (const auto& segment : layout_.segments) {
        if (segment.span >= layout_.spans.size() || layout_.spans[segment.span].link.empty()) continue;
        const auto& q = segment.rect;
        if (p.x >= q.x && p.x <= q.x + q.width && p.y >= q.y && p.y <= q.y + q.height) return layout_.spans[segment.span].link;
    }
    return std::nullopt;
}

std::optional<std::string> Text::FindLinkAt(Vector2 windowPoint) {
    const auto toWindow = CurrentLocalToWindow();
    if (!toWindow) return std::nullopt;
    // Brings the layout up to date before the search, so a text changed since the last draw is
    // searched as it is now. Without a current renderer the previous layout is used.
    if (auto* scene = SceneRenderer::Current()) {
        const float ps = toWindow->ApplyVector({0, 1}).Magnitude();
        if (ps > 0) EnsureLayout(scene->Text(), ps);
    }
    return LinkAtLocal(toWindow->Inverse().Apply(Vector3(windowPoint)).XY());
}

std::optional<std::string> Text::FindLinkAtCanvasPoint(Vector2 canvasPoint) {
    const auto* rect = Rect();
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) return std::nullopt;
    return FindLinkAt(canvas->CanvasToWindow(Input::ScreenSize()).Apply(Vector3(canvasPoint)).XY());
}

float Text::PreferredWidth() {
    // With wrap on, this is the width of the text as already broken to fit the rectangle, not of
    // one unbroken line.
    const auto bounds = LaidOutBounds();
    return bounds ? bounds->width : 0.0f;
}

std::optional<Engine::Rect> Text::LaidOutBounds() {
    auto* scene = SceneRenderer::Current();
    const auto toWindow = CurrentLocalToWindow();
    if (!scene || !toWindow) return std::nullopt;
    const float ps = toWindow->ApplyVector({0, 1}).Magnitude();
    if (ps <= 0) return std::nullopt;
    EnsureLayout(scene->Text(), ps);
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (const auto& segment : layout_.segments) {
        if (!segment.texture) continue;
        const Engine::Rect& q = segment.rect;
        // The first textured segment sets the limits outright; comparing it with the initial zeros
        // would stretch the bounds to the local origin.
        x0 = any ? std::min(x0, q.x) : q.x;
        x1 = any ? std::max(x1, q.x + q.width) : q.x + q.width;
        y0 = any ? std::min(y0, q.y) : q.y;
        y1 = any ? std::max(y1, q.y + q.height) : q.y + q.height;
        any = true;
    }
    if (!any) return std::nullopt;
    return Engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace Engine
