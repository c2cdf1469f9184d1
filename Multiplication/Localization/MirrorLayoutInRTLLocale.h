#pragma once
// Lays a whole panel out the other way round for right-to-left readers: every rectangle
// under it takes the mirrored place in its parent (anchors, pivot and anchored x), so
// rows of choices and buttons read from the right, while the pictures and texts
// themselves stay as they are. Pieces that mirror themselves (a back button) are left to
// do so. It follows the language while active.
#include "Multiplication/Localization/LocalizationComponent.h"

namespace Engine {
class RectTransform;
}

namespace Hollowpine::Multiplication::Localization {

class MirrorLayoutInRTLLocale : public LocalizationComponent {
  public:
    // Mirrors the place of one rectangle in its parent.
    static void MirrorPlacement(Engine::RectTransform& rect);

  protected:
    void OnLocalize(const Engine::Locale& locale) override;

  private:
    bool mirrored = false;
};

} // namespace Hollowpine::Multiplication::Localization
