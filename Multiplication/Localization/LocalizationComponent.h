#pragma once
// The base of components that follow the selected locale: told the locale when they
// activate and at every change while active, never an empty locale.
#include "Engine/Localization/Locale.h"
#include "Infrastructure/ReactiveBaseComponent.h"

namespace Hollowpine::Multiplication::Localization {

class LocalizationComponent : public Infrastructure::ReactiveBaseComponent {
  protected:
    void OnActivate() override;
    virtual void OnLocalize(const Engine::Locale& locale) = 0;
};

} // namespace Hollowpine::Multiplication::Localization
