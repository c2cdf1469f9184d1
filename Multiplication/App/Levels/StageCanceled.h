#pragma once
#include "Multiplication/App/Levels/IStageRunResult.h"

namespace Hollowpine::Multiplication::App::Levels {

// Go back one stage (the previous stage runs again, then this one); the first stage runs again.
class StageCanceled final : public IStageRunResult {
public:
    [[nodiscard]] std::int32_t NextStageIndex(std::int32_t currentStateIndex) const override {
        return currentStateIndex > 0 ? currentStateIndex - 1 : 0;
    }
};

} // namespace Hollowpine::Multiplication::App::Levels
