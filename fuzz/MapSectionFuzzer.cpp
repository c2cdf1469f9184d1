// Feeds arbitrary text to the reader of the map's place files. It either refuses the
// text with a format error or gives a place the map can build: every number finite and
// within reach of the canvas, every picture no taller than the canvas, the counts within
// their limits, a road of two points at least and one point on it at least.
#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Map/MapSectionContent.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using Hollowpine::Multiplication::App::Map::MapPicture;
using Hollowpine::Multiplication::App::Map::MapSectionContent;

namespace {

void CheckPoint(Engine::Vector2 at) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) std::abort();
    if (std::fabs(at.x) > MapSectionContent::Reach.x || std::fabs(at.y) > MapSectionContent::Reach.y) std::abort();
}

void CheckPicture(const MapPicture& picture) {
    if (picture.picture.empty()) std::abort();
    CheckPoint(picture.at);
    if (!(picture.height > 0.0f) || picture.height > MapSectionContent::CanvasHeight) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MapSectionContent content;
    try {
        content = MapSectionContent::Parse(text);
    } catch (const Engine::FormatException&) {
        return 0;
    }
    if (content.section < 1 || content.titleTable.empty() || content.titleKey.empty() || content.landscape.empty())
        std::abort();
    if (content.props.size() > MapSectionContent::MostProps) std::abort();
    if (content.road.size() < 2 || content.road.size() > MapSectionContent::MostPoints) std::abort();
    if (content.points.empty() || content.points.size() > MapSectionContent::MostPoints) std::abort();
    for (const auto& prop : content.props) CheckPicture(prop);
    CheckPicture(content.friendPicture);
    for (const auto& point : content.road) CheckPoint(point);
    for (const auto& point : content.points) CheckPoint(point);
    return 0;
}
