// Every place of the map as its file describes it: the file parses, names pictures that
// exist, has one point per level of both game modes, and every point lies on the road,
// on screen and clear of the top row and the arrows. Each place is also drawn headless
// to map-sections/sectionNN.png, so that a change to a file can be looked at without
// playing up to it.
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Image.h"
#include "Engine/Spline/SplinePath.h"
#include "Game/Scenes/LevelScenePlan.h"
#include "Game/Scenes/MapScene.h"
#include "Multiplication/App/Map/MapSectionContent.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/UI/Pictures.h"
#include "ScreenReadability.h"
#include "ScreenTour.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace Hollowpine;
using Multiplication::App::Map::MapSectionContent;
namespace fs = std::filesystem;

constexpr int Sections = 12;
// Half a key, and the room the top row (the title, the back button, the album) and the
// arrows at the sides take.
constexpr float HalfPoint = 75.0f;
constexpr float TopRowBottom = 380.0f;
constexpr float ArrowsInnerX = 775.0f;
// The road passes through every point: the nearest spot of the road is this close.
constexpr float OnRoad = 3.0f;

std::map<int, int> LevelsPerSection(Multiplication::GameMode mode) {
    std::map<int, int> levels;
    for (const auto& level : Game::LevelsOf(Game::ConfigurationFor(mode)))
        ++levels[level.SectionId()];
    return levels;
}

float DistanceToRoad(const Engine::SplinePath& road, Engine::Vector2 at) {
    float best = 1e30f;
    for (int i = 0; i <= 4000; ++i) {
        const auto p = road.EvaluatePosition(static_cast<float>(i) / 4000.0f);
        best = std::min(best, std::hypot(p.x - at.x, p.y - at.y));
    }
    return best;
}

class MapSectionFile : public ::testing::TestWithParam<int> {
  protected:
    MapSectionContent Read() const {
        const auto path = fs::path(HP_CONTENT_DIR) / (MapSectionContent::ResourceFor(GetParam()) + ".json");
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return MapSectionContent::Parse(text.str());
    }
};

TEST_P(MapSectionFile, ParsesAndNamesItsOwnSectionAndItsTitle) {
    MapSectionContent content;
    ASSERT_NO_THROW(content = Read());
    EXPECT_EQ(content.section, GetParam());
    EXPECT_EQ(content.titleTable, "Places");
    EXPECT_FALSE(content.titleKey.empty());
}

TEST_P(MapSectionFile, EveryPictureItNamesExists) {
    const auto content = Read();
    EXPECT_TRUE(fs::exists(Multiplication::UI::Pictures::Ours(content.landscape))) << content.landscape;
    EXPECT_TRUE(fs::exists(Multiplication::UI::Pictures::FromSet(content.friendPicture.picture + ".svg")))
        << content.friendPicture.picture;
    for (const auto& prop : content.props)
        EXPECT_TRUE(fs::exists(Multiplication::UI::Pictures::FromSet(prop.picture + ".svg"))) << prop.picture;
}

TEST_P(MapSectionFile, HasOnePointPerLevelInEveryModeThatHasTheSection) {
    const auto content = Read();
    for (const auto mode : {Multiplication::GameMode::x12, Multiplication::GameMode::x10}) {
        const auto levels = LevelsPerSection(mode);
        if (const auto found = levels.find(GetParam()); found != levels.end()) {
            EXPECT_EQ(static_cast<int>(content.points.size()), found->second) << Multiplication::ToString(mode);
        }
    }
}

TEST_P(MapSectionFile, EveryPointLiesOnTheRoadAndOnScreenClearOfTheControls) {
    const auto content = Read();
    std::vector<Engine::Vector3> control;
    for (const auto& point : content.road)
        control.push_back({point.x, point.y, 0});
    const Engine::SplinePath road(control);
    for (std::size_t i = 0; i < content.points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i + 1));
        const auto at = content.points[i];
        EXPECT_LT(DistanceToRoad(road, at), OnRoad);
        EXPECT_LE(std::fabs(at.x) + HalfPoint, ArrowsInnerX);
        EXPECT_GE(at.y - HalfPoint, -540.0f);
        EXPECT_LE(at.y + HalfPoint, TopRowBottom);
        // Keys that touch would take each other's taps.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(std::hypot(at.x - content.points[j].x, at.y - content.points[j].y), 2 * HalfPoint)
                << "point " << j + 1;
    }
}

// The koala stands on a key, feet on its top: the room it takes there, and the part of
// a standing picture's square that its figure fills (the set's pictures have a margin).
struct Box {
    float left, right, bottom, top;
    [[nodiscard]] bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};
