#pragma once
// One piece of the health bar: visible while the followed lives are at least its life.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"

#include <cstdint>
#include <optional>

namespace Hollowpine::Multiplication::App::TaskPanel {

class Indicator : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Infrastructure::Variables::GlobalIntegerVariable> currentState;
    std::int32_t state = 1;
    Engine::Ref<Engine::TimelinePlayer> showAnimationTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideAnimationTimeline;

    // currentState >= state; no value before the first frame.
    [[nodiscard]] const std::optional<Engine::ReadOnlyReactiveProperty<bool>>& IsVisible() const { return isVisible; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::optional<Engine::ReadOnlyReactiveProperty<bool>> isVisible;
    Engine::Disposable subscription;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
