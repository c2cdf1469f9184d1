/*
 * Turns a stored active and previous level into a pair the running configuration can display, and
 * classifies a level against it. Both Of overloads end in the one taking plain numbers, which
 * clamps the two pairs separately and then pulls the previous one back if it lies after the active
 * one. StateOf compares positions with that result and needs no configuration.
 */
#include "Multiplication/App/Map/MapProgress.h"

#include "Engine/Core/Log.h"
#include "Multiplication/App/Problems/Configuration/ISectionConfiguration.h"
#include "Multiplication/Player/LevelsProgressState.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::Map {
namespace {

// Ids count from 1 but the configuration indexes its sections from 0, hence section - 1. With 10
// sections of 5 levels, 12.3 becomes 10.5 (the level is ignored), 4.9 becomes 4.5 and 0.3 becomes
// 1.3.
LevelDescriptor Clamp(int section, int level, const Problems::Configuration::ISectionConfiguration& configuration) {
    const int sections = std::max(1, configuration.NumberOfSections());
    if (section > sections) return {sections, std::max(1, configuration.NumberOfLevelsFor(sections - 1))};
    section = std::max(1, section);
    // At least 1 even for an empty section: std::clamp is undefined when its upper bound lies
    // below its lower one.
    const int levels = std::max(1, configuration.NumberOfLevelsFor(section - 1));
    return {section, std::clamp(level, 1, levels)};
}

// The section decides first, so 2.9 comes before 3.1.
bool IsBefore(const LevelDescriptor& a, const LevelDescriptor& b) {
    return a.SectionId() < b.SectionId() || (a.SectionId() == b.SectionId() && a.LevelId() < b.LevelId());
}

} // namespace

MapProgress MapProgress::Of(const Multiplication::Player::LevelsProgressState& progress,
                            const Problems::Configuration::ISectionConfiguration& configuration) {
    return Of(progress.ActiveSectionId(), progress.ActiveLevelId(), progress.PreviuosActiveSectionId(),
              progress.PreviuosActiveLevelId(), configuration);
}

MapProgress MapProgress::Of(int activeSection, int activeLevel, int previousSection, int previousLevel,
                            const Problems::Configuration::ISectionConfiguration& configuration) {
    MapProgress result;
    result.active = Clamp(activeSection, activeLevel, configuration);
    result.previous = Clamp(previousSection, previousLevel, configuration);
    // A previous level after the active one cannot come from playing: nothing to walk.
    if (IsBefore(result.active, result.previous)) result.previous = result.active;
    // Judged by the active level alone; a changed previous level is still logged below but leaves
    // this false.
    result.clamped = result.active != LevelDescriptor(activeSection, activeLevel);
    if (result.clamped || result.previous != LevelDescriptor(previousSection, previousLevel))
        Engine::Log::Warning("[Map]: the stored progress " + LevelDescriptor(activeSection, activeLevel).ToString() +
                             " (before it " + LevelDescriptor(previousSection, previousLevel).ToString() +
                             ") lies outside this game's levels; the map shows " + result.active.ToString());
    return result;
}

MapPointState MapProgress::StateOf(const LevelDescriptor& level) const {
    if (level == active) return MapPointState::Active;
    return IsBefore(level, active) ? MapPointState::Completed : MapPointState::Uncompleted;
}

} // namespace Hollowpine::Multiplication::App::Map
