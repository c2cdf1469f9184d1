#pragma once
// A tool of development builds: jumps to any level. The level before the chosen one and
// every level before it are played as if every task had been answered rightly (so the
// statistics look like a child's who got there), then the chosen level becomes the
// active one, and the map is loaded again.
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <memory>

namespace Engine {
class Button;
class Dropdown;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Problems::Configuration {
class ISectionConfiguration;
}

namespace Hollowpine::Multiplication::App::Map {

class GameProgressSection : public Infrastructure::BaseComponent {
  public:
    // Editor fields.
    Engine::Ref<Engine::Dropdown> sectionIdDropdown;
    Engine::Ref<Engine::Dropdown> levelIdDropdown;
    Engine::Ref<Engine::Button> updateSettingsButton;
    std::shared_ptr<Scenes::SceneLoader> loader;

    // The levels offered for a section (index from 0): its count, less the closing
    // cut-scene in the first and in the last section.
    [[nodiscard]] static int LevelOptionsFor(const Problems::Configuration::ISectionConfiguration& configuration,
                                             int sectionIndex);
    // Plays the levels before (section, level), both indices from 0, and makes it the
    // active level without the forward-only rule.
    static void ApplyProgress(int sectionIndex, int levelIndex);
    // Applies the chosen level and reloads the scene.
    void UpdateSettings() const;

  protected:
    void Start() override;
    void OnActivate() override;
    void OnDeactivate() override {}

  private:
    void FillLevels(int sectionIndex, int preselected) const;
};

} // namespace Hollowpine::Multiplication::App::Map
