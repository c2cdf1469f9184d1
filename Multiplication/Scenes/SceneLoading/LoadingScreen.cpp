#include "Multiplication/Scenes/SceneLoading/LoadingScreen.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Multiplication::Scenes {

void LoadingScreen::OnActivate() {
    auto* container = imagesContainer.Get();
    if (!container || container->ChildCount() == 0) return;
    const auto chosen = chosenImage ? chosenImage() : std::nullopt;
    const int index = chosen && *chosen >= 0 && *chosen < container->ChildCount()
                          ? *chosen
                          : Engine::Random::Range(0, container->ChildCount());
    container->GetChild(index)->SetActive(true);
}

} // namespace Hollowpine::Multiplication::Scenes
