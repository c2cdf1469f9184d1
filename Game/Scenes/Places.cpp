/*
 * Loads the places of the journey from two content files, joining each place with its props and
 * its friend's position by id. Places::All reads them once per content folder and keeps the
 * result; ForSection turns any section number into one of them. Read errors are logged and never
 * reach the caller as engine exceptions: missing scenery leaves the places bare, and a missing
 * list makes ForSection use a built-in place.
 */
#include "Game/Scenes/Places.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <map>
#include <optional>

namespace Hollowpine::Game {
namespace {

using Multiplication::App::Problems::Configuration::TextResources;

// Checks only that the key is there, not what it holds, so callers test for an array or an object
// themselves.
std::optional<Engine::Json::Value> ReadDocument(const char* resource, const char* listKey) {
    try {
        auto document = Engine::Json::ParseObject(TextResources::Read(resource));
        if (document && document->contains(listKey)) return document;
        Engine::Log::Error(std::string("[Places]: ") + TextResources::ContentFolder() + "/" + resource +
                           ".json has no '" + listKey + "'");
    } catch (const Engine::Exception& error) {
        Engine::Log::Error(std::string("[Places]: ") + error.what());
    }
    return std::nullopt;
}

// Takes exactly two numbers, so [120, -40] is a point and a list of three is not. On failure the
// point is left untouched and keeps its default.
bool ReadPoint(const Engine::Json::Value& object, const char* key, Engine::Vector2& point) {
    std::vector<float> values;
    if (!Engine::Json::Read(object, key, values) || values.size() != 2) return false;
    point = {values[0], values[1]};
    return true;
}

// Looks the place up by its id, so the id must already be read.
void ReadScenery(const Engine::Json::Value& scenery, Place& place) {
    if (!scenery.contains(place.id)) return;
    const auto& entry = scenery[place.id];
    if (entry.contains("props") && entry["props"].is_array())
        for (const auto& item : entry["props"]) {
            Prop prop;
            Engine::Json::Read(item, "picture", prop.picture);
            Engine::Json::Read(item, "height", prop.height);
            Engine::Json::Read(item, "flip", prop.flip);
            // A prop without a picture or a position is left out; the others still count.
            if (!prop.picture.empty() && ReadPoint(item, "at", prop.at)) place.props.push_back(prop);
        }
    if (entry.contains("friend") && entry["friend"].is_object()) {
        ReadPoint(entry["friend"], "at", place.friendAt);
        Engine::Json::Read(entry["friend"], "height", place.friendHeight);
        Engine::Json::Read(entry["friend"], "flip", place.friendFlip);
    }
}

std::vector<Place> ReadPlaces() {
    std::vector<Place> places;
    const auto document = ReadDocument(Places::PlacesResource, "places");
    if (!document || !(*document)["places"].is_array()) return places;
    const auto scenery = ReadDocument(Places::SceneryResource, "places");
    for (const auto& entry : (*document)["places"]) {
        Place place;
        // ForSection does not look at this number but goes by the order in the file.
        Engine::Json::Read(entry, "section", place.section);
        Engine::Json::Read(entry, "id", place.id);
        Engine::Json::Read(entry, "name", place.name);
        Engine::Json::Read(entry, "landscape", place.landscape);
        Engine::Json::Read(entry, "friend", place.friendPicture);
        if (scenery && (*scenery)["places"].is_object()) ReadScenery((*scenery)["places"], place);
        places.push_back(std::move(place));
    }
    return places;
}

} // namespace

// An empty result is kept too, so a failed read is not tried again for that folder. Adding to a
// std::map does not move its entries, so references given out earlier stay valid.
const std::vector<Place>& Places::All() {
    static std::map<std::string, std::vector<Place>> read;
    auto found = read.find(TextResources::ContentFolder());
    if (found == read.end()) found = read.emplace(TextResources::ContentFolder(), ReadPlaces()).first;
    return found->second;
}

const Place& Places::ForSection(int sectionId) {
    const auto& all = All();
    if (all.empty()) {
        // Static, so the returned reference outlives the call.
        static const Place fallback = [] {
            Place place;
            place.id = "eucalyptus_forest";
            place.name = "the eucalyptus forest";
            place.landscape = "landscapes/eucalyptus_forest.svg";
            place.friendPicture = "friends/eucalyptus_forest.svg";
            return place;
        }();
        return fallback;
    }
    const auto count = static_cast<int>(all.size());
    // Wraps in both directions. With 10 places, section 11 gives index 0; section 0 gives -1 % 10
    // = -1, and adding the count makes it 9.
    const int index = ((sectionId - 1) % count + count) % count;
    return all[static_cast<std::size_t>(index)];
}

} // namespace Hollowpine::Game
