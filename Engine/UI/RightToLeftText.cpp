/*
 * Adapts a text field to the selected locale. The first Update that finds following switched on
 * runs Initialize, which notes the authored alignment, applies the current locale and subscribes
 * to later changes. ShownText applies the digit and joiner rules without touching the stored text.
 */
#include "Engine/UI/RightToLeftText.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Render/LookHash.h"
#include "Engine/Text/RtlShaper.h"

namespace Engine {
namespace {

bool useEastArabicNumbers = false;
// Counts the changes of the digit flag, so that every field's look changes with it.
std::uint64_t digitsVersion = 0;

bool StartsOnTheLeft(TextAlignment alignment) { return alignment == TextAlignment::Left || alignment == TextAlignment::Auto; }

} // namespace

void RightToLeftText::SetUseEastArabicNumbers(bool use) {
    // Setting the same value leaves the version alone, so no field's look changes.
    if (use == useEastArabicNumbers) return;
    useEastArabicNumbers = use;
    ++digitsVersion;
}

bool RightToLeftText::UseEastArabicNumbers() { return useEastArabicNumbers; }

std::string RightToLeftText::GetFixedText(std::string_view input) {
    if (input.empty() || !useEastArabicNumbers) return std::string(input);
    return RtlShaper::ReplaceWithEastArabicDigits(input);
}

std::string RightToLeftText::ShownText() const {
    const std::string& original = GetText();
    if (rightToLeft) return GetFixedText(original);
    // Left-to-right fields show the text without zero-width non-joiners (U+200C).
    if (original.find("\u200C") == std::string::npos) return original;
    return RtlShaper::RemoveZeroWidthNonJoiners(original);
}

void RightToLeftText::OnLocaleChanged(const Locale& locale) {
    if (locale.IsEmpty()) return;
    const std::string& code = locale.Code();
    const bool arabic = code == "ar";
    const bool rightToLeftLanguage = arabic || code == "he";
    rightToLeft = arabic || (code == "he" && !disableRTLForHebrewText);
    // Works from the authored alignment, not the current one, so leaving Arabic restores it.
    // Centred and right-aligned fields are not flipped.
    if (StartsOnTheLeft(initialHorizontalAlignment_) && !preserveHorizontalAlignment)
        alignment = rightToLeftLanguage ? TextAlignment::Right : initialHorizontalAlignment_;
    if (arabic && arabicFontSize != 0.0f) {
        autoSize = false;
        fontSize = arabicFontSize;
    }
}

void RightToLeftText::Initialize() {
    initialized_ = true;
    // Must be read before OnLocaleChanged overwrites the alignment.
    initialHorizontalAlignment_ = alignment;
    OnLocaleChanged(LocalizationSettings::SelectedLocale());
    LocalizationSettings::SelectedLocaleChanged()
        .Subscribe([weak = Ref<RightToLeftText>(this)](const Locale& locale) {
            // The subscription is tied to the scene object, so the component is checked through a
            // weak reference before use.
            if (auto* self = weak.Get()) self->OnLocaleChanged(locale);
        })
        .AddTo(GetSceneObject());
}

// Checked every frame: a field may be set to follow the locale after it started.
void RightToLeftText::Update() {
    if (switchRTLModeBaseOnSelectedLocale && !initialized_) Initialize();
}

void RightToLeftText::HashLook(LookHash& hash) const {
    Text::HashLook(hash);
    // Left-to-right fields do not show replaced digits, so a change of the flag leaves their look
    // alone.
    if (rightToLeft) hash.Add(digitsVersion);
}

} // namespace Engine
