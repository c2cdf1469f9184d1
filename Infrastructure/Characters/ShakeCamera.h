#pragma once
// While its object is active, the main camera trembles around where it stood (a timeline
// switches a shake on and off by activating the object); on deactivation it is put back.
// Without a main camera it does nothing.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <optional>

namespace Hollowpine::Infrastructure::Characters {

class ShakeCamera : public Engine::Component {
public:
    // How far (world units) and how often (per second) the camera trembles at full gain.
    float amplitude = 0.08f;
    float frequency = 18;

    [[nodiscard]] float AmplitudeGain() const { return amplitudeGain; }
    [[nodiscard]] float FrequencyGain() const { return frequencyGain; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float amplitudeGain = 0;
    float frequencyGain = 0;
    float clock = 0;
    std::optional<Engine::Vector3> rest;
};

} // namespace Hollowpine::Infrastructure::Characters
