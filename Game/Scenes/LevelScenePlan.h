#pragma once
// What the scene of one level holds, read from the level configuration of a game mode:
// its actions and how each is answered, the row it introduces (a tutorial and the
// statistics stage), whether it ends its section (a photo) and the level that follows.
#include "Multiplication/App/Problems/Configuration/JSON/SectionsConfiguration.h"
#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"
#include "Multiplication/App/Problems/GameMode.h"
#include "Multiplication/App/Problems/InputType.h"

#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Game {

using Multiplication::App::Problems::Configuration::LevelDescriptor;

struct LevelScenePlan {
    LevelDescriptor level{1, 1};
    std::vector<Multiplication::App::Problems::InputType> actions;
    // The table row this level introduces: every required task of its first action
    // shares it, and no earlier level introduced it.
    std::optional<int> introducedRow;
    bool endsSection = false;
    // None for the last level of the game.
    std::optional<LevelDescriptor> nextLevel;
    // The choice of the action to start from (a tool of a development build).
    bool offerActionSelection = false;
};

// Every level of the configuration, in playing order (by section, then level).
[[nodiscard]] std::vector<LevelDescriptor>
LevelsOf(const Multiplication::App::Problems::Configuration::Json::SectionsConfiguration& configuration);

// The plan of one level; a level that is not in the configuration fails with
// std::out_of_range. withTutorials is false in the custom mode, whose tasks are chosen
// by the parent rather than by rows.
[[nodiscard]] LevelScenePlan
PlanLevel(const Multiplication::App::Problems::Configuration::Json::SectionsConfiguration& configuration,
          const LevelDescriptor& level, bool withTutorials = true);

// The configuration records of a game mode (the custom mode has the x12 structure).
[[nodiscard]] Multiplication::App::Problems::Configuration::Json::SectionsConfiguration
ConfigurationFor(Multiplication::GameMode mode);

// "Level1.2" for level 1.2.
[[nodiscard]] std::string LevelSceneName(const LevelDescriptor& level);
// A level written strictly as S.L with whole numbers from 1 ("1.2"); none otherwise.
[[nodiscard]] std::optional<LevelDescriptor> ParseLevelArgument(const std::string& text);

} // namespace Hollowpine::Game
