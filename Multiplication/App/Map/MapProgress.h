#pragma once
// Where the child stands on the map: the active level and the one active before the last
// change, both kept inside the running configuration. A store written by another mode
// (12.3 after a switch to the tables up to 10) or edited by hand can name a level the
// configuration does not have; the map then stands on the last level it can play.
#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"

#include <string>

namespace Hollowpine::Multiplication::Player {
class LevelsProgressState;
}
namespace Hollowpine::Multiplication::App::Problems::Configuration {
class ISectionConfiguration;
}

namespace Hollowpine::Multiplication::App::Map {

using Problems::Configuration::LevelDescriptor;

enum class MapPointState {
    Completed,   // finished: shows its active picture and can be played again
    Active,      // the level to play now
    Uncompleted, // ahead: only wobbles when touched
};

struct MapProgress {
    LevelDescriptor active{1, 1};
    LevelDescriptor previous{1, 1};
    // The stored progress named a level outside the configuration.
    bool clamped = false;

    // The progress as the configuration can show it. A pair beyond the configuration
    // becomes its last level, a level beyond its section that section's last level, and
    // ids below 1 become 1. Logs one warning when anything was changed.
    [[nodiscard]] static MapProgress Of(const Multiplication::Player::LevelsProgressState& progress,
                                        const Problems::Configuration::ISectionConfiguration& configuration);
    [[nodiscard]] static MapProgress Of(int activeSection, int activeLevel, int previousSection, int previousLevel,
                                        const Problems::Configuration::ISectionConfiguration& configuration);

    [[nodiscard]] MapPointState StateOf(const LevelDescriptor& level) const;
    // A section was finished since the map last showed the progress: it slides to the new one.
    [[nodiscard]] bool SectionChanged() const { return previous.SectionId() != active.SectionId(); }
    // The koala walks from the previous point to the active one.
    [[nodiscard]] bool Walks() const { return !SectionChanged() && previous.LevelId() != active.LevelId(); }
};

} // namespace Hollowpine::Multiplication::App::Map
