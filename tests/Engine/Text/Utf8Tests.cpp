// The digits of typed text, whichever digits the keyboard types.
#include "Engine/Text/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct DigitsCase {
    const char* name;
    const char* typed;
    const char* digits;
};

class TypedDigits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(TypedDigits, AreReadAsWesternDigitsInOrder) { EXPECT_EQ(Engine::Utf8::Digits(GetParam().typed), GetParam().digits); }

INSTANTIATE_TEST_SUITE_P(
    Keyboards, TypedDigits,
    ::testing::Values(DigitsCase{"Western", "1980", "1980"},
                      DigitsCase{"ArabicIndic", "\u0661\u0669\u0668\u0660", "1980"},
                      DigitsCase{"EasternArabicIndic", "\u06F1\u06F9\u06F8\u06F0", "1980"},
                      DigitsCase{"MixedWithLettersAndSpaces", "a1 \u0662b", "12"},
                      DigitsCase{"NoDigits", "abc \u0628", ""},
                      // A broken byte is no digit and takes none with it.
                      DigitsCase{"MalformedByte", "4\xFF" "2", "42"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
