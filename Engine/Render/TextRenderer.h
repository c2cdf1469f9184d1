#pragma once
// Lines and wrapped paragraphs of text to pixels, over SDL2_ttf. FriBidi splits every
// line into runs of one direction and puts them in drawing order; each is split again
// into runs of one script and font, which HarfBuzz (inside SDL2_ttf) shapes: Arabic
// letters join, Thai marks sit on their bases, right-to-left runs come out reversed. Text is rasterized at its final
// pixel size (font size x scale) so that it stays crisp; finished textures are cached
// by text and style, the least recently used going first past a bound on their number
// and one on their pixels (a text that grows in an animation makes a texture per size).
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/IRenderer.h"
#include "Engine/Text/RtlShaper.h"

namespace Engine {

enum class TextAlignment {
    Auto,  // right for right-to-left paragraphs, left otherwise
    Left,
    Center,
    Right,
};

struct TextStyle {
    float fontSize = 36.0f;  // before scale
    Color color = Color::White();
    FontWeight weight = FontWeight::Regular;
    TextDirection direction = TextDirection::Auto;  // base direction of each paragraph
    TextAlignment alignment = TextAlignment::Auto;
    bool eastArabicDigits = false;
    float lineSpacing = 1.0f;  // multiple of the line height
};

// Sizes in final pixels.
struct TextMetrics {
    int width = 0;
    int height = 0;
    int lineCount = 0;
};

// One piece of a laid-out line, drawn with one font. Its text is in logical order; the
// shaper reverses it when it runs right to left.
struct TextRun {
    std::string utf8;
    Script script = Script::Common;
    bool rightToLeft = false;
    std::shared_ptr<TTF_Font> font;
    int pixelSize = 0;  // the font is shared by every size: set to this one before use
    int x = 0;      // from the line's left edge
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    bool rightToLeft = false;
};

class TextRenderer {
public:
    TextRenderer(IRenderer& renderer, FontLibrary& fonts, std::size_t capacity = 256,
                 std::size_t pixelCapacity = DefaultPixelCapacity);
    static constexpr std::size_t DefaultPixelCapacity = std::size_t{1} << 20;  // 4 MB of pixels

    // The lines as they would be drawn; maxWidth (before scale) wraps when above 0.
    [[nodiscard]] std::vector<TextLine> Layout(std::string_view text, const TextStyle& style, float scale = 1.0f,
                                               float maxWidth = 0.0f);
    [[nodiscard]] TextMetrics Measure(std::string_view text, const TextStyle& style, float scale = 1.0f, float maxWidth = 0.0f);
    // The pixels of the text; empty for an empty text.
    [[nodiscard]] RgbaImage RenderToImage(std::string_view text, const TextStyle& style, float scale = 1.0f,
                                          float maxWidth = 0.0f);
    // A cached texture of the text; null for an empty text.
    [[nodiscard]] std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style, float scale = 1.0f,
                                                  float maxWidth = 0.0f);

    // True when SDL2_ttf shapes through HarfBuzz; without it Arabic is drawn from
    // FriBidi's presentation forms, left to right.
    [[nodiscard]] static bool ShapesRuns();

    [[nodiscard]] std::size_t CachedCount() const { return entries_.size(); }
    [[nodiscard]] std::size_t CachedPixels() const { return cachedPixels_; }
    void Clear();

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Texture> texture;
    };

    // The line [start, start + length) of a paragraph, whose directions are resolved on the
    // whole paragraph.
    TextLine LayoutLine(std::u32string_view paragraph, std::size_t start, std::size_t length, const TextStyle& style,
                        int pixelSize, TextDirection direction);
    [[nodiscard]] int LineAdvance(const TextLine& line, const TextStyle& style) const;

    IRenderer& renderer_;
    FontLibrary& fonts_;
    std::size_t capacity_;
    std::size_t pixelCapacity_;
    std::size_t cachedPixels_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace Engine
