/*
 * Fills two dropdowns from the player's progress and turns their choice into new progress.
 * Activation selects the active section and level; a change of section refills the levels and
 * selects the first. The button reads both values, has earlier problems reported as solved, moves
 * the active level and reloads the scene. Dropdown values count from 0, while progress ids and the
 * shown numbers count from 1.
 */
#include "Multiplication/App/Map/GameProgressSection.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Multiplication/App/Player/GameState.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Map {
namespace {

using Player::GameState;

// The option at index i reads i + 1: a count of 3 gives 1, 2, 3, and a count of 0 gives an empty
// list.
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> options;
    for (int i = 1; i <= count; ++i)
        options.push_back(std::to_string(i));
    return options;
}

} // namespace

int GameProgressSection::LevelOptionsFor(const Problems::Configuration::ISectionConfiguration& configuration,
                                         int sectionIndex) {
    const int levels = configuration.NumberOfLevelsFor(sectionIndex);
    const bool firstOrLast = sectionIndex == 0 || sectionIndex == configuration.NumberOfSections() - 1;
    // With 5 levels in each of 4 sections, sections 0 and 3 offer 4 and the others 5. The floor of
    // 1 keeps the upper bound of the clamp in FillLevels from going below 0.
    return std::max(1, firstOrLast ? levels - 1 : levels);
}

void GameProgressSection::Start() {
    BaseComponent::Start();
    if (updateSettingsButton)
        updateSettingsButton->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) { UpdateSettings(); })
            .AddTo(GetSceneObject());
    if (sectionIdDropdown)
        sectionIdDropdown->OnValueChangedAsObservable()
            .Subscribe([this](int section) { FillLevels(section, 0); })
            .AddTo(GetSceneObject());
}

void GameProgressSection::OnActivate() {
    const auto configuration = GameState::SectionsConfiguration().Value();
    if (!configuration) return;
    const auto& progress = GameState::Progress();
    // An active section outside the configuration becomes the nearest one in it. The configuration
    // must have at least one section, or the clamp's upper bound would be -1.
    const int section = std::clamp(progress.ActiveSectionId() - 1, 0, configuration->NumberOfSections() - 1);
    FillLevels(section, progress.ActiveLevelId() - 1);
    if (sectionIdDropdown) {
        sectionIdDropdown->SetOptions(Numbers(configuration->NumberOfSections()));
        // Set without notifying, or the change handler would refill the levels and reset the
        // preselected one to the first.
        sectionIdDropdown->SetValueWithoutNotify(section);
    }
}

void GameProgressSection::FillLevels(int sectionIndex, int preselected) const {
    const auto configuration = GameState::SectionsConfiguration().Value();
    if (!configuration || !levelIdDropdown) return;
    const int count = LevelOptionsFor(*configuration, sectionIndex);
    levelIdDropdown->SetOptions(Numbers(count));
    levelIdDropdown->SetValueWithoutNotify(std::clamp(preselected, 0, count - 1));
}

void GameProgressSection::ApplyProgress(int sectionIndex, int levelIndex) {
    const auto configuration = GameState::SectionsConfiguration().Value();
    if (!configuration) return;
    const auto statistics = GameState::Statistics();
    for (int section = 0; section < sectionIndex; ++section) {
        int levels = configuration->NumberOfLevelsFor(section);
        if (section == sectionIndex - 1) levels = std::min(levels, levelIndex);
        for (int level = 0; level <= levels - 2; ++level) {
            // A standard exception is logged and ends the replay of this level; the loop then goes
            // on with the next one.
            try {
                for (int action = 0; action < configuration->NumberOfActionsFor(section, level); ++action) {
                    const auto source = configuration->GetProblemsForAction(section, level, action, statistics);
                    for (const auto& problem : source->Problems())
                        source->OnProblemResolvedCorrectly(problem);
                }
            } catch (const std::exception& error) {
                Engine::Log::Error(
                    "[GameProgressSection]: Failed to get number of actions. SectionIndex: " + std::to_string(section) +
                    ", LevelIndex: " + std::to_string(level) + ", exception: " + error.what());
            }
        }
    }
    // Indices become ids here: section index 2 and level index 3 give section 3, level 4.
    GameState::Progress().SetActiveSectionAndLevel(sectionIndex + 1, levelIndex + 1, false);
}

void GameProgressSection::UpdateSettings() const {
    if (!sectionIdDropdown || !levelIdDropdown) return;
    ApplyProgress(sectionIdDropdown->Value(), levelIdDropdown->Value());
    if (loader) loader->ReloadCurrentScene().Forget();
}

} // namespace Hollowpine::Multiplication::App::Map
