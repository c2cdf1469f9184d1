#pragma once
// A text field of the user interface over the TextRenderer. Text is rasterized at
// the pixel size it is finally drawn at (font size x canvas scale x the object's
// scale), in white, and coloured when drawn, so colour and alpha changes cost no
// new texture. Inline tags (alpha, colour, link) are understood when richText is on.
// Text is given in logical order. With rightToLeft on, every paragraph runs right to
// left (FriBidi orders its runs, HarfBuzz joins and reverses the letters), Auto
// alignment puts it on the right, and pieces of several styles follow from the right.
// A subclass may show something derived from the text (ShownText), for instance other
// digits, without changing what GetText returns.
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RichText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class VerticalAlignment { Top, Middle, Bottom };

class Text : public Graphic {
public:
    float fontSize = 36.0f;
    bool autoSize = false;     // the largest size in [minFontSize, maxFontSize] that fits the rectangle
    float minFontSize = 10.0f;
    float maxFontSize = 72.0f;
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool rightToLeft = false;
    bool richText = true;
    bool wrap = true;
    FontWeight weight = FontWeight::Regular;
    // A caret before this character (code points of the shown text); -1 for none.
    int caretIndex = -1;

    [[nodiscard]] const std::string& GetText() const { return text_; }
    // What is drawn for the text (see ShownText).
    [[nodiscard]] std::string DisplayedText() const { return ShownText(); }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        ++textVersion_;
    }
    // The size drawn at: the automatic size when auto sizing, else fontSize.
    [[nodiscard]] float FontSize() const;
    void SetFontSize(float size) { fontSize = size; }

    // The link under a window point (or a point in canvas units), from the last layout.
    [[nodiscard]] std::optional<std::string> FindLinkAt(Vector2 windowPoint);
    [[nodiscard]] std::optional<std::string> FindLinkAtCanvasPoint(Vector2 canvasPoint);
    // The width the text needs at the current size, in canvas units.
    [[nodiscard]] float PreferredWidth();
    // Where the laid-out text lies in local space; nullopt for an empty text or outside
    // a drawn canvas.
    [[nodiscard]] std::optional<Engine::Rect> LaidOutBounds();

    void HashLook(LookHash& hash) const override;
    void Draw(const UiDrawContext& context) override;

  protected:
    // What is laid out and drawn; the text itself unless a subclass derives another.
    [[nodiscard]] virtual std::string ShownText() const { return text_; }

    // One laid-out piece of one style, in local space.
    struct Segment {
        std::string text;     // in drawing order
        std::size_t span = 0;
        Engine::Rect rect{};
        std::shared_ptr<Texture> texture;
    };

private:
    // What a layout depends on besides the text; compared bit for bit, so that no
    // string has to be formatted each frame to find out that nothing changed.
    struct LayoutKey {
        std::array<float, 8> sizes{};  // font sizes, the rect, the pixel scale
        std::array<int, 8> flags{};
        friend bool operator==(const LayoutKey& a, const LayoutKey& b) {
            return std::memcmp(a.sizes.data(), b.sizes.data(), sizeof(a.sizes)) == 0 && a.flags == b.flags;
        }
    };

    struct Layout {
        bool valid = false;
        std::string text;
        LayoutKey key;
        float pixelScale = 1.0f;
        float fontSize = 0.0f;
        std::vector<RichSpan> spans;
        std::vector<Segment> segments;
        std::vector<float> caretStops;  // local x before each code point of a plain line, and after the last
        float caretBottom = 0, caretHeight = 0;
    };

    void EnsureLayout(TextRenderer& renderer, float pixelScale);
    [[nodiscard]] float FitFontSize(TextRenderer& renderer, const std::string& plain, float pixelScale) const;
    [[nodiscard]] std::optional<Affine2D> CurrentLocalToWindow() const;
    [[nodiscard]] std::optional<std::string> LinkAtLocal(Vector2 local) const;

    std::string text_;
    std::uint64_t textVersion_ = 0;  // counts the changes of text_, so that it is not hashed every frame
    Layout layout_;
    std::optional<Affine2D> lastLocalToWindow_;
};

} // namespace Engine
