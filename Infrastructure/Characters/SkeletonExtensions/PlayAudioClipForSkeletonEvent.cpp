/*
 * Plays a clip when a skeleton event with a given name arrives, unless the last play was too
 * recent. OnActivate puts a listener on the renderer's animation state, and the listener passes
 * matching events to OnSkeletonEvent, which holds the throttle. Deactivation and destruction both
 * remove the listener, and doing so twice is harmless because the fields are cleared.
 */
#include "Infrastructure/Characters/SkeletonExtensions/PlayAudioClipForSkeletonEvent.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

namespace Hollowpine::Infrastructure::Characters {

void PlayAudioClipForSkeletonEvent::OnActivate() {
    Unregister();
    auto* renderer = character.Get();
    auto* state = renderer ? renderer->State() : nullptr;
    if (!state) return;
    const Engine::Ref<PlayAudioClipForSkeletonEvent> self(this);
    listener = state->AddListener([self](Engine::Skeletal::AnimationEventType type, Engine::Skeletal::TrackEntry&,
                                         const Engine::Skeletal::Event* event) {
        if (type != Engine::Skeletal::AnimationEventType::Event || !event || !event->data || !self) return;
        if (event->data->name == self->eventName) self->OnSkeletonEvent();
    });
    registeredOn = state;
}

void PlayAudioClipForSkeletonEvent::OnDeactivate() { Unregister(); }

void PlayAudioClipForSkeletonEvent::OnDestroy() { Unregister(); }

bool PlayAudioClipForSkeletonEvent::OnSkeletonEvent() {
    // With a throttle of 0.3 and a play at 10.0, an event at 10.2 is refused and one at 10.35
    // plays. With a throttle of 0, a second event at the same game time is still refused.
    const double now = Engine::Time::TimeSinceStart();
    // The first event always sounds, also in the first moments of a run.
    if (lastEventRaisedTimeInSeconds && now - *lastEventRaisedTimeInSeconds <= eventThrottleRaiseTimeInSeconds)
        return false;
    auto* source = audioSource.Get();
    if (!source || !audioClip) return false;
    source->PlayOneShot(audioClip);
    // Set only after a play, so refused events do not lengthen the wait, nor do those that found
    // no source or clip.
    lastEventRaisedTimeInSeconds = now;
    return true;
}

void PlayAudioClipForSkeletonEvent::Unregister() {
    // Only the state the renderer still has knows the listener (a rebuilt one is new).
    auto* renderer = character.Get();
    if (registeredOn && renderer && renderer->State() == registeredOn) renderer->State()->RemoveListener(listener);
    registeredOn = nullptr;
    listener = 0;
}

} // namespace Hollowpine::Infrastructure::Characters
