/*
 * Answers locale questions through ICU: display names, language code, title casing and ordering.
 * The methods turn the stored code into an ICU locale when they need one; only the collator is
 * kept, from the first Compare on. Text goes in and out as UTF-8, and where ICU offers no name or
 * collator the result falls back to the code or to byte order.
 */
#include "Engine/Localization/CultureInfo.h"

#include <unicode/coll.h>
#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Engine {
namespace {

// BCP 47 codes ("zh-Hans") first; anything else through ICU's lenient locale-id syntax.
icu::Locale ToIcuLocale(const std::string& code) {
    if (code.empty()) return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    // A tag that parses but has no language also goes on to the lenient form.
    if (U_SUCCESS(status) && !locale.isBogus() && *locale.getLanguage() != '\0') return locale;
    return icu::Locale(code.c_str());
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

} // namespace

struct CultureInfo::Collation {
    std::unique_ptr<icu::Collator> collator;
};

CultureInfo::CultureInfo(std::string code) : code_(std::move(code)) {}

std::string CultureInfo::NativeName() const {
    const icu::Locale locale = ToIcuLocale(code_);
    // Dialect names are what gives "简体中文" and "British English" rather than a
    // language with the script or region in brackets.
    std::unique_ptr<icu::LocaleDisplayNames> names(icu::LocaleDisplayNames::createInstance(locale, ULDN_DIALECT_NAMES));
    icu::UnicodeString name;
    if (names) names->localeDisplayName(locale, name);
    return name.isEmpty() ? code_ : ToUtf8(name);
}

std::string CultureInfo::EnglishName() const {
    icu::UnicodeString name;
    ToIcuLocale(code_).getDisplayName(icu::Locale::getEnglish(), name);
    return name.isEmpty() ? code_ : ToUtf8(name);
}

// ICU returns a three-letter code where no two-letter one exists: "fil-PH" gives "fil".
std::string CultureInfo::TwoLetterIsoLanguageName() const { return ToIcuLocale(code_).getLanguage(); }

std::string CultureInfo::ToTitleCase(std::string_view text) const {
    icu::UnicodeString title = FromUtf8(text);
    // Casing depends on the locale: under "tr" a leading i becomes İ, not I. The null iterator
    // lets ICU pick its own word breaks.
    title.toTitle(nullptr, ToIcuLocale(code_));
    return ToUtf8(title);
}

int CultureInfo::Compare(std::string_view left, std::string_view right) const {
    if (!collation_) {
        auto made = std::make_shared<Collation>();
        UErrorCode status = U_ZERO_ERROR;
        made->collator.reset(icu::Collator::createInstance(ToIcuLocale(code_), status));
        // A null collator inside a set collation_ records the failure, so later calls use the
        // fallback without trying again.
        if (U_FAILURE(status)) made->collator.reset();
        collation_ = std::move(made);
    }
    // Byte order puts "Z" before "a".
    if (!collation_->collator) return left.compare(right) < 0 ? -1 : (left == right ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collation_->collator->compareUTF8(
        icu::StringPiece(left.data(), static_cast<std::int32_t>(left.size())),
        icu::StringPiece(right.data(), static_cast<std::int32_t>(right.size())), status);
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

} // namespace Engine
