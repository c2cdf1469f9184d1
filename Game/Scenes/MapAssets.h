#pragma once
// The data assets of the map during one run: the place the child looked at last.
#include "Infrastructure/Variables/GlobalIntegerVariable.h"

#include <memory>

namespace Hollowpine::Game {

struct MapAssets {
    // Negative until the map has shown a place.
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> selectedSectionIndex;

    [[nodiscard]] static MapAssets Get();
};

} // namespace Hollowpine::Game
