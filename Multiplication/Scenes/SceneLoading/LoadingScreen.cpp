/*
 * Turns on one child of the container per activation and never turns one off; a missing or empty
 * container is left alone.
 */
#include "Multiplication/Scenes/SceneLoading/LoadingScreen.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Multiplication::Scenes {

void LoadingScreen::OnActivate() {
    auto* container = imagesContainer.Get();
    if (!container || container->ChildCount() == 0) return;
    const auto chosen = chosenImage ? chosenImage() : std::nullopt;
    // An index from chosenImage outside the children counts as no answer, so choose or the random
    // pick decides.
    int index = chosen && *chosen >= 0 && *chosen < container->ChildCount() ? *chosen
                : choose                                                     ? choose(*container)
                                                                             : Engine::Random::Range(0, container->ChildCount());
    // With 3 pictures, a 3 or -1 from choose becomes 0.
    if (index < 0 || index >= container->ChildCount()) index = 0;
    container->GetChild(index)->SetActive(true);
}

} // namespace Hollowpine::Multiplication::Scenes
