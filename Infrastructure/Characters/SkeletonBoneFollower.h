#pragma once
// Keeps an object on a bone of a character's skeleton after every frame's animation: a
// hat that is not a skin, a sparkle in a paw. The bone is looked up by name (an error
// names a bone the skeleton lacks); the object may follow the bone's turn, its scale and
// the skeleton's mirroring. A child of the skeleton's own object follows in local units.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class SceneObject;
namespace Skeletal {
class SkeletonRenderer;
struct Bone;
} // namespace Skeletal
} // namespace Engine

namespace Hollowpine::Infrastructure::Characters {

class SkeletonBoneFollower : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<Engine::SceneObject> Target;  // this object when left empty
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> SkeletonRenderer;
    std::string BoneName;
    bool FollowZPosition = true;
    bool FollowBoneRotation = true;
    bool FollowSkeletonFlip = true;
    bool FollowLocalScale = false;
    Engine::Vector3 Offset{};
    Engine::Vector3 RotationOffset{};

    [[nodiscard]] bool Valid() const { return valid; }
    // Follows another bone; false (and an error) when the skeleton has none of that name.
    bool SetBone(const std::string& boneName);
    void Initialize();

protected:
    void Awake() override { Initialize(); }
    void OnDestroy() override;
    void LateUpdate() override;

private:
    [[nodiscard]] Engine::SceneObject* Moved();
    void Follow();

    bool valid = false;
    int bone = -1;
    int rebuiltHook = 0;
    bool skeletonIsParent = false;
};

} // namespace Hollowpine::Infrastructure::Characters
