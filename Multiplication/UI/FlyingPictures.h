#pragma once
// A few pictures that fly one after another along a small arc from one point of the
// canvas to another, growing a little on the way up and shrinking as they land (the
// coins of a candy flying to the coin counter). They never take a tap.
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::UI {

class FlyingPictures : public Engine::Component {
  public:
    // Editor fields: the pictures (hidden between flights) and the flight, in unscaled seconds.
    std::vector<Engine::Ref<Engine::Image>> pictures;
    float flightSeconds = 0.55f;
    float staggerSeconds = 0.09f;
    float arcHeight = 180.0f;

    // An object filling `parent` (a rectangle of the canvas's size) with `count` pictures.
    static FlyingPictures& Build(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                                 int count, float size);

    // Flies `count` of the pictures (all when there are fewer) from one canvas point to
    // another; completes when the last has landed, and ends as cancelled when the object
    // goes before that.
    Engine::Task<void> Fly(Engine::Vector2 fromCanvas, Engine::Vector2 toCanvas, int count);
    [[nodiscard]] bool IsFlying() const { return flying; }
    // The whole flight of the pictures flying now, from the first start to the last landing.
    [[nodiscard]] float TotalSeconds() const;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Place(float elapsedSeconds);
    std::shared_ptr<Engine::CompletionSource<void>> landed;
    Engine::Vector2 from{};
    Engine::Vector2 to{};
    float elapsed = 0.0f;
    std::size_t flyingCount = 0;
    bool flying = false;
};

} // namespace Hollowpine::Multiplication::UI
