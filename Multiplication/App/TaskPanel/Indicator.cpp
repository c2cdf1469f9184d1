#include "Multiplication/App/TaskPanel/Indicator.h"

#include "Engine/Reactive/ObservableOperators.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

namespace {
// The one animation plays from its start; the other is stopped first, so that a hide
// begun a moment ago (lives carried over from the last level, reset as the level
// starts) cannot finish after the show and leave the piece hidden while it counts.
void Play(const Engine::Ref<Engine::TimelinePlayer>& timeline, const Engine::Ref<Engine::TimelinePlayer>& other) {
    if (auto* player = other.Get(); player && player->State() != Engine::TimelinePlayState::Stopped) player->Stop();
    if (auto* player = timeline.Get()) {
        if (player->State() != Engine::TimelinePlayState::Stopped) player->Stop();
        player->Play();
    }
}
} // namespace

void Indicator::Start() {
    auto* lives = currentState.Get();
    if (!lives) return;
    const std::int32_t life = state;
    isVisible.emplace(lives->AsObservable()
                          .Select([life](const std::int32_t& value) { return value >= life; })
                          .DistinctUntilChanged());
    subscription = isVisible->Subscribe([this](bool visible) {
        Play(visible ? showAnimationTimeline : hideAnimationTimeline,
             visible ? hideAnimationTimeline : showAnimationTimeline);
    });
}

void Indicator::OnDestroy() {
    subscription.Dispose();
    if (isVisible) isVisible->Dispose();
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
