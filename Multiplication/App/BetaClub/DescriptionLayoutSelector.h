#pragma once
// Shows one of two layouts of a description by the selected language: the English one
// in English, the other one in every other language (for instance a note that the text
// that follows comes in English). Follows every change of language.
#include "Engine/Core/Object.h"
#include "Engine/Localization/Locale.h"
#include "Infrastructure/ReactiveBaseComponent.h"

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::BetaClub {

class DescriptionLayoutSelector : public Infrastructure::ReactiveBaseComponent {
  public:
    Engine::Ref<Engine::SceneObject> englishLayout;
    Engine::Ref<Engine::SceneObject> nonEnglishLayout;
    Engine::Locale englishLocale{"en"};

    void UpdateLaoutFor(const Engine::Locale& locale);

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::App::BetaClub
