#pragma once
// The text field the game's texts use: it follows the selected locale, running right
// to left in Arabic and Hebrew with the alignment flipped to match, and shows Eastern
// Arabic digits in right-to-left fields while the numbers format asks for them.
//
// The shaping itself happens when the text is drawn (HarfBuzz joins the Arabic letters,
// FriBidi orders the runs), so the shown text stays in logical order: GetText is what
// the game set, ShownText is that text with the digit and joiner rules applied.
#include "Engine/Localization/Locale.h"
#include "Engine/UI/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class RightToLeftText : public Text {
  public:
    // Digits of right-to-left fields are shown as U+0660-U+0669; shared by every field.
    static void SetUseEastArabicNumbers(bool use);
    [[nodiscard]] static bool UseEastArabicNumbers();

    bool preserveHorizontalAlignment = false;  // keep the authored alignment in every locale
    bool disableRTLForHebrewText = false;       // left to right in Hebrew (still right-aligned)
    float arabicFontSize = 0.0f;                // forced size in Arabic; 0 keeps the authored one
    // Follow the selected locale; off, rightToLeft stays as the code sets it.
    bool switchRTLModeBaseOnSelectedLocale = true;

    [[nodiscard]] const std::string& OriginalText() const { return GetText(); }
    // The text shown for `input` in a right-to-left field: the digits replaced while
    // UseEastArabicNumbers is on; an empty input is returned as it is.
    [[nodiscard]] static std::string GetFixedText(std::string_view input);

    // Direction, alignment and the Arabic size for a locale (an empty locale is ignored).
    void OnLocaleChanged(const Locale& locale);

    void HashLook(LookHash& hash) const override;

  protected:
    void Update() override;
    [[nodiscard]] std::string ShownText() const override;

  private:
    void Initialize();

    bool initialized_ = false;
    TextAlignment initialHorizontalAlignment_ = TextAlignment::Auto;
};

} // namespace Engine
