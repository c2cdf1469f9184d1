/*
 * Logs a line when an animation track entry reaches one of four stages. Start attaches a listener
 * to the renderer's current animation state and a hook that attaches it again after a rebuild;
 * OnDestroy takes both off. Register and Unregister share registeredOn and listener, which
 * together say where the listener sits and under which id.
 */
#include "Infrastructure/Characters/SkeletonAnimationListener.h"

#include "Engine/Core/Log.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

#include <sstream>

namespace Hollowpine::Infrastructure::Characters {

using Engine::Skeletal::AnimationEventType;

std::string SkeletonAnimationListener::Line(const Engine::Skeletal::TrackEntry& entry, const char* stage) {
    std::ostringstream line;
    line << '[' << entry.trackIndex << "]: " << entry.ToString() << ' ' << stage << ". TrackTime: " << entry.trackTime
         << ", Duration: " << (entry.animation ? entry.animation->Duration() : 0.0f);
    return line.str();
}

void SkeletonAnimationListener::Start() {
    Register();
    // A renderer built again has a new state: listen to that one.
    if (auto* renderer = skeletonAnimation.Get(); renderer && rebuilt == 0) {
        // The callbacks hold a Ref and test it before use, instead of relying on a bare this.
        const Engine::Ref<SkeletonAnimationListener> self(this);
        rebuilt = renderer->AddRebuilt([self](Engine::Skeletal::SkeletonRenderer&) {
            if (self) self->Register();
        });
    }
}

void SkeletonAnimationListener::OnDestroy() {
    Unregister();
    if (auto* renderer = skeletonAnimation.Get(); renderer && rebuilt != 0) renderer->RemoveHook(rebuilt);
    rebuilt = 0;
}

void SkeletonAnimationListener::Register() {
    // Dropping the old registration first makes this method repeatable: Start and the rebuild hook
    // can both call it without doubling the log lines.
    Unregister();
    auto* renderer = skeletonAnimation.Get();
    auto* state = renderer ? renderer->State() : nullptr;
    if (!state) return;
    const Engine::Ref<SkeletonAnimationListener> self(this);
    listener = state->AddListener([self](AnimationEventType type, Engine::Skeletal::TrackEntry& entry, const Engine::Skeletal::Event*) {
        if (!self) return;
        const char* stage = nullptr;
        switch (type) {
        case AnimationEventType::Start: stage = self->animationStart ? "started" : nullptr; break;
        case AnimationEventType::End: stage = self->animationEnd ? "ended" : nullptr; break;
        case AnimationEventType::Interrupt: stage = self->animationInterrupt ? "interrupted" : nullptr; break;
        case AnimationEventType::Dispose: stage = self->animationDispose ? "disposed" : nullptr; break;
        // Other event types leave stage null, as does a stage whose flag is off, and nothing is
        // logged.
        default: break;
        }
        if (stage) Engine::Log::Information(Line(entry, stage));
    });
    registeredOn = state;
}

void SkeletonAnimationListener::Unregister() {
    // The state belongs to the renderer: only one still alive is asked to forget us.
    auto* renderer = skeletonAnimation.Get();
    // The stored pointer is compared with the renderer's present state before it is used. After a
    // rebuild the two differ, so the old state is not touched and the fields are just cleared.
    if (registeredOn && renderer && renderer->State() == registeredOn) registeredOn->RemoveListener(listener);
    registeredOn = nullptr;
    listener = 0;
}

} // namespace Hollowpine::Infrastructure::Characters
