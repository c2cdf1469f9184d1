#pragma once

namespace Hollowpine::Infrastructure {

// Something that can be set up on demand, before its own first frame.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Hollowpine::Infrastructure
