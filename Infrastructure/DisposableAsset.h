#pragma once
// A data asset that owns subscriptions for its whole life (asset scope): they are
// released when the asset is destroyed.
#include "Engine/Core/Asset.h"
#include "Engine/Reactive/Disposable.h"

namespace Hollowpine::Infrastructure {

class DisposableAsset : public Engine::Asset {
public:
    using Engine::Asset::Asset;

protected:
    [[nodiscard]] Engine::CompositeDisposable& Disposables() { return OwnedDisposables(); }
    // The destruction hook; an override calls the base.
    void OnAssetDestroy() override { Disposables().Dispose(); }
};

} // namespace Hollowpine::Infrastructure
