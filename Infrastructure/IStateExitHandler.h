#pragma once

namespace Hollowpine::Infrastructure {

// Told when the state on whose scene object this component sits is left.
class IStateExitHandler {
public:
    virtual ~IStateExitHandler() = default;
    virtual void OnExitState() = 0;
};

} // namespace Hollowpine::Infrastructure
