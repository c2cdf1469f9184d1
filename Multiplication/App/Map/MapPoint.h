#pragma once
// One level on the map's road. A finished point and the active one load their level
// when tapped; a point ahead only wobbles. While a tap's work runs, the point takes no
// other tap. In the custom mode a level with tasks first asks the parent's choice of
// tables (the custom-mode dialog); a cancelled dialog loads nothing.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Map/MapProgress.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::App::Map {

class MapPoint : public Engine::Component {
  public:
    // Asks the custom-mode settings before the level; true goes on to the level.
    using CustomModeDialog = std::function<Engine::Task<bool>(MapPoint& point)>;

    static constexpr float ShakeSeconds = 0.5f;
    static constexpr Engine::Vector3 ShakeStrength{28, 0, 0};

    // Editor fields.
    int sectionId = 1;
    int levelId = 1;
    bool cinematicLevel = false; // a cut-scene only: no tasks, no custom-mode dialog
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> buttonImage;
    Engine::UiSprite activeImage;
    Engine::UiSprite inactiveImage;
    std::shared_ptr<Scenes::SceneLoader> sceneLoader;
    Scenes::SceneReference level;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> selectedSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> selectedLevelIndex;
    CustomModeDialog customModeDialog;
    // The point's place on its section's road, as a fraction of the road's length.
    float roadPosition = 0.0f;

    [[nodiscard]] MapPointState State() const { return state; }
    // Shows the state's picture and what a tap does.
    void SetState(MapPointState value);

    Engine::Task<void> LoadLevel();
    Engine::Task<void> Shake();
    void MarkAsActive();
    void MarkAsInactive();

    // A tap's work is running.
    [[nodiscard]] bool IsBusy() const { return busy; }

  protected:
    void Start() override;

  private:
    Engine::Task<void> RunTap();
    MapPointState state = MapPointState::Uncompleted;
    bool busy = false;
};

} // namespace Hollowpine::Multiplication::App::Map
