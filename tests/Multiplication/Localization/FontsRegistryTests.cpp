/*
 * Reads font family lists from JSON and checks both the lists and the complaints made along the
 * way. The game's own file must load without a warning and name installed fonts, while unusable
 * text or entries must leave the lists of a default-constructed FontFamilies in place. Loading
 * runs inside a helper that counts the registry's warnings, so the result comes out through a
 * captured variable.
 */
#include "Multiplication/Localization/FontsRegistry.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Multiplication::Localization::FontsRegistry;

// Counts warnings tagged "[FontsRegistry]" while the action runs, so warnings from elsewhere do
// not disturb the number. Listeners still hear lines with the console off. The listener refers to
// the local counter and must be removed before the function returns.
int Warnings(const std::function<void()>& action) {
    int warnings = 0;
    const auto id = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Warning && line.message.find("[FontsRegistry]") != std::string::npos) ++warnings;
    });
    Engine::Log::SetConsoleEnabled(false);
    action();
    Engine::Log::SetConsoleEnabled(true);
    Engine::Log::RemoveListener(id);
    return warnings;
}

TEST(FontsRegistry, TheGamesFileNamesAFamilyForEveryWritingSystem) {
    Engine::FontFamilies families;
    EXPECT_EQ(Warnings([&] { families = FontsRegistry::Load(); }), 0);
    EXPECT_EQ(families.latin.front(), "Andika");
    EXPECT_EQ(families.thai.front(), "Noto Sans Thai");
    EXPECT_FALSE(families.arabic.empty());
    EXPECT_FALSE(families.hebrew.empty());
    EXPECT_FALSE(families.cjk.empty());
    EXPECT_FALSE(families.fallback.empty());
    // Every family it names is installed by the game's packages.
    for (const auto* list : {&families.latin, &families.arabic, &families.hebrew, &families.thai, &families.cjk,
                             &families.fallback})
        EXPECT_TRUE(Engine::FontLibrary::FindFamily(list->front(), Engine::FontWeight::Regular).has_value())
            << list->front();
}

TEST(FontsRegistry, WhatIsMissingOrBrokenKeepsTheBuiltInChoice) {
    const Engine::FontFamilies builtIn;
    Engine::FontFamilies families;
    // Text that does not parse gives a single warning for the whole file, not one for each list.
    EXPECT_EQ(Warnings([&] { families = FontsRegistry::FromText("not json", "fonts.json"); }), 1);
    EXPECT_EQ(families.latin, builtIn.latin);

    // Two entries are unusable: "arabicFont" is an empty array and "hebrewFont" is a string where
    // an array is expected. One warning for each makes 2.
    EXPECT_EQ(Warnings([&] {
                  families = FontsRegistry::FromText(
                      R"({"defaultFont": ["DejaVu Sans"], "arabicFont": [], "hebrewFont": "Noto Sans Hebrew",)"
                      R"( "thaiFont": ["Noto Sans Thai"], "hanFont": ["Noto Sans CJK JP"], "fallbackFonts": ["DejaVu Sans"]})",
                      "fonts.json");
              }),
              2)
        << "an empty list and a list that is not one";
    // Fallback works list by list: "defaultFont" and "hanFont" still fill latin and cjk although
    // their neighbours were refused.
    EXPECT_EQ(families.latin, std::vector<std::string>{"DejaVu Sans"});
    EXPECT_EQ(families.arabic, builtIn.arabic);
    EXPECT_EQ(families.hebrew, builtIn.hebrew);
    EXPECT_EQ(families.cjk, std::vector<std::string>{"Noto Sans CJK JP"});
}

} // namespace
} // namespace Hollowpine::Tests
