#pragma once
#include <cstdint>
#include <memory>

namespace Hollowpine::Multiplication::App::Levels {

// How a finished stage moves its container on: the index of the stage to run next.
class IStageRunResult {
public:
    virtual ~IStageRunResult() = default;
    [[nodiscard]] virtual std::int32_t NextStageIndex(std::int32_t currentStateIndex) const = 0;
};

using StageRunResult = std::shared_ptr<IStageRunResult>;

} // namespace Hollowpine::Multiplication::App::Levels
