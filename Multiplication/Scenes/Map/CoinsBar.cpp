/*
 * Subscribes a label to the purse's gold, with the subscription tied to the scene object.
 */
#include "Multiplication/Scenes/Map/CoinsBar.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"

#include <string>

namespace Hollowpine::Multiplication::Scenes::Map {

void CoinsBar::Start() {
    // The callback captures this copy and not the component, and checks that the label still
    // exists before each update.
    Engine::Ref<Engine::Text> target = label;
    player->Gold()
        .Subscribe([target](int gold) {
            if (auto* text = target.Get()) text->SetText(std::to_string(gold));
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Multiplication::Scenes::Map
