#pragma once
#include "Multiplication/App/Levels/IStageRunResult.h"

namespace Hollowpine::Multiplication::App::Levels {

// Go on with the next stage.
class StageCompleted final : public IStageRunResult {
public:
    [[nodiscard]] std::int32_t NextStageIndex(std::int32_t currentStateIndex) const override {
        return currentStateIndex + 1;
    }
};

} // namespace Hollowpine::Multiplication::App::Levels
