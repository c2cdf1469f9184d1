/*
 * Checks the lookup of colours and type sizes by name, for the game's own palette and for small
 * ones parsed from text. Lookups never fail: a name that cannot be found gives a fallback and a
 * log line. A listener that lives as long as its scope collects those lines, so where it is
 * created decides which of them are counted.
 */
#include "Engine/Core/Log.h"
#include "Multiplication/UI/Palette.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using namespace Hollowpine::Multiplication::UI;

// The warnings and errors written while it lives.
class LogLines {
  public:
    // The listener holds this object's address, so the object must stay where it was created. The
    // destructor takes the listener away again.
    LogLines() {
        id = Engine::Log::AddListener([this](const Engine::LogLine& line) {
            if (line.level != Engine::LogLevel::Information) lines.push_back(line.message);
        });
    }
    ~LogLines() { Engine::Log::RemoveListener(id); }
    std::vector<std::string> lines;

  private:
    Engine::Log::ListenerId id;
};

TEST(Palette, TheGamesPaletteNamesItsColoursAndTypeSizes) {
    const auto& palette = Palette::Game();
    EXPECT_EQ(palette["ink"], Color::Rgb(0x2B3A55));
    EXPECT_EQ(palette["paper"], Color::Rgb(0xFFF8EC));
    EXPECT_FLOAT_EQ(palette.TypeSize("task"), 160.0f);
    EXPECT_FLOAT_EQ(palette.TypeSize("caption"), 34.0f);
    EXPECT_GT(palette.Count(), 40u);
}

TEST(Palette, AMissingNameGivesInkAndTheBodySizeNamedInOneWarning) {
    const auto palette = Palette::FromText(R"({"colors": {"sun": "#FFD166", "bad": "yellow"}, "type": {"sizes": {}}})",
                                           "test/palette.json");
    // Created after parsing, so only what the lookups write is counted.
    LogLines log;
    EXPECT_EQ(palette["sun"], Color::Rgb(0xFFD166));
    EXPECT_EQ(palette["moon"], Palette::Ink);
    EXPECT_EQ(palette["moon"], Palette::Ink);
    EXPECT_EQ(palette["bad"], Palette::Ink) << "a colour that is not #rrggbb is left out";
    EXPECT_FLOAT_EQ(palette.TypeSize("task"), Palette::BodySize);
    // The names are moon, bad and task. The second question for moon adds nothing, and the lines
    // keep the order of asking, so the type size comes last.
    ASSERT_EQ(log.lines.size(), 3u) << "once per missing name";
    EXPECT_NE(log.lines[0].find("test/palette.json has no colour 'moon'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[2].find("type size 'task'"), std::string::npos) << log.lines[2];
}

TEST(Palette, APaletteThatIsNotJsonIsReportedAndLeavesInk) {
    // Created before parsing here, because the report comes from FromText itself.
    LogLines log;
    const auto palette = Palette::FromText("{ colours: ", "test/broken.json");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("test/broken.json is not a JSON object"), std::string::npos);
    EXPECT_EQ(palette.Count(), 0u);
    // Asked only after the lines were counted, since this palette holds no names and the lookup
    // may write a line of its own.
    EXPECT_EQ(palette["ink"], Palette::Ink);
}

} // namespace
