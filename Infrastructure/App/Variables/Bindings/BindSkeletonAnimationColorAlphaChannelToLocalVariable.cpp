/*
 * While active, copies each value of the local float into the skeleton colour's alpha and
 * refreshes the renderer.
 */
#include "Infrastructure/App/Variables/Bindings/BindSkeletonAnimationColorAlphaChannelToLocalVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindSkeletonAnimationColorAlphaChannelToLocalVariable::OnActivate() {
    auto* source = variable.Get();
    if (!source || !skeletonAnimation) return;
    source
        ->Subscribe([target = skeletonAnimation](float alpha) {
            // Looked up anew for each value, which is skipped when the renderer or its skeleton is
            // absent.
            auto* renderer = target.Get();
            auto* skeleton = renderer ? renderer->GetSkeleton() : nullptr;
            if (!skeleton) return;
            skeleton->color = skeleton->color.WithAlpha(alpha);
            renderer->Refresh();
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
