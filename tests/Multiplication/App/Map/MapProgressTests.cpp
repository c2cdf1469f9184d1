// The map stands where the progress says, inside the running configuration: a stored
// level the configuration lacks is shown as the last level it can play, with one warning.
#include "Engine/Core/Log.h"
#include "Multiplication/App/Map/MapProgress.h"
#include "Multiplication/App/Problems/Configuration/ISectionConfiguration.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine::Multiplication::App;
using Map::MapPointState;
using Map::MapProgress;
using Problems::Configuration::LevelDescriptor;

// Ten sections like the tables up to 10: seven levels in the first, six in the others.
class TenSections : public Problems::Configuration::ISectionConfiguration {
  public:
    int NumberOfSections() const override { return 10; }
    // The index counts from 0, while level descriptors count from 1: section 1 has index 0 and
    // therefore levels 1.1 to 1.7, and section 2 ends at 2.6.
    int NumberOfLevelsFor(int sectionIndex) const override { return sectionIndex == 0 ? 7 : 6; }
    int NumberOfActionsFor(int, int) const override { return 1; }
    std::shared_ptr<Problems::ProblemSource>
    GetProblemsForAction(int, int, int, std::shared_ptr<Problems::IProblemStatistics>) const override {
        // These tests look at positions on the map and never at problems, so there is no source to
        // give.
        return nullptr;
    }
};

// The stored pair goes into MapProgress::Of, and the shown pair is what must come out.
struct StoredCase {
    const char* name;
    LevelDescriptor storedActive, storedPrevious;
    LevelDescriptor shownActive, shownPrevious;
    bool warns;
};
// GoogleTest finds this function by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class MapProgressOfStore : public ::testing::TestWithParam<StoredCase> {};

TEST_P(MapProgressOfStore, StaysInsideTheConfigurationAndWarnsOnceWhenItMustMove) {
    const auto& c = GetParam();
    int warnings = 0;
    Engine::Log::SetConsoleEnabled(false);
    // Counts only warnings tagged for the map, so other log lines cannot disturb the result. The
    // handler captures the local counter by reference and must be removed before the test returns.
    const auto listener = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Warning && line.message.find("[Map]") != std::string::npos) ++warnings;
    });
    const auto shown = MapProgress::Of(c.storedActive.SectionId(), c.storedActive.LevelId(),
                                       c.storedPrevious.SectionId(), c.storedPrevious.LevelId(), TenSections());
    Engine::Log::RemoveListener(listener);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(shown.active, c.shownActive);
    EXPECT_EQ(shown.previous, c.shownPrevious);
    EXPECT_EQ(warnings, c.warns ? 1 : 0);
}

// A section past the end moves to the last level of all, 12.3 to 10.6. A level past its section
// moves to that section's last, 3.9 to 3.6, and ids below one become 1.1. A previous level after
// the active one is pulled back to it, 4.1 to 2.2. When both levels have to move there is still a
// single warning.
INSTANTIATE_TEST_SUITE_P(
    Stores, MapProgressOfStore,
    ::testing::Values(StoredCase{"FirstStart", {1, 1}, {1, 1}, {1, 1}, {1, 1}, false},
                      StoredCase{"AfterAWin", {2, 4}, {2, 3}, {2, 4}, {2, 3}, false},
                      StoredCase{"TwelveThreeInTheTablesUpToTen", {12, 3}, {12, 2}, {10, 6}, {10, 6}, true},
                      StoredCase{"ALevelPastItsSection", {3, 9}, {3, 8}, {3, 6}, {3, 6}, true},
                      StoredCase{"IdsBelowOne", {0, -4}, {0, 0}, {1, 1}, {1, 1}, true},
                      StoredCase{"APreviousLevelAfterTheActiveOne", {2, 2}, {4, 1}, {2, 2}, {2, 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapProgress, PointsBeforeTheActiveOneAreFinishedAndTheOnesAfterItAhead) {
    const auto progress = MapProgress::Of(2, 4, 2, 3, TenSections());
    // Level 7 is higher than the active level 4, yet the point is finished because its section
    // comes earlier.
    EXPECT_EQ(progress.StateOf({1, 7}), MapPointState::Completed);
    EXPECT_EQ(progress.StateOf({2, 3}), MapPointState::Completed);
    EXPECT_EQ(progress.StateOf({2, 4}), MapPointState::Active);
    EXPECT_EQ(progress.StateOf({2, 5}), MapPointState::Uncompleted);
    EXPECT_EQ(progress.StateOf({3, 1}), MapPointState::Uncompleted);
}

// The step from previous to active decides the movement. 2.3 to 2.4 stays in a section and walks,
// 2.6 to 3.1 changes the section and does not walk, and equal levels do neither.
TEST(MapProgress, AWinInsideASectionWalksAndTheLastWinOfASectionSlides) {
    const TenSections configuration;
    const auto walk = MapProgress::Of(2, 4, 2, 3, configuration);
    EXPECT_TRUE(walk.Walks());
    EXPECT_FALSE(walk.SectionChanged());
    const auto slide = MapProgress::Of(3, 1, 2, 6, configuration);
    EXPECT_TRUE(slide.SectionChanged());
    EXPECT_FALSE(slide.Walks());
    const auto still = MapProgress::Of(2, 4, 2, 4, configuration);
    EXPECT_FALSE(still.Walks());
    EXPECT_FALSE(still.SectionChanged());
}

} // namespace
