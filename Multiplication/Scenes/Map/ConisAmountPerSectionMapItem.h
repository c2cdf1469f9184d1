#pragma once

namespace Hollowpine::Multiplication::Scenes::Map {

// How many coins the first completion of an action of one section pays.
struct ConisAmountPerSectionMapItem {
    int sectionId = 1;
    int coinsAmount = 2;
};

} // namespace Hollowpine::Multiplication::Scenes::Map
