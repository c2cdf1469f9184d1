#pragma once
// The inline tags texts may carry: <alpha=#aa>, <color=#rrggbb[aa]> ... </color>
// (also a few colour names) and <link="id"> ... </link>. Anything else that looks
// like a tag is shown as written.
#include "Engine/Core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RichSpan {
    std::string text;
    std::optional<Color> color;  // replaces the text's colour (its alpha too, unless an alpha tag is in force)
    std::optional<float> alpha;
    std::string link;            // empty outside a link
    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

class RichText {
public:
    // Spans in text order; neighbouring text of one style is one span.
    [[nodiscard]] static std::vector<RichSpan> Parse(std::string_view text);
    // The text without its tags.
    [[nodiscard]] static std::string Strip(std::string_view text);
};

} // namespace Engine
