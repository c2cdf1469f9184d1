#pragma once
// Shows one of two states by the direction of the selected language: RTLState in
// Arabic and Hebrew, defaultState otherwise. Checked every frame, so a change of
// language switches at once.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/State.h"

namespace Hollowpine::Multiplication::Localization {

class RTLLanguageStateMachine : public Engine::Component {
  public:
    Engine::Ref<Infrastructure::State> defaultState;
    Engine::Ref<Infrastructure::State> RTLState;

    void SetupState(bool isRTLLanguage);
    [[nodiscard]] Infrastructure::State* GetStateForMode(bool isRTLLanguage) const;

  protected:
    void Start() override;
    void Update() override;
};

} // namespace Hollowpine::Multiplication::Localization
