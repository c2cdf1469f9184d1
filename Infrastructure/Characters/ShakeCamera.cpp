/*
 * Displaces the main camera's local x and y by sine waves. OnEnable records the rest position that
 * Update adds to and OnDisable restores; since offsets start from rest and not from the last
 * position, they do not pile up.
 */
#include "Infrastructure/Characters/ShakeCamera.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

void ShakeCamera::OnEnable() {
    auto* camera = Engine::Camera::Main();
    if (!camera) return;
    amplitudeGain = frequencyGain = 1;
    rest = camera->GetTransform().LocalPosition();
    clock = 0;
}

void ShakeCamera::OnDisable() {
    amplitudeGain = frequencyGain = 0;
    if (auto* camera = Engine::Camera::Main(); camera && rest) camera->GetTransform().SetLocalPosition(*rest);
    rest.reset();
}

void ShakeCamera::Update() {
    auto* camera = Engine::Camera::Main();
    if (!camera || !rest || amplitudeGain <= 0) return;
    // The clock counts cycles, not seconds: at frequency 18 and gain 1, half a second adds 9,
    // which is nine full turns of the x sine.
    clock += Engine::Time::DeltaTime() * frequency * frequencyGain;
    // Two sines of unrelated periods: a tremble that does not look like a swing.
    const float a = amplitude * amplitudeGain;
    camera->GetTransform().SetLocalPosition(
        {rest->x + a * std::sin(clock * 6.283f), rest->y + a * std::sin(clock * 4.17f + 1.3f), rest->z});
}

} // namespace Hollowpine::Infrastructure::Characters
