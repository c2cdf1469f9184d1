/*
 * Plays a sound once when a timeline clip is processed, and can silence the source afterwards.
 * AudioOneShotClip copies its settings into a new behaviour, whose played flag limits it to one
 * shot.
 */
#include "Infrastructure/Timeline/Audio/AudioOneShotTrack.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Timeline/BindingTarget.h"
#include "Engine/Timeline/TimelineClip.h"

namespace Hollowpine::Timeline::Audio {
namespace {

Engine::Task<void> TurnOffAfter(Engine::Ref<Engine::AudioSource> source, double seconds) {
    co_await Engine::Delay(seconds, Engine::TimeKind::Game);
    // The source may be gone once the delay ends, so the handle is resolved only now.
    if (auto* alive = source.Get()) {
        alive->SetMute(true);
        alive->Stop();
    }
}

} // namespace

void AudioOneShotBehaviour::ProcessFrame(const Engine::ClipInput& input, const Engine::FrameData&, Engine::Object* binding) {
    if (played) return;
    auto* source = Engine::ResolveBindingTarget<Engine::AudioSource>(binding);
    // played stays false here, so a later frame tries again.
    if (!source) return;
    source->SetMute(false);
    if (clip) source->PlayOneShot(clip);
    // Set even without a clip; the source has still been unmuted.
    played = true;
    if (turnOffSourceOnCompletion) TurnOffAfter(Engine::Ref<Engine::AudioSource>(source), input.clip->duration).Forget();
}

std::unique_ptr<Engine::ClipBehaviour> AudioOneShotClip::CreateBehaviour(const Engine::IExposedPropertyTable&) {
    auto behaviour = std::make_unique<AudioOneShotBehaviour>();
    behaviour->clip = clip;
    behaviour->turnOffSourceOnCompletion = turnOffSourceOnCompletion;
    return behaviour;
}

} // namespace Hollowpine::Timeline::Audio
