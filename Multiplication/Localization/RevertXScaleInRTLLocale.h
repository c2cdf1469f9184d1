#pragma once
// Mirrors a piece of a screen for right-to-left readers, once, when it first runs: its
// x scale is negated, so the picture and its children read from the right. With
// mirrorPlacement on, its place in the parent is mirrored too (anchors, pivot and
// anchored x), which moves a back button from the top left to the top right; with
// mirrorScale off only the place is mirrored (a key whose tick must not turn). A change
// of language takes effect the next time the screen is built.
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::Localization {

enum class RevertXScaleOption { RTLLocales = 0, OnlyForEastArabicNumbers = 1 };

class RevertXScaleInRTLLocale : public Engine::Component {
  public:
    RevertXScaleOption whenToRevert = RevertXScaleOption::RTLLocales;
    bool mirrorPlacement = false;
    bool mirrorScale = true;

    // Whether the piece is mirrored under the current language and numbers format.
    [[nodiscard]] bool ShouldRevert() const;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::Localization