constexpr float KoalaHalfWidth = 55.0f;
constexpr float KoalaFeet = HalfPoint - 16.0f;
constexpr float KoalaHeight = 190.0f;
constexpr float PictureMargin = 0.15f;

Box KoalaOn(Engine::Vector2 point) {
    return {point.x - KoalaHalfWidth, point.x + KoalaHalfWidth, point.y + KoalaFeet, point.y + KoalaFeet + KoalaHeight};
}
Box KeyAt(Engine::Vector2 point) {
    return {point.x - HalfPoint, point.x + HalfPoint, point.y - HalfPoint, point.y + HalfPoint};
}
Box FigureOf(const Multiplication::App::Map::MapPicture& picture) {
    const float inset = picture.height * PictureMargin;
    return {picture.at.x - picture.height / 2 + inset, picture.at.x + picture.height / 2 - inset, picture.at.y + inset,
            picture.at.y + picture.height - inset};
}

TEST_P(MapSectionFile, TheKoalaOnAnyPointCoversNoOtherKeyAndNotTheFriend) {
    const auto content = Read();
    for (std::size_t i = 0; i < content.points.size(); ++i) {
        SCOPED_TRACE("koala on point " + std::to_string(i + 1));
        const Box koala = KoalaOn(content.points[i]);
        EXPECT_FALSE(koala.Overlaps(FigureOf(content.friendPicture))) << "the friend";
        for (std::size_t j = 0; j < content.points.size(); ++j) {
            if (j == i) continue;
            EXPECT_FALSE(koala.Overlaps(KeyAt(content.points[j]))) << "the key of level " << j + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, MapSectionFile, ::testing::Range(1, Sections + 1),
                         [](const auto& info) { return "Section" + std::to_string(info.param); });

TEST(MapSectionParsing, ABrokenFileIsRefusedNamingWhatIsMissing) {
    const struct {
        const char* text;
        const char* names;
    } cases[] = {
        {R"({"title": "Places.river", "landscape": "l.svg", "friend": {"picture": "f", "at": [0, 0]},
             "road": [[0, 0], [1, 1]], "points": [[0, 0]]})",
         "section"},
        {R"({"section": 2, "title": "river", "landscape": "l.svg", "friend": {"picture": "f", "at": [0, 0]},
             "road": [[0, 0], [1, 1]], "points": [[0, 0]]})",
         "title"},
        {R"({"section": 2, "title": "Places.river", "landscape": "l.svg", "friend": {"picture": "f", "at": [0, 0]},
             "road": [[0, 0]], "points": [[0, 0]]})",
         "road"},
        {R"({"section": 2, "title": "Places.river", "landscape": "l.svg", "friend": {"picture": "f", "at": [0, 0]},
             "road": [[0, 0], [1, 1]], "points": [[0, "a"]]})",
         "points"},
        {R"({"section": 2, "title": "Places.river", "landscape": "l.svg", "friend": {"at": [0, 0]},
             "road": [[0, 0], [1, 1]], "points": [[0, 0]]})",
         "friend"},
        {"[1, 2]", "object"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.names);
        try {
            (void)MapSectionContent::Parse(broken.text);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(broken.names), std::string::npos) << error.what();
        }
    }
}

// Each place drawn as the map shows it, readable and with keys a finger can hit.
class MapSectionPicture : public ::testing::TestWithParam<int> {};

TEST_P(MapSectionPicture, IsDrawnReadablyAndSavedForLooking) {
    Game::Testing::ScreenTour tour;
    const int section = GetParam();
    const std::string name = "MapStill" + std::to_string(section);
    Engine::SceneManager::Register(
        name, [section](Engine::Scene& scene) { Game::BuildMapScene(scene, Game::MapSceneOptions{section}); });
    tour.Load(name, 0.5);
    auto* shown = tour.Find("MapCanvas/Sections/Section" + std::to_string(section));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    const auto report = Game::Testing::CheckReadability("map-section-" + std::to_string(section), tour.scene);
    for (const auto& problem : report.problems)
        ADD_FAILURE() << problem;
    fs::create_directories("map-sections");
    char file[64];
    std::snprintf(file, sizeof file, "map-sections/section%02d.png", section);
    EXPECT_TRUE(Engine::SavePng(tour.renderer.ReadPixels(), file));
}

INSTANTIATE_TEST_SUITE_P(Sections, MapSectionPicture, ::testing::Range(1, Sections + 1),
                         [](const auto& info) { return "Section" + std::to_string(info.param); });

} // namespace
