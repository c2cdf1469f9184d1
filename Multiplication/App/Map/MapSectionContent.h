#pragma once
// One place of the map as the content folder describes it (Content/Map/sectionNN.json):
// the landscape and the props standing in it, the friend who waits at the end of the
// road, the road's control points and one point per level along it, and the string
// entry of the place's title. Positions are canvas units of the 1920 x 1080 canvas,
// origin at the centre, y up.
#include "Engine/Core/Math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Map {

struct MapPicture {
    std::string picture; // a picture of the set, without ".svg" ("trees/leafy")
    Engine::Vector2 at;  // the centre of its bottom edge
    float height = 100.0f;
    bool flip = false;
};

struct MapSectionContent {
    // What a file may hold: numbers within reach of the canvas (a canvas's width or
    // height from its centre, so a prop may stand partly off screen), props no taller
    // than the canvas, and counts and a size far above any place's.
    static constexpr float CanvasHeight = 1080.0f;
    static constexpr Engine::Vector2 Reach{1920.0f, 1080.0f};
    static constexpr std::size_t MostProps = 256;
    static constexpr std::size_t MostPoints = 1024;
    static constexpr std::size_t MaximumFileBytes = 256 * 1024;

    int section = 0;
    std::string titleTable; // "Places"
    std::string titleKey;   // "eucalyptus_forest"
    std::string landscape;  // one of our pictures under Art/
    std::vector<MapPicture> props;
    MapPicture friendPicture;
    std::vector<Engine::Vector2> road;
    std::vector<Engine::Vector2> points; // in playing order

    // The resource of a section (counted from 1): "Map/section03".
    [[nodiscard]] static std::string ResourceFor(int sectionId);
    // Parses the text of a section file; a text that is not such a file fails with a
    // FormatException naming what is missing.
    [[nodiscard]] static MapSectionContent Parse(const std::string& text);
    // Reads the section's file from the content folder; none (and one error naming the
    // file and the field) when it is missing or broken, or is the file of another section.
    [[nodiscard]] static std::optional<MapSectionContent> Load(int sectionId);
};

} // namespace Hollowpine::Multiplication::App::Map
