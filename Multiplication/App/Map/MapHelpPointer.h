#pragma once
// A pointing hand beside the active point for a child who does not know what to tap:
// it comes after a while without any touch, bobs towards the point a few times and
// rests beside it; any touch hides it and starts the wait again.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"

#include <functional>

namespace Engine {
class RectTransform;
}
namespace Hollowpine::Infrastructure::Characters {
class HandController;
}

namespace Hollowpine::Multiplication::App::Map {

class MapHelpPointer : public Engine::Component {
  public:
    // Editor fields: the hand (hidden until due), how long it waits, and whether the
    // situation allows it now (the active point is on screen and nothing moves).
    Engine::Ref<Engine::RectTransform> hand;
    float delayInSeconds = 4.0f;
    std::function<bool()> isVisible;
    // How far the hand bobs towards the point, how often per second, and how many times
    // before it rests beside the point.
    float bobDistance = 18.0f;
    float bobsPerSecond = 1.2f;
    int bobCount = 3;
    static constexpr double BobFramesPerSecond = 30.0;
    // When set, the hand shows this gesture along its path each time it appears, instead
    // of the bob.
    Engine::Ref<Infrastructure::Characters::HandController> gesture;

    [[nodiscard]] bool IsShown() const;
    // Restarts the wait, as a touch does.
    void Restart();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetShown(bool shown);
    float idleSeconds = 0.0f;
    float bobClock = 0.0f;
    Engine::Vector2 rest{};
    Engine::Disposable touches;
};

} // namespace Hollowpine::Multiplication::App::Map
