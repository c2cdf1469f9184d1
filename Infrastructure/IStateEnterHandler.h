#pragma once

namespace Hollowpine::Infrastructure {

// Told when the state on whose scene object this component sits is entered.
class IStateEnterHandler {
public:
    virtual ~IStateEnterHandler() = default;
    virtual void OnEnterState() = 0;
};

} // namespace Hollowpine::Infrastructure
