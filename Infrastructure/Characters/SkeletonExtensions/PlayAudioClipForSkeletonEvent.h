#pragma once
// Plays a sound on a character's animation event (a footstep on "step"), at most once in
// a throttle time of game time, however often the event comes (a fast walk, two tracks
// keying the same event).
#include "Engine/Core/Object.h"
#include "Infrastructure/BaseComponent.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class AudioClip;
class AudioSource;
namespace Skeletal {
class SkeletonRenderer;
}
} // namespace Engine

namespace Hollowpine::Infrastructure::Characters {

class PlayAudioClipForSkeletonEvent : public BaseComponent {
public:
    // Editor fields.
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> character;
    std::string eventName;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<Engine::AudioClip> audioClip;
    float eventThrottleRaiseTimeInSeconds = 0;

    // Game time of the last play; none before the first.
    [[nodiscard]] std::optional<double> LastEventRaisedTimeInSeconds() const { return lastEventRaisedTimeInSeconds; }
    // What one event named eventName does now: plays unless the last play is too recent.
    // True when it played.
    bool OnSkeletonEvent();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void Unregister();

    std::optional<double> lastEventRaisedTimeInSeconds;
    const void* registeredOn = nullptr;
    int listener = 0;
};

} // namespace Hollowpine::Infrastructure::Characters
