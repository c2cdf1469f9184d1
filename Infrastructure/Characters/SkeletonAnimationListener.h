#pragma once
// A development aid: writes the life of a character's track entries to the log
// ("[track]: walk started. TrackTime: 0, Duration: 0.8"), the stages chosen by the flags.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Skeleton/AnimationState.h"

#include <string>

namespace Engine::Skeletal {
class SkeletonRenderer;
}

namespace Hollowpine::Infrastructure::Characters {

class SkeletonAnimationListener : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeletonAnimation;
    bool animationStart = true;
    bool animationEnd = true;
    bool animationInterrupt = true;
    bool animationDispose = true;

    // The line written for one stage of an entry.
    [[nodiscard]] static std::string Line(const Engine::Skeletal::TrackEntry& entry, const char* stage);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();

    Engine::Skeletal::AnimationState* registeredOn = nullptr;
    int listener = 0;
    int rebuilt = 0;
};

} // namespace Hollowpine::Infrastructure::Characters
