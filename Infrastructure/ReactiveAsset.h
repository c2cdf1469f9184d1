#pragma once
// A data asset whose fields are built lazily by Initialize() on first read.
#include "Infrastructure/DisposableAsset.h"
#include "Infrastructure/Extensions/ObjectExtensions.h"

namespace Hollowpine::Infrastructure {

class ReactiveAsset : public DisposableAsset {
public:
    using DisposableAsset::DisposableAsset;

protected:
    virtual void Initialize() = 0;

    // Reads a nullable field; when it is empty, runs Initialize() and reads it again.
    // A field that Initialize() leaves empty stays empty, and the next read initialises again.
    template <typename Accessor>
    decltype(auto) GetField(Accessor&& fieldAccessor) {
        return ObjectExtensions::GetField(std::forward<Accessor>(fieldAccessor), [this] { Initialize(); });
    }
};

} // namespace Hollowpine::Infrastructure
