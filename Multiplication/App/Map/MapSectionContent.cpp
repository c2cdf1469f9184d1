/*
 * Turns the JSON text of a place's file into a checked MapSectionContent, or refuses it with a
 * message saying which entry is at fault. Load gets the resource name from ResourceFor, reads the
 * text, hands it to Parse and compares the section number; Parse goes through the document field
 * by field with the reading helpers. Those pass along a phrase, `what`, that grows on the way
 * down, so the message names the exact spot. The first failure leaves Parse as a FormatException,
 * which Load turns into a logged error and an empty result.
 */
#include "Multiplication/App/Map/MapSectionContent.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <cmath>
#include <cstdio>

namespace Hollowpine::Multiplication::App::Map {
namespace {

using Engine::FormatException;
using Content = MapSectionContent;

// Gives limits and values their short form in messages: 1080.0f becomes "1080", where
// std::to_string would write "1080.000000", and 1e39 becomes "1e+39".
std::string NumberText(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// A coordinate as a float: a number within the reach of the canvas. Anything else
// (1e39 would be an infinity as a float) is refused by name.
float ReadCoordinate(const Engine::Json::Value& value, float reach, const std::string& what) {
    if (!value.is_number()) throw FormatException(what + " is not a number");
    const double number = value.get<double>();
    // The limit itself passes: with a reach of 1920, both 1920 and -1920 are accepted and 1920.5
    // is not. The isfinite test is needed beside the comparison because a NaN compares false with
    // any reach. Both run on the double, before the cast to float.
    if (!std::isfinite(number) || std::fabs(number) > reach)
        throw FormatException(what + " is " + NumberText(number) + ", beyond the canvas (at most " +
                              NumberText(reach) + " from its centre)");
    return static_cast<float>(number);
}

Engine::Vector2 ReadPoint(const Engine::Json::Value& value, const std::string& what) {
    // The order of the tests matters: the elements are looked at once the value is known to be a
    // list of exactly two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw FormatException(what + " is not a point [x, y]");
    // A braced list is evaluated from left to right, so when both coordinates are bad the message
    // is about x. For the third prop it reads "prop 3's 'at''s x is 2000, beyond the canvas (at
    // most 1920 from its centre)".
    return {ReadCoordinate(value[0], Content::Reach.x, what + "'s x"),
            ReadCoordinate(value[1], Content::Reach.y, what + "'s y")};
}

// The limit is inclusive: 256 props pass and 257 fail. Callers check before they read the entries,
// so an oversized list is refused without building anything from it.
void CheckCount(const Engine::Json::Value& list, std::size_t most, const std::string& what) {
    if (list.size() > most)
        throw FormatException(what + " holds " + std::to_string(list.size()) + " entries, more than the " +
                              std::to_string(most) + " a place may have");
}

// Reads a required list of points. An empty list is accepted here; Parse sets the minimum for each
// list itself, as the road needs more points than the levels do.
std::vector<Engine::Vector2> ReadPoints(const Engine::Json::Value& document, const char* key) {
    if (!document.contains(key) || !document[key].is_array()) throw FormatException(std::string("no '") + key + "'");
    CheckCount(document[key], Content::MostPoints, std::string("'") + key + "'");
    std::vector<Engine::Vector2> points;
    std::size_t index = 0;
    // Entries are counted from 1 in messages, so a bad third item of the road is reported as
    // "'road' entry 3".
    for (const auto& item : document[key])
        points.push_back(ReadPoint(item, std::string("'") + key + "' entry " + std::to_string(++index)));
    return points;
}

// Shared by the props and the friend. The picture and 'at' are required, while a missing 'height'
// or 'flip' keeps the default of MapPicture. An optional key that is present with a wrong value is
// refused instead of falling back to that default.
MapPicture ReadPicture(const Engine::Json::Value& item, const std::string& what) {
    MapPicture picture;
    if (!item.is_object() || !Engine::Json::Read(item, "picture", picture.picture) || picture.picture.empty())
        throw FormatException(what + " names no picture");
    if (!item.contains("at")) throw FormatException(what + " has no 'at'");
    picture.at = ReadPoint(item["at"], what + "'s 'at'");
    if (item.contains("height")) {
        // Drawn at this height: beyond the canvas it is no prop but a picture of gigabytes.
        const auto& height = item["height"];
        // A value of another kind becomes 0 here, so get is not called on it; is_number is asked
        // again below to refuse it and to word the message.
        const double number = height.is_number() ? height.get<double>() : 0.0;
        if (!height.is_number() || !std::isfinite(number) || number <= 0 || number > Content::CanvasHeight)
            throw FormatException(what + "'s 'height' is " + (height.is_number() ? NumberText(number) : "no number") +
                                  ", not a height from above 0 to the canvas's " + NumberText(Content::CanvasHeight));
        picture.height = static_cast<float>(number);
    }
    if (item.contains("flip") && !Engine::Json::Read(item, "flip", picture.flip))
        throw FormatException(what + "'s 'flip' is not true or false");
    return picture;
}

} // namespace

std::string MapSectionContent::ResourceFor(int sectionId) {
    char name[32];
    // Pads to two digits and lets longer numbers grow: 3 gives "Map/section03", 12 gives
    // "Map/section12" and 100 gives "Map/section100". Even the longest int fits the buffer, with
    // 11 characters after the 11 of the prefix.
    std::snprintf(name, sizeof name, "Map/section%02d", sectionId);
    return name;
}

MapSectionContent MapSectionContent::Parse(const std::string& text) {
    // Tested before parsing, so the parser does not get to work on an oversized text. Exactly 256
    // KiB still passes.
    if (text.size() > MaximumFileBytes)
        throw FormatException("the file is larger than " + std::to_string(MaximumFileBytes / 1024) + " KiB");
    const auto document = Engine::Json::ParseObject(text);
    if (!document) throw FormatException("not a JSON object");
    MapSectionContent content;
    if (!Engine::Json::Read(*document, "section", content.section) || content.section < 1)
        throw FormatException("no 'section' from 1");
    std::string title;
    if (!Engine::Json::Read(*document, "title", title)) throw FormatException("no 'title'");
    // The first dot separates table and key, and both must be non-empty:
    // "Places.eucalyptus_forest" gives "Places" and "eucalyptus_forest", "a.b.c" gives "a" and
    // "b.c", while ".b" and "a." are refused.
    const auto dot = title.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == title.size())
        throw FormatException("the 'title' is not an entry table.key");
    content.titleTable = title.substr(0, dot);
    content.titleKey = title.substr(dot + 1);
    if (!Engine::Json::Read(*document, "landscape", content.landscape) || content.landscape.empty())
        throw FormatException("no 'landscape'");
    // Props are optional: without the key the place simply has none, but a 'props' that is not a
    // list is an error.
    if (document->contains("props")) {
        if (!(*document)["props"].is_array()) throw FormatException("'props' is not a list");
        CheckCount((*document)["props"], MostProps, "'props'");
        std::size_t index = 0;
        for (const auto& item : (*document)["props"])
            content.props.push_back(ReadPicture(item, "prop " + std::to_string(++index)));
    }
    if (!document->contains("friend")) throw FormatException("no 'friend'");
    content.friendPicture = ReadPicture((*document)["friend"], "the friend");
    content.road = ReadPoints(*document, "road");
    if (content.road.size() < 2) throw FormatException("the road needs two points at least");
    content.points = ReadPoints(*document, "points");
    if (content.points.empty()) throw FormatException("no point on the road");
    return content;
}

std::optional<MapSectionContent> MapSectionContent::Load(int sectionId) {
    using Problems::Configuration::TextResources;
    const auto resource = ResourceFor(sectionId);
    // The section check throws inside this block on purpose of sharing the handler: a wrong number
    // is logged with the file's name like a parse error. Load(3) on a file that says "section": 2
    // therefore logs and returns nothing. As Parse stops at the first failure, a file with several
    // mistakes shows them one load at a time.
    try {
        auto content = Parse(TextResources::Read(resource));
        // A file copied from another place would build that place twice and this one never.
        if (content.section != sectionId)
            throw Engine::FormatException("'section' is " + std::to_string(content.section) +
                                          ", but the file is the place of section " + std::to_string(sectionId));
        return content;
    } catch (const Engine::Exception& error) {
        Engine::Log::Error("[Map]: " + TextResources::ContentFolder() + "/" + resource + ".json: " + error.what());
    }
    return std::nullopt;
}

} // namespace Hollowpine::Multiplication::App::Map
