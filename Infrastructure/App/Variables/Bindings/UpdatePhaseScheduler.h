#pragma once
// The frame clock of the bindings: per-frame work runs in the Update phase of the
// frame loop, after the components' own updates; time is unscaled game time.
#include "Engine/Reactive/IFrameScheduler.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class UpdatePhaseScheduler final : public Engine::IFrameScheduler {
  public:
    [[nodiscard]] static UpdatePhaseScheduler& Instance();

    [[nodiscard]] double Now() const override;
    Engine::Disposable ScheduleAfter(double seconds, std::function<void()> action) override;
    Engine::Disposable EveryFrame(std::function<void()> action) override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
