#include "Multiplication/App/TaskPanel/Indicator.h"

#include "Engine/Reactive/ObservableOperators.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

namespace {
void Play(const Engine::Ref<Engine::TimelinePlayer>& timeline) {
    if (auto* player = timeline.Get()) player->Play();
}
} // namespace

void Indicator::Start() {
    auto* lives = currentState.Get();
    if (!lives) return;
    const std::int32_t life = state;
    isVisible.emplace(lives->AsObservable()
                          .Select([life](const std::int32_t& value) { return value >= life; })
                          .DistinctUntilChanged());
    subscription =
        isVisible->Subscribe([this](bool visible) { Play(visible ? showAnimationTimeline : hideAnimationTimeline); });
}

void Indicator::OnDestroy() {
    subscription.Dispose();
    if (isVisible) isVisible->Dispose();
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
