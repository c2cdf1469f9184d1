/*
 * Copies a local float variable into a sprite colour's alpha through a subscription made on
 * activation.
 */
#include "Infrastructure/App/Variables/Bindings/BindSpriteColorAlphaChannelToLocalVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindSpriteColorAlphaChannelToLocalVariable::OnActivate() {
    auto* source = variable.Get();
    if (!source || !sprite) return;
    source
        ->Subscribe([target = sprite](float alpha) {
            // Built from the colour of that moment, so a tint set since the last value is kept.
            if (auto* renderer = target.Get()) renderer->color = renderer->color.WithAlpha(alpha);
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
