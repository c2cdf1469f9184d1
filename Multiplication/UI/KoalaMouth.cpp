/*
 * Turns each mouth shape into a part name and shows that part on the figure, doing nothing once
 * the figure is gone.
 */
#include "Multiplication/UI/KoalaMouth.h"

#include "Engine/Core/SceneObject.h"
#include "Multiplication/UI/KoalaFigure.h"

#include <string>

namespace Hollowpine::Multiplication::UI {

std::shared_ptr<KoalaMouth> KoalaMouth::Of(KoalaFigure& figure) {
    auto& mouth = figure.GetSceneObject().GetOrAddComponent<KoalaMouth>();
    mouth.figure_ = &figure;
    // Shares ownership with the component's existing owners instead of starting a second count.
    return std::static_pointer_cast<KoalaMouth>(mouth.shared_from_this());
}

void KoalaMouth::SetMouthShape(Infrastructure::Characters::LipSync::MouthShape shape) {
    if (auto* figure = figure_.Get())
        figure->Show(std::string("mouth_") + Infrastructure::Characters::LipSync::Letter(shape));
}

} // namespace Hollowpine::Multiplication::UI
