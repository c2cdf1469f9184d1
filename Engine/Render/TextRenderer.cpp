/*
 * Turns styled UTF-8 text into lines of positioned font runs, and those into measurements, an
 * image or a cached texture. Layout splits the text into paragraphs and wraps them, calling
 * LayoutLine for each candidate line; Measure and RenderToImage both start from its result, and
 * Render puts a least-recently-used texture cache in front of RenderToImage. The fonts are shared
 * and carry mutable size, script and direction, so these are set again right before each run is
 * measured or drawn.
 */
#include "Engine/Render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Text/BidiRuns.h"
#include "Engine/Text/LineBreaks.h"
#include "Engine/Text/Utf8.h"

namespace Engine {

namespace {

// Format characters that draw nothing; SDL2_ttf would show a box for most of them.
bool IsInvisible(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// Combining marks outside the Arabic and Hebrew blocks; they stay in the font of their base.
bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// A no-break space is not listed, so it still counts toward the width at the end of a wrapped
// line.
bool IsBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool Provides(TTF_Font* font, char32_t c) { return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0; }

// Fonts are shared between runs, so every run sets the script and direction HarfBuzz
// shapes it with just before it is measured or drawn.
void PrepareFont(TTF_Font* font, Script script, bool rightToLeft) {
    TTF_SetFontScriptName(font, Iso15924Tag(script));
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// A null texture counts as no pixels, which keeps the cache's sum consistent when entries are
// added and dropped.
std::size_t PixelsOf(const std::shared_ptr<Texture>& texture) { return texture ? texture->PixelCount() : 0; }

// Rounded to whole pixels and at least 1: a font size of 14.5 at scale 1.5 is 21.75 and gives 22.
int PixelSize(const TextStyle& style, float scale) {
    return std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Pieces of a paragraph that a line may end after: a word with its trailing spaces,
// or a single CJK character (those break between any two).
RgbaImage SurfaceToImage(SDL_Surface* surface) {
    // The conversion makes a new surface of four bytes per pixel, freed below; the one passed in
    // stays the caller's to free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    RgbaImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width * 4, while the
        // image's rows are packed.
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

TextRenderer::TextRenderer(IRenderer& renderer, FontLibrary& fonts, std::size_t capacity, std::size_t pixelCapacity)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<std::size_t>(capacity, 1)), pixelCapacity_(pixelCapacity) {}

bool TextRenderer::ShapesRuns() {
    // Asked once and kept, because the linked library does not change while the program runs.
    // SDL_ttf reports version 0.0.0 when it was built without HarfBuzz.
    static const bool shapes = [] {
        int major = 0;
        int minor = 0;
        int patch = 0;
        TTF_GetHarfBuzzVersion(&major, &minor, &patch);
        return major > 0;
    }();
    return shapes;
}

TextLine TextRenderer::LayoutLine(std::u32string_view paragraph, std::size_t start, std::size_t length,
                                  const TextStyle& style, int pixelSize, TextDirection direction) {
    TextLine line;
    // The digits are replaced before the line is cut out, so the replacement has to keep the
    // length: start and length count characters of the original paragraph.
    std::u32string text = style.eastArabicDigits ? RtlShaper::ReplaceWithEastArabicDigits(paragraph) : std::u32string(paragraph);
    BidiLine bidi;
    if (ShapesRuns()) {
        // The split gets the whole paragraph along with the range, so it can take the text around
        // the line into account; only afterwards is the text cut down to the line.
        bidi = SplitLineByDirection(text, start, length, direction);
        // The runs index the line.
        text = text.substr(start, length);
    } else {
        ShapedLine shaped = RtlShaper::ShapeLine(std::u32string_view(text).substr(start, length), RtlShapeOptions{direction, false});
        text = std::move(shaped.visual);
        bidi.rightToLeft = shaped.rightToLeft;
        // The shaper has already put the characters in visual order, so the line becomes one
        // left-to-right run and nothing below reverses it a second time.
        bidi.runs = {BidiRun{0, text.size(), false}};
    }
    line.rightToLeft = bidi.rightToLeft;

    const std::shared_ptr<TTF_Font> latin = fonts_.Open(Script::Latin, pixelSize, style.weight);
    const auto addMetrics = [&line](TTF_Font* font) {
        if (!font) return;
        line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        line.descent = std::max(line.descent, -TTF_FontDescent(font));
    };
    // Added before any run is looked at, so an empty line still gets the height of the Latin font.
    addMetrics(latin.get());

    int x = 0;
    for (const BidiRun& bidiRun : bidi.runs) {
        const std::u32string_view runText(text.data() + bidiRun.start, bidiRun.length);
        // Pieces of one script and font, in logical order; a character its run's font
        // lacks goes to the Latin font (neutrals) or the first font of the chain that has it.
        std::vector<TextRun> pieces;
        std::u32string pending;
        std::shared_ptr<TTF_Font> pendingFont;
        Script pendingScript = Script::Common;
        const auto flush = [&] {
            // Nothing is pending at the first character of a run, when the font usually differs
            // from the null one; no empty piece may come of that.
            if (pending.empty()) return;
            TextRun run;
            run.utf8 = Utf8::Encode(pending);
            run.script = pendingScript;
            run.rightToLeft = bidiRun.rightToLeft;
            run.font = pendingFont;
            run.pixelSize = pixelSize;
            pieces.push_back(std::move(run));
            pending.clear();
        };
        for (const ScriptRun& scriptRun : SplitByScript(runText)) {
            const std::shared_ptr<TTF_Font> runFont =
                scriptRun.script == Script::Common ? latin : fonts_.Open(scriptRun.script, pixelSize, style.weight);
            for (std::size_t i = scriptRun.start; i < scriptRun.start + scriptRun.length; ++i) {
                const char32_t c = runText[i];
                // Dropped only now, after the direction split above has seen the direction marks
                // among them.
                if (IsInvisible(c)) continue;
                std::shared_ptr<TTF_Font> font = runFont;
                Script script = scriptRun.script;
                const Script own = ScriptOf(c);
                // A mark follows its base even into a font that lacks the mark, since a piece
                // boundary between them would keep the font from placing one on the other. Only a
                // mark with nothing pending before it looks for a font of its own.
                if (IsCombiningMark(c) && !pending.empty()) {
                    font = pendingFont;
                    script = pendingScript;
                } else if (!Provides(runFont.get(), c) && !IsBreakSpace(c)) {
                    // Break spaces do not get here and keep the run's font, so a space does not
                    // split a word sequence into extra pieces. If no font has the character, it
                    // stays in the run's font.
                    if (own == Script::Common && Provides(latin.get(), c)) {
                        font = latin;
                    } else if (std::shared_ptr<TTF_Font> fallback = fonts_.OpenFallback(c, pixelSize, style.weight)) {
                        font = std::move(fallback);
                    }
                    // A character in a borrowed font is shaped as its own script, not as that of
                    // the run around it.
                    if (font != runFont) script = own;
                }
                // A piece grows as long as both font and script stay the same, even across the
                // borders of script runs.
                if (font != pendingFont || script != pendingScript) {
                    flush();
                    pendingFont = font;
                    pendingScript = script;
                }
                pending.push_back(c);
            }
        }
        // Closed at the end of each direction run, so no piece mixes directions. The reversal
        // below orders whole pieces only; the characters inside a piece stay in logical order and
        // are turned by the font's direction.
        flush();
        // A right-to-left run is drawn from its right end: its last piece comes first.
        if (bidiRun.rightToLeft) std::reverse(pieces.begin(), pieces.end());
        for (TextRun& run : pieces) {
            run.x = x;
            // A run without a font stays in the line, and RenderToImage passes over it.
            if (run.font) {
                fonts_.UseSize(run.font.get(), run.pixelSize);
                PrepareFont(run.font.get(), run.script, run.rightToLeft);
                int w = 0;
                int h = 0;
                if (TTF_SizeUTF8(run.font.get(), run.utf8.c_str(), &w, &h) == 0) run.width = w;
                // A fallback font can make the line taller: 20 above and 5 below from Latin with
                // 24 and 8 from another font give 24 + 8 = 32.
                addMetrics(run.font.get());
            }
            x += run.width;
            line.runs.push_back(std::move(run));
        }
    }
    line.width = x;
    return line;
}

std::vector<TextLine> TextRenderer::Layout(std::string_view text, const TextStyle& style, float scale, float maxWidth) {
    std::vector<TextLine> lines;
    const int pixelSize = PixelSize(style, scale);
    // Rounded down so that a line never passes the limit by part of a pixel: 100.5 at scale 1.5 is
    // 150.75 and gives 150. Here 0 means no wrapping.
    const int maxPixels = maxWidth > 0.0f ? static_cast<int>(std::floor(maxWidth * scale)) : 0;
    const std::u32string all = Utf8::Decode(text);
    std::size_t begin = 0;
    // The comparison includes the end, so "a\n" gives two lines, the second empty, and an empty
    // text gives one.
    while (begin <= all.size()) {
        std::size_t end = all.find(U'\n', begin);
        if (end == std::u32string::npos) end = all.size();
        std::u32string_view paragraph(all.data() + begin, end - begin);
        // Takes the carriage return off Windows line ends, which would otherwise be laid out as a
        // character.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);

        // One direction for the whole paragraph, so that its wrapped lines agree.
        TextDirection direction = style.direction;
        if (direction == TextDirection::Auto) {
            direction = IsRightToLeft(DetectScript(paragraph)) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        }
        if (maxPixels <= 0 || paragraph.empty()) {
            lines.push_back(LayoutLine(paragraph, 0, paragraph.size(), style, pixelSize, direction));
        } else {
            // The line under way is [lineStart, lineEnd) of the paragraph; its trailing
            // spaces are not measured.
            const auto trimmed = [&](std::size_t from, std::size_t to) {
                while (to > from && IsBreakSpace(paragraph[to - 1])) --to;
                return to - from;
            };
            std::size_t lineStart = 0;
            std::size_t lineEnd = 0;
            // The segments must add up to the paragraph exactly, because their sizes alone move
            // lineEnd through it.
            for (const std::u32string& segment : SplitAtLineBreaks(paragraph)) {
                const std::size_t segmentEnd = lineEnd + segment.size();
                // The first segment of a line is taken unmeasured, so a word wider than the limit
                // overflows on its own line instead of leaving an empty one. Otherwise the whole
                // candidate is laid out anew, as joined text need not be as wide as its parts.
                // With a limit of 100 and segments adding 40 each, 80 fits and 120 does not, so
                // the third starts a new line.
                if (lineEnd == lineStart ||
                    LayoutLine(paragraph, lineStart, trimmed(lineStart, segmentEnd), style, pixelSize, direction).width <=
                        maxPixels) {
                    lineEnd = segmentEnd;
                } else {
                    lines.push_back(LayoutLine(paragraph, lineStart, trimmed(lineStart, lineEnd), style, pixelSize, direction));
                    lineStart = lineEnd;
                    lineEnd = segmentEnd;
                }
            }
            // The loop only emits a line when the next segment does not fit, so the last one is
            // still open here.
            lines.push_back(LayoutLine(paragraph, lineStart, trimmed(lineStart, lineEnd), style, pixelSize, direction));
        }
        begin = end + 1;
    }
    return lines;
}

int TextRenderer::LineAdvance(const TextLine& line, const TextStyle& style) const {
    // With 20 above, 5 below and a spacing of 1.2 the next line starts 30 pixels further down. A
    // negative spacing counts as 0.
    return static_cast<int>(std::lround((line.ascent + line.descent) * std::max(style.lineSpacing, 0.0f)));
}

TextMetrics TextRenderer::Measure(std::string_view text, const TextStyle& style, float scale, float maxWidth) {
    TextMetrics metrics;
    if (text.empty()) return metrics;
    const std::vector<TextLine> lines = Layout(text, style, scale, maxWidth);
    metrics.lineCount = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        metrics.width = std::max(metrics.width, lines[i].width);
        // The last line adds its full height without spacing: two lines of 25 at 1.2 are 30 + 25 =
        // 55 high. RenderToImage adds up the same way, and the two must stay in step for measured
        // text to fit its picture.
        metrics.height += i + 1 < lines.size() ? LineAdvance(lines[i], style) : lines[i].ascent + lines[i].descent;
    }
    return metrics;
}

RgbaImage TextRenderer::RenderToImage(std::string_view text, const TextStyle& style, float scale, float maxWidth) {
    if (text.empty()) return {};
    const std::vector<TextLine> lines = Layout(text, style, scale, maxWidth);
    int width = 0;
    int height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        width = std::max(width, lines[i].width);
        height += i + 1 < lines.size() ? LineAdvance(lines[i], style) : lines[i].ascent + lines[i].descent;
    }
    // Text of nothing but invisible characters has no width, yet still gets an image at least one
    // pixel wide.
    RgbaImage image(std::max(width, 1), std::max(height, 1));
    // Glyphs are drawn opaque; the style's alpha is handed to BlendOver below, so it is not
    // applied twice.
    const SDL_Color colour{ToByte(style.color.r), ToByte(style.color.g), ToByte(style.color.b), 255};
    int top = 0;
    for (const TextLine& line : lines) {
        TextAlignment alignment = style.alignment;
        // Decided line by line, so in one text a Hebrew paragraph can sit at the right and an
        // English one at the left.
        if (alignment == TextAlignment::Auto) alignment = line.rightToLeft ? TextAlignment::Right : TextAlignment::Left;
        int left = 0;
        // In an image 200 wide, a line of 150 starts at 50 when right-aligned and at 25 when
        // centred.
        if (alignment == TextAlignment::Right) left = width - line.width;
        if (alignment == TextAlignment::Center) left = (width - line.width) / 2;
        const int baseline = top + line.ascent;
        for (const TextRun& run : line.runs) {
            if (!run.font || run.utf8.empty()) continue;
            // Laying out later runs may have left this shared font at other settings; with those
            // the glyphs would not match the measured width.
            fonts_.UseSize(run.font.get(), run.pixelSize);
            PrepareFont(run.font.get(), run.script, run.rightToLeft);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font.get(), run.utf8.c_str(), colour);
            if (!surface) {
                Log::Warning(std::string("[TextRenderer]: a text run could not be drawn: ") + TTF_GetError());
                // The other runs keep the places the layout gave them, so a failed run leaves a
                // gap.
                continue;
            }
            const RgbaImage glyphs = SurfaceToImage(surface);
            SDL_FreeSurface(surface);
            // Each run hangs from the common baseline by its own ascent: in a line with ascent 24,
            // a font with ascent 20 starts 4 pixels lower.
            image.BlendOver(glyphs, left + run.x, baseline - TTF_FontAscent(run.font.get()), style.color.a);
        }
        top += LineAdvance(line, style);
    }
    return image;
}

std::shared_ptr<Texture> TextRenderer::Render(std::string_view text, const TextStyle& style, float scale, float maxWidth) {
    if (text.empty()) return nullptr;
    // The key must name everything that changes the picture, so a new style field that affects
    // drawing belongs in it too. Values go in as rounded for drawing: size 11 at scale 2 and size
    // 22 at scale 1 share an entry if the wrap width in pixels and the rest agree.
    std::string key(text);
    key += '\x1F' + std::to_string(PixelSize(style, scale));
    key += '/' + std::to_string(ToByte(style.color.r)) + ',' + std::to_string(ToByte(style.color.g)) + ',' +
           std::to_string(ToByte(style.color.b)) + ',' + std::to_string(ToByte(style.color.a));
    key += '/' + std::to_string(static_cast<int>(style.weight)) + std::to_string(static_cast<int>(style.direction)) +
           std::to_string(static_cast<int>(style.alignment)) + (style.eastArabicDigits ? "e" : "w");
    key += '/' + std::to_string(maxWidth > 0.0f ? static_cast<int>(std::floor(maxWidth * scale)) : 0);
    key += '/' + std::to_string(std::lround(style.lineSpacing * 1000.0f));
    key += '/' + FontLibrary::TextLanguage();  // Han characters change face with it

    if (const auto found = index_.find(key); found != index_.end()) {
        // Moves the entry to the front as the most recently used. Splicing keeps list iterators
        // valid, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->texture;
    }
    std::shared_ptr<Texture> texture = renderer_.CreateTexture(RenderToImage(text, style, scale, maxWidth));
    entries_.push_front({key, texture});
    index_[key] = entries_.begin();
    cachedPixels_ += PixelsOf(texture);
    // The newest stays whatever its size: it is about to be drawn.
    while (entries_.size() > 1 && (entries_.size() > capacity_ || cachedPixels_ > pixelCapacity_)) {
        // Drops the least recently used entry, reading its pixel count and key before pop_back
        // destroys them. With a limit of 1000 pixels, 900 held and 300 added, dropping an old one
        // of 400 leaves 800 and ends the loop. A caller still holding the texture keeps it alive.
        cachedPixels_ -= PixelsOf(entries_.back().texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return texture;
}

void TextRenderer::Clear() {
    // The list, the index into it and the pixel sum describe the same entries and have to be reset
    // together.
    entries_.clear();
    index_.clear();
    cachedPixels_ = 0;
}

} // namespace Engine
