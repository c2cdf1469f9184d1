/*
 * Loads the JSON description of a map section and turns it into a checked value. Load builds the
 * resource name, reads the text and hands it to Parse, which goes through the keys in a fixed
 * order and throws at the first one that is missing or malformed. The small readers add the name
 * of the offending entry to the error, and Load turns that error into a log line and an empty
 * result, so its callers test an optional instead of catching.
 */
#include "Multiplication/App/Map/MapSectionContent.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <cstdio>

namespace Hollowpine::Multiplication::App::Map {
namespace {

using Engine::FormatException;

// Exactly two numbers are accepted: [10, 20] passes, while [10], [10, 20, 0] and [10, "20"] throw.
// The caller passes what the value is, which becomes the start of the message.
Engine::Vector2 ReadPoint(const Engine::Json::Value& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw FormatException(what + " is not a point [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

// An empty list is valid here; Parse sets the minimum length for the road and for the points.
std::vector<Engine::Vector2> ReadPoints(const Engine::Json::Value& document, const char* key) {
    if (!document.contains(key) || !document[key].is_array()) throw FormatException(std::string("no '") + key + "'");
    std::vector<Engine::Vector2> points;
    for (const auto& item : document[key])
        points.push_back(ReadPoint(item, std::string("an entry of '") + key + "'"));
    return points;
}

// The picture name and 'at' are required. The results for height and flip are not checked, so a
// file may leave them out and get the defaults of MapPicture.
MapPicture ReadPicture(const Engine::Json::Value& item, const std::string& what) {
    MapPicture picture;
    if (!item.is_object() || !Engine::Json::Read(item, "picture", picture.picture) || picture.picture.empty())
        throw FormatException(what + " names no picture");
    if (!item.contains("at")) throw FormatException(what + " has no 'at'");
    picture.at = ReadPoint(item["at"], what + "'s 'at'");
    Engine::Json::Read(item, "height", picture.height);
    Engine::Json::Read(item, "flip", picture.flip);
    return picture;
}

} // namespace

std::string MapSectionContent::ResourceFor(int sectionId) {
    char name[32];
    // Two digits at least: 3 gives "Map/section03" and 12 gives "Map/section12". Even the longest
    // int fits into the 32 characters.
    std::snprintf(name, sizeof name, "Map/section%02d", sectionId);
    return name;
}

MapSectionContent MapSectionContent::Parse(const std::string& text) {
    const auto document = Engine::Json::ParseObject(text);
    if (!document) throw FormatException("not a JSON object");
    MapSectionContent content;
    if (!Engine::Json::Read(*document, "section", content.section) || content.section < 1)
        throw FormatException("no 'section' from 1");
    std::string title;
    if (!Engine::Json::Read(*document, "title", title)) throw FormatException("no 'title'");
    // Split at the first dot: "Places.eucalyptus_forest" gives the table "Places" and the key
    // "eucalyptus_forest", and further dots stay in the key. A dot at either end would leave one
    // half empty and is refused.
    const auto dot = title.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == title.size())
        throw FormatException("the 'title' is not an entry table.key");
    content.titleTable = title.substr(0, dot);
    content.titleKey = title.substr(dot + 1);
    if (!Engine::Json::Read(*document, "landscape", content.landscape) || content.landscape.empty())
        throw FormatException("no 'landscape'");
    // Props are optional, but a 'props' key that is present has to hold a list.
    if (document->contains("props")) {
        if (!(*document)["props"].is_array()) throw FormatException("'props' is not a list");
        for (const auto& item : (*document)["props"])
            content.props.push_back(ReadPicture(item, "a prop"));
    }
    if (!document->contains("friend")) throw FormatException("no 'friend'");
    content.friendPicture = ReadPicture((*document)["friend"], "the friend");
    content.road = ReadPoints(*document, "road");
    // A single control point gives no stretch to walk along.
    if (content.road.size() < 2) throw FormatException("the road needs two points at least");
    content.points = ReadPoints(*document, "points");
    if (content.points.empty()) throw FormatException("no point on the road");
    return content;
}

std::optional<MapSectionContent> MapSectionContent::Load(int sectionId) {
    using Problems::Configuration::TextResources;
    const auto resource = ResourceFor(sectionId);
    try {
        // Reading and parsing share one handler, so a failed read and a malformed text both end as
        // an empty result. Exceptions not derived from Engine::Exception pass through.
        return Parse(TextResources::Read(resource));
    } catch (const Engine::Exception& error) {
        Engine::Log::Error("[Map]: " + TextResources::ContentFolder() + "/" + resource + ".json: " + error.what());
    }
    return std::nullopt;
}

} // namespace Hollowpine::Multiplication::App::Map
