#pragma once
// Mirrors a piece of a screen for right-to-left readers: its x scale is negated, so the
// picture and its children read from the right. With mirrorPlacement on, its place in
// the parent is mirrored too (anchors, pivot and anchored x), which moves a back button
// from the top left to the top right; with mirrorScale off only the place is mirrored
// (a key whose tick must not turn). It follows the language (and, for number layouts,
// the numbers format) while active, so a screen turns round at once when a parent
// switches to or from Arabic or Hebrew.
#include "Multiplication/Localization/LocalizationComponent.h"

namespace Hollowpine::Multiplication::Localization {

enum class RevertXScaleOption { RTLLocales = 0, OnlyForEastArabicNumbers = 1 };

class RevertXScaleInRTLLocale : public LocalizationComponent {
  public:
    RevertXScaleOption whenToRevert = RevertXScaleOption::RTLLocales;
    bool mirrorPlacement = false;
    bool mirrorScale = true;

    // Whether the piece is mirrored under the current language and numbers format.
    [[nodiscard]] bool ShouldRevert() const;
    // Whether it stands mirrored now.
    [[nodiscard]] bool IsReverted() const { return reverted; }

  protected:
    void OnActivate() override;
    void OnLocalize(const Engine::Locale& locale) override;

  private:
    [[nodiscard]] bool ShouldRevertIn(const std::string& localeCode) const;
    void Apply(bool revert);
    bool reverted = false;
};

} // namespace Hollowpine::Multiplication::Localization
