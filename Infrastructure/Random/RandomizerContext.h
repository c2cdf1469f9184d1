#pragma once
// A scope that puts the randomizer that was Current at its creation back when it
// is disposed (or destroyed). Creating it does not install the given randomizer:
// the creator sets Randomizer::SetCurrent as well. Dispose scopes in reverse order.
#include "Infrastructure/Random/IRandomizer.h"

namespace Hollowpine::Infrastructure {

class RandomizerContext {
public:
    [[nodiscard]] static RandomizerContext CreateFor(IRandomizer& current);

    RandomizerContext(RandomizerContext&& other) noexcept;
    RandomizerContext& operator=(RandomizerContext&&) = delete;
    RandomizerContext(const RandomizerContext&) = delete;
    RandomizerContext& operator=(const RandomizerContext&) = delete;
    ~RandomizerContext();

    void Dispose();
    [[nodiscard]] IRandomizer& Randomizer() const { return *current; }
    [[nodiscard]] IRandomizer& Previous() const { return *previous; }

private:
    RandomizerContext(IRandomizer& previous, IRandomizer& current);
    IRandomizer* previous;
    IRandomizer* current;
    bool disposed = false;
};

} // namespace Hollowpine::Infrastructure
