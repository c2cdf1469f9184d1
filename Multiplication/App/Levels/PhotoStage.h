#pragma once
// The photo moment: hides the game's interface layer, shows the section's photo,
// plays the start timelines, waits for a tap on the proceed button and plays the
// stop timelines. The interface layer stays hidden.
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <optional>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Levels {

class PhotoStage : public LevelStage {
  public:
    // Editor fields.
    Engine::Ref<Engine::Image> photoImage;
    Engine::Ref<Engine::Button> proceedButton;
    Engine::Ref<Engine::SceneObject> GUILayer; // may be empty
    std::optional<Engine::UiSprite> photo;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> onStartTimelines;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> onStopTimelines;

    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
