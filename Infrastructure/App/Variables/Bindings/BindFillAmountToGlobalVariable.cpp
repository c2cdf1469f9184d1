/*
 * Passes each value of a global float variable to an image's fill amount through a subscription
 * made in Start.
 */
#include "Infrastructure/App/Variables/Bindings/BindFillAmountToGlobalVariable.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindFillAmountToGlobalVariable::Start() {
    if (!variable || !image) {
        Engine::Log::Warning("[BindFillAmountToGlobalVariable]: " + GetSceneObject().Path() +
                             " has no variable or image");
        return;
    }
    variable
        ->Subscribe([target = image](float amount) {
            // The lambda holds a handle, so values arriving after the image is destroyed are
            // ignored.
            if (auto* filled = target.Get()) filled->SetFillAmount(amount);
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
