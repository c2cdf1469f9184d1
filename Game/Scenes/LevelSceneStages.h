#pragma once
// The small stages the level scene adds around the game's own: running the actions
// container, showing or hiding the task panel, and the candy that pays an action's coins.
#include "Engine/Async/Task.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <memory>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine
namespace Hollowpine::Multiplication::App::Levels {
class Actions;
class ActionsRunner;
} // namespace Hollowpine::Multiplication::App::Levels
namespace Hollowpine::Multiplication::UI {
class FlyingPictures;
class SparkleBurst;
} // namespace Hollowpine::Multiplication::UI
namespace Hollowpine::Multiplication::App::Inventory {
class InventoryItem;
}
namespace Hollowpine::Multiplication::App::Player {
class PlayerAsset;
}
namespace Engine::Skeletal {
class SkeletonRenderer;
}

namespace Hollowpine::Game {

using Multiplication::App::Levels::StageRunResult;

// Plays the level's actions container from the position in its index (the scene sets it
// back to the first as the level opens); with a runner (a development build) the runner
// first offers the action to start from.
class ActionsStage : public Multiplication::App::Levels::LevelStage {
  public:
    Engine::Ref<Multiplication::App::Levels::Actions> actions;
    Engine::Ref<Multiplication::App::Levels::ActionsRunner> runner;

    Engine::Task<StageRunResult> Run() override;
};

// Sets an object active or inactive and goes on at once.
class SetObjectActiveStage : public Multiplication::App::Levels::LevelStage {
  public:
    Engine::Ref<Engine::SceneObject> target;
    bool active = true;

    Engine::Task<StageRunResult> Run() override;
};

// Shows the action's candy until the child taps it (or a moment has passed); then the
// candy opens, its coins fly to the coin counter, and the candy pays them into the purse
// as it goes away, so the counter counts up as they land.
class CandyStage : public Multiplication::App::Levels::LevelStage {
  public:
    Engine::Ref<Engine::SceneObject> candy;
    Engine::Ref<Engine::Button> collectButton;
    // Optional: what is hidden as the candy opens (the scene brings it back with the
    // candy), the coins that fly, where they land and the stars there.
    Engine::Ref<Engine::SceneObject> candyLook;
    Engine::Ref<Multiplication::UI::FlyingPictures> coinFlight;
    Engine::Ref<Engine::SceneObject> coinCounter;
    Engine::Ref<Multiplication::UI::SparkleBurst> sparkles;
    double showSeconds = 4.0;
    // A tap counts only after this long.
    double minimumShowSeconds = 0.5;
    // How long the counter shows the coins that have landed.
    double landedSeconds = 0.6;

    Engine::Task<StageRunResult> Run() override;

  private:
    Engine::Task<void> FlyCoins();
};

// The friend's gum-ball machine at the end of a section: the child turns it (a tap on it,
// or it turns by itself after a while), a gum ball rolls out and opens on the prize, and
// as the prize goes away the koala wears it (the prize object's GumBallInventoryItem hands
// it out). A prize found before is not given again: the stage ends at once.
class GumBallStage : public Multiplication::App::Levels::LevelStage {
  public:
    std::shared_ptr<Multiplication::App::Player::PlayerAsset> player;
    std::shared_ptr<Multiplication::App::Inventory::InventoryItem> prizeItem;
    Engine::Ref<Engine::Button> turnButton;
    Engine::Ref<Engine::SceneObject> hand;   // points at the handle until it turns
    Engine::Ref<Engine::SceneObject> ball;   // rolls from where it stands to ballStop
    Engine::Vector3 ballStop{};
    Engine::Ref<Engine::SceneObject> prize;  // carries the GumBallInventoryItem
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> koala;  // glad in its prize
    double turnSeconds = 8.0;
    double rollSeconds = 0.7;
    double prizeSeconds = 2.0;  // the prize shown before the koala wears it
    double wornSeconds = 1.8;   // the koala shown wearing it

    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Game
