#pragma once

namespace Hollowpine::Multiplication::App::Levels {

// Marks the stage that waits for the child to touch something. With the development
// switch "Development_SkipResolveTaskStage" on, the stage after it is skipped.
class IWaitForUserInputStage {
public:
    virtual ~IWaitForUserInputStage() = default;
};

} // namespace Hollowpine::Multiplication::App::Levels
