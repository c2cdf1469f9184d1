#pragma once
// The place of every section (Content/Art/places.json): its name as the stories say it,
// its landscape and the friend who lives there; and what stands in it
// (Content/Screens/scenery.json). Sections beyond the list take the places again from
// the first.
#include "Engine/Core/Math.h"

#include <string>
#include <vector>

namespace Hollowpine::Game {

struct Prop {
    std::string picture; // a picture of the set, without ".svg" ("trees/leafy")
    Engine::Vector2 at;  // the centre of its bottom edge on the canvas
    float height = 100.0f;
    bool flip = false;
};

struct Place {
    int section = 1;
    std::string id;            // "eucalyptus_forest"
    std::string name;          // "the eucalyptus forest"
    std::string landscape;     // one of our pictures, under Art/
    std::string friendPicture; // a picture of the set, under the generated Art/
    std::vector<Prop> props;
    Engine::Vector2 friendAt{720, -470};
    float friendHeight = 250.0f;
    bool friendFlip = false;
};

class Places {
  public:
    static constexpr const char* PlacesResource = "Art/places";
    static constexpr const char* SceneryResource = "Screens/scenery";

    // Every place of the content folder in section order; read once per content folder.
    // A file that cannot be read is named in one error and leaves the list (or the props) empty.
    [[nodiscard]] static const std::vector<Place>& All();
    // The place of a section (counted from 1); a place of the eucalyptus forest's look
    // without any file.
    [[nodiscard]] static const Place& ForSection(int sectionId);
};

} // namespace Hollowpine::Game
