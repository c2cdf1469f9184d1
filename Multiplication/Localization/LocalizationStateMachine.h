#pragma once
// Chooses among its child states by locale: from its second frame on, the state whose
// LocalizationState names the selected locale becomes current (the default locale's
// state when there is none for it). It follows the locale until it is disabled.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Reactive/Disposable.h"
#include "Multiplication/Localization/LocalizationState.h"

#include <vector>

namespace Hollowpine::Multiplication::Localization {

class LocalizationStateMachine : public Engine::Component {
  public:
    // Editor field: the locale whose state stands in for locales without one (may be empty).
    Engine::Locale defaultLocale;

    // The direct children that carry a LocalizationState, in child order (found on first use).
    [[nodiscard]] const std::vector<Engine::Ref<LocalizationState>>& States();
    // Sets the state of the locale. Two states for one locale fail with an
    // invalid-operation error; no state at all logs an error and fails with a
    // not-supported error.
    void OnLocaleChanged(const Engine::Locale& locale);

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Engine::Task<void> FollowFromNextFrame();
    [[nodiscard]] LocalizationState* FindState(const Engine::Locale& locale);

    std::vector<Engine::Ref<LocalizationState>> states;
    bool statesFound = false;
    bool disabledSinceStart = false;
    Engine::Disposable subscription;
};

} // namespace Hollowpine::Multiplication::Localization
