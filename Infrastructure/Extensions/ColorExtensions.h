#pragma once
#include "Engine/Core/Math.h"

namespace Hollowpine::Infrastructure {

class ColorExtensions {
public:
    // The colour with its alpha replaced.
    [[nodiscard]] static constexpr Engine::Color WithAlpha(Engine::Color color, float alpha) {
        return color.WithAlpha(alpha);
    }
};

} // namespace Hollowpine::Infrastructure
