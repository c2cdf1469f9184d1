#pragma once
#include "Multiplication/App/Levels/IStageRunResult.h"

#include <limits>

namespace Hollowpine::Multiplication::App::Levels {

// End the container: no further stage of it runs.
class SkipNextStages final : public IStageRunResult {
public:
    [[nodiscard]] std::int32_t NextStageIndex(std::int32_t) const override {
        return std::numeric_limits<std::int32_t>::max();
    }
};

} // namespace Hollowpine::Multiplication::App::Levels
