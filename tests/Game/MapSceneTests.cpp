// The map as a child meets it: it opens on the place of the active level (and in one run
// on the place looked at last), the koala walks
// once after a win, the map slides to the next place once a section is finished, locked
// points only wobble, the others load their level, the arrows and swipes move between
// the places, and a stored progress the game mode lacks still shows a playable map.
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/MapAssets.h"
#include "Game/Scenes/MapScene.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/PhotoAlbumScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Engine/UI/ScrollList.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/App/Map/Map.h"
#include "Multiplication/App/Map/MapHelpPointer.h"
#include "Multiplication/App/Map/MapPoint.h"
#include "Multiplication/App/Map/MapSection.h"
#include "Multiplication/Scenes/PhotoAlbum/PhotoAlbum.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "ScreenTour.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <cmath>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
using Multiplication::App::Map::MapPoint;
using Multiplication::App::Map::MapPointState;
using Multiplication::App::Map::MapSection;
using Multiplication::App::Player::GameState;

// Prepares the progress first and loads the map afterwards, since the map decides while loading
// where it opens and whether the koala walks. The helpers take section and level numbers from 1,
// whereas SelectedIndex counts from 0, so section 3 is index 2.
class MapSceneTest : public ::testing::Test {
  protected:
    // Scenes are loaded by name, so both must be registered before a test loads one or taps its
    // way to it.
    MapSceneTest() {
        Game::RegisterMapScene();
        Game::RegisterPhotoAlbumScene();
    }
    // Wins every level up to the one before (section, level), the way the final stages do.
    static void Reach(int section, int level) { GameState::Progress().SetActiveSectionAndLevel(section, level, true); }

    // Looked up anew on each call, so after a second LoadMap the helpers speak of the new scene's
    // map and not of the one before.
    Multiplication::App::Map::Map& TheMap() const {
        return *tour.Find("MapCanvas")->GetComponent<Multiplication::App::Map::Map>();
    }
    MapSection& Section(int id) const {
        return *tour.Find("MapCanvas/Sections/Section" + std::to_string(id))->GetComponent<MapSection>();
    }
    MapPoint& Point(int section, int level) const { return *Section(section).PointFor(level); }
    Engine::Vector2 Marker(int section) const { return Section(section).pointer->AnchoredPosition(); }
    // The spot the koala should stand on: the road evaluated at the point's own roadPosition, with
    // the depth dropped. It is compared directly with the pointer's anchored position, so both
    // have to be in the section's coordinates.
    Engine::Vector2 OnRoad(int section, int level) const {
        const auto at = Section(section).road->EvaluatePosition(Point(section, level).roadPosition);
        return {at.x, at.y};
    }
    // Swiping covers the koala's walk as well as the slide between places: the tests wait for this
    // and then expect the koala to have arrived.
    bool Settled() const { return !TheMap().Swiping().Value(); }
    void LoadMap(double settle = 0.0) { tour.Load(Game::MapSceneName, settle); }
    // Runs frames until the scene is active and returns false if that takes more than ten seconds,
    // so the caller has to check the result.
    bool Reaches(const std::string& name) const {
        return tour.app.RunUntil([&] { return Engine::SceneManager::ActiveScene().Name() == name; }, 10.0);
    }

    // Mutable because the const helpers look things up in it and run its frames.
    mutable ScreenTour tour;
};

float Distance(Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(MapSceneTest, AFirstStartShowsTheFirstPlaceWithItsFirstPointActiveAndNoWalk) {
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    EXPECT_EQ(TheMap().SelectedIndex(), 0);
    EXPECT_TRUE(tour.Find("MapCanvas/Sections/Section1")->ActiveInHierarchy());
    EXPECT_FALSE(tour.Find("MapCanvas/Sections/Section2")->ActiveInHierarchy());
    EXPECT_EQ(Point(1, 1).State(), MapPointState::Active);
    for (int level = 2; level <= 7; ++level)
        EXPECT_EQ(Point(1, level).State(), MapPointState::Uncompleted) << level;
    // Half a unit leaves room for rounding only; a koala that was still walking would be farther
    // off.
    EXPECT_LT(Distance(Marker(1), OnRoad(1, 1)), 0.5f);
    // The hidden places are set up too, though they have had no frame of their own.
    EXPECT_TRUE(Section(5).IsInitialized());
    // Section 5 was never shown, yet its points must already have their states, or a slide would
    // bring in a place that is not ready.
    EXPECT_EQ(Point(5, 1).State(), MapPointState::Uncompleted);
    // Twelve places in the tables up to 12; the title is the place's name.
    EXPECT_EQ(TheMap().sections.size(), 12u);
    EXPECT_EQ(tour.Find("MapCanvas/Sections/Section1/TitlePanel/Title")->GetComponent<Engine::Text>()->GetText(),
              "The eucalyptus forest");
}

TEST_F(MapSceneTest, AfterAWinTheKoalaWalksAlongTheRoadOnceAndNotOnTheNextVisit) {
    // Two calls are needed: the first makes 2.3 the active level, the second moves on to 2.4 and
    // leaves 2.3 as the previous one. That difference is what the map shows as a walk.
    Reach(2, 3);
    Reach(2, 4);
    LoadMap();
    tour.app.RunFrame();
    EXPECT_EQ(TheMap().SelectedIndex(), 1);
    // On its way: neither on the point it left nor on the one it goes to, but on the road.
    tour.app.RunFor(0.3);
    const auto between = Marker(2);
    // Ten units from both ends rules out a koala that has not started as well as one that jumped
    // straight to its goal.
    EXPECT_GT(Distance(between, OnRoad(2, 3)), 10.0f);
    EXPECT_GT(Distance(between, OnRoad(2, 4)), 10.0f);
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    EXPECT_LT(Distance(Marker(2), OnRoad(2, 4)), 0.5f);
    EXPECT_EQ(Point(2, 4).State(), MapPointState::Active);
    EXPECT_EQ(Point(2, 3).State(), MapPointState::Completed);
    // The previous level has caught up with the active one, so nothing is left to show on the next
    // visit.
    EXPECT_EQ(GameState::Progress().PreviuosActiveLevelId(), 4) << "the walk is remembered as shown";

    LoadMap();
    // Three frames are far too few for a walk, which was still under way after 0.3 seconds above.
    // The koala can be on its point by now only if it was placed there at once.
    tour.app.RunFrames(3);
    EXPECT_LT(Distance(Marker(2), OnRoad(2, 4)), 0.5f) << "no second walk";
}

TEST_F(MapSceneTest, TheLastWinOfASectionSlidesFromItsPlaceToTheNextOne) {
    // Here the previous and the active level lie in different sections, so the places change
    // instead of the koala walking along one road.
    Reach(2, 6);
    Reach(3, 1);
    LoadMap();
    EXPECT_TRUE(TheMap().Swiping().Value());
    // A moment in the middle of the slide, when the place that leaves and the one that arrives
    // must both be active. Hiding the old one at the start would leave a gap on the screen.
    tour.app.RunFor(0.3);
    EXPECT_TRUE(tour.Find("MapCanvas/Sections/Section2")->ActiveInHierarchy()) << "the finished place leaves";
    EXPECT_TRUE(tour.Find("MapCanvas/Sections/Section3")->ActiveInHierarchy());
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 3.0));
    EXPECT_EQ(TheMap().SelectedIndex(), 2);
    EXPECT_FALSE(tour.Find("MapCanvas/Sections/Section2")->ActiveInHierarchy());
    // A place on show rests at x 0; any remainder would mean that the slide ended short of its
    // goal.
    EXPECT_NEAR(Section(3).GetComponent<Engine::RectTransform>()->AnchoredPosition().x, 0.0f, 0.5f);
    EXPECT_EQ(Point(3, 1).State(), MapPointState::Active);
    EXPECT_EQ(GameState::Progress().PreviuosActiveSectionId(), 3);
}

TEST_F(MapSceneTest, ArrowsAndSwipesMoveBetweenThePlacesAndNeverPastTheEnds) {
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    auto* left = tour.Find("MapCanvas/LeftButton");
    auto* right = tour.Find("MapCanvas/RightButton");
    EXPECT_FALSE(left->ActiveInHierarchy()) << "no place before the first";
    ASSERT_TRUE(right->ActiveInHierarchy());
    right->GetComponent<Engine::Button>()->Press();
    tour.app.RunFrames(2);
    // A second press during the slide would ask for another move before the first has ended, so
    // the arrow must refuse it.
    EXPECT_FALSE(right->GetComponent<Engine::Button>()->IsInteractable()) << "no tap during a slide";
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    EXPECT_EQ(TheMap().SelectedIndex(), 1);
    EXPECT_TRUE(left->ActiveInHierarchy());

    // A quick drag to the left brings in the next place, one to the right the one before.
    const auto mapping = Engine::Input::Mapping();
    Engine::Input::InjectDrag(mapping.CanvasToWindow({300, 300}), mapping.CanvasToWindow({-200, 300}));
    // The index belongs in the condition: right after the injection no slide has begun, so Settled
    // alone would be true at once and the wait would end too early.
    ASSERT_TRUE(tour.app.RunUntil([&] { return TheMap().SelectedIndex() == 2 && Settled(); }, 3.0));
    Engine::Input::InjectDrag(mapping.CanvasToWindow({-200, 300}), mapping.CanvasToWindow({300, 300}));
    ASSERT_TRUE(tour.app.RunUntil([&] { return TheMap().SelectedIndex() == 1 && Settled(); }, 3.0));

    // More rounds than needed: from index 1, ten presses reach index 11, and the last two rounds
    // find the arrow hidden and press nothing.
    for (int i = 0; i < 12; ++i) {
        tour.app.RunUntil([&] { return Settled(); }, 2.0);
        if (right->ActiveInHierarchy()) right->GetComponent<Engine::Button>()->Press();
    }
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    EXPECT_EQ(TheMap().SelectedIndex(), 11);
    EXPECT_FALSE(right->ActiveInHierarchy()) << "no place after the last";
}

TEST_F(MapSceneTest, TheMapOpensAgainOnThePlaceLookedAtLastAndAfterAWinOnTheWalk) {
    Reach(3, 2);
    // Clears the previous position, so that this is a plain visit with no win left to show.
    GameState::Progress().ResetPreviuosActiveData();
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    ASSERT_EQ(TheMap().SelectedIndex(), 2);
    auto* left = tour.Find("MapCanvas/LeftButton")->GetComponent<Engine::Button>();
    // Two steps back, from index 2 to 1 and then to 0. Each must settle before the next press, as
    // the arrows take no taps during a slide.
    for (const int index : {1, 0}) {
        left->Press();
        ASSERT_TRUE(tour.app.RunUntil([&] { return TheMap().SelectedIndex() == index && Settled(); }, 3.0));
    }
    // Back from replaying a level of the first place: the first place again.
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    EXPECT_EQ(TheMap().SelectedIndex(), 0);
    EXPECT_TRUE(tour.Find("MapCanvas/Sections/Section1")->ActiveInHierarchy());
    EXPECT_FALSE(tour.Find("MapCanvas/Sections/Section3")->ActiveInHierarchy());

    // A win moves the koala on its own place: that place is shown for the walk.
    Reach(3, 3);
    LoadMap();
    tour.app.RunFrame();
    // One frame is enough to tell: the map opens on index 2 although index 0 was looked at last,
    // so a win that is still to be shown outranks the remembered place.
    EXPECT_EQ(TheMap().SelectedIndex(), 2);
}

// The loading screen names the place that opens: the map's place, or the level's own.
TEST_F(MapSceneTest, TheLoadingScreenShowsThePlaceThatOpensNext) {
    // Gives the name of the first active child under the loading screen's images. The empty string
    // stands both for no loading screen and for one without a picture yet, so the caller can
    // simply ask again until a name comes.
    const auto shownPlace = [&]() -> std::string {
        auto* images = tour.Find("LoadingCanvas/LoadingScreen/Images");
        if (!images) return "";
        for (int i = 0; i < images->ChildCount(); ++i)
            if (images->GetChild(i)->ActiveSelf()) return images->GetChild(i)->Name();
        return "";
    };
    // Goes through the game's own scene loader, since its loading screen is what is tested. The
    // map is left to settle before returning, so that the next step can use its arrows; a level
    // scene has no map to wait for.
    const auto loadAndLook = [&](const std::string& scene) {
        auto loader = Game::GameAssets::Get().sceneLoader;
        loader->LoadScene(Multiplication::Scenes::SceneReference(scene)).Forget();
        std::string seen;
        // The name is stored inside the condition, because the loading screen may be gone by the
        // time the scene is reached.
        EXPECT_TRUE(tour.app.RunUntil([&] { return !(seen = shownPlace()).empty(); }, 5.0)) << scene;
        EXPECT_TRUE(Reaches(scene));
        if (scene == Game::MapSceneName) tour.app.RunUntil([&] { return Settled(); }, 3.0);
        return seen;
    };
    Reach(2, 2);
    GameState::Progress().ResetPreviuosActiveData();
    EXPECT_EQ(loadAndLook(Game::MapSceneName), Game::Places::ForSection(2).id);
    TheMap().ShowPrevious().Forget();
    ASSERT_TRUE(tour.app.RunUntil([&] { return TheMap().SelectedIndex() == 0 && Settled(); }, 3.0));
    EXPECT_EQ(loadAndLook(Game::MapSceneName), Game::Places::ForSection(1).id) << "the place looked at last";
    // Loading a level ignores the place looked at last: the map was on section 1, but Level3.1
    // shows the place of section 3.
    EXPECT_EQ(loadAndLook("Level3.1"), Game::Places::ForSection(3).id);
}

// Right-to-left readers: the back button goes to the top right (»), the next place lies
// to the left (« at the left edge, a swipe to the right), the one before to the right.
TEST_F(MapSceneTest, InArabicTheNextPlaceLiesToTheLeftAndTheBackButtonStandsAloneAtTheTopRight) {
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("ar"));
    Reach(2, 1);
    GameState::Progress().ResetPreviuosActiveData();
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    // Canvas centres are measured from the middle of the screen, so values beyond 700 or -700 lie
    // near the right or left edge. That lets one helper tell the side of any button.
    const auto centre = [&](const char* path) { return tour.Find(path)->GetComponent<Engine::RectTransform>()->CanvasCenter(); };
    const auto pointsRight = [&](const char* path) {
        // The kit's chevrons point left as drawn: a negative x scale turns them to the right.
        return tour.Find(path)->GetComponent<Engine::RectTransform>()->GetTransform().LocalScale().x < 0;
    };
    EXPECT_GT(centre("MapCanvas/BackButton").x, 700.0f);
    EXPECT_TRUE(pointsRight("MapCanvas/BackButton"));
    EXPECT_LT(centre("MapCanvas/RightButton").x, -700.0f) << "the next place's arrow";
    EXPECT_FALSE(pointsRight("MapCanvas/RightButton"));
    EXPECT_GT(centre("MapCanvas/LeftButton").x, 700.0f) << "the arrow of the place before";
    EXPECT_TRUE(pointsRight("MapCanvas/LeftButton"));

    tour.Find("MapCanvas/RightButton")->GetComponent<Engine::Button>()->Press();
    // Halfway through the slide the new place must still be off centre, and the sign of its x
    // tells which side it came from. After the slide it would be at 0 in either direction.
    tour.app.RunFor(Multiplication::App::Map::Map::SlideSeconds / 2);
    EXPECT_LT(Section(3).GetComponent<Engine::RectTransform>()->AnchoredPosition().x, -10.0f)
        << "the next place comes in from the left";
    ASSERT_TRUE(tour.app.RunUntil([&] { return TheMap().SelectedIndex() == 2 && Settled(); }, 3.0));
    const auto mapping = Engine::Input::Mapping();
    // The same drag to the right brought back the place before in English; here it must lead on,
    // from index 2 to 3.
    Engine::Input::InjectDrag(mapping.CanvasToWindow({-200, 300}), mapping.CanvasToWindow({300, 300}));
    ASSERT_TRUE(tour.app.RunUntil([&] { return TheMap().SelectedIndex() == 3 && Settled(); }, 3.0))
        << "a swipe to the right brings the next place";

    // Back to English in the same run: everything returns to its place.
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("en"));
    EXPECT_LT(centre("MapCanvas/BackButton").x, -700.0f);
    EXPECT_GT(centre("MapCanvas/RightButton").x, 700.0f);
    EXPECT_TRUE(pointsRight("MapCanvas/RightButton"));
    // The chosen language outlives the scene; left as it is, it would carry over into later tests.
    Engine::LocalizationSettings::Reset();
}

TEST_F(MapSceneTest, ThePlacesFilesAreReadOncePerRun) {
    LoadMap();
    // The places are held by the assets and not by the scene, so the same object can be asked
    // again after the second load.
    const auto places = Game::MapAssets::Get().places;
    EXPECT_EQ(places->FilesRead(), 12);
    LoadMap();
    EXPECT_EQ(places->FilesRead(), 12) << "coming back to the map reads no file again";
    // Compares addresses, not contents: asking twice must give the very same stored place, not an
    // equal one that was read again.
    EXPECT_EQ(&*places->Section(3), &*places->Section(3));
    EXPECT_FALSE(places->Section(40).has_value()) << "a place without a file";
}

TEST_F(MapSceneTest, ATrophyStandsBesideThePlacesNameOnceTheWholeJourneyIsPlayed) {
    LoadMap();
    tour.app.RunFrames(2);
    EXPECT_FALSE(tour.Find("MapCanvas/Trophy")->ActiveSelf());
    Game::ShellAssets::Get().gameCompleted->SetValue(true);
    // Checked without running a frame: the trophy has to follow the value at once. The second load
    // then shows that a new map also reads the value when it is built.
    EXPECT_TRUE(tour.Find("MapCanvas/Trophy")->ActiveSelf());
    LoadMap();
    tour.app.RunFrames(2);
    EXPECT_TRUE(tour.Find("MapCanvas/Trophy")->ActiveSelf()) << "for the rest of the run";
}

TEST_F(MapSceneTest, ALockedPointWobblesAndStaysWhileTheActiveOneLoadsItsLevel) {
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    auto& locked = Point(1, 4);
    auto* rect = locked.GetComponent<Engine::RectTransform>();
    const auto rest = rect->AnchoredPosition();
    locked.button->Press();
    // The swing passes through its resting place, so one frame could show no movement at all. The
    // widest distance over 20 frames is kept instead.
    float widest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        tour.app.RunFrame();
        widest = std::max(widest, std::fabs(rect->AnchoredPosition().x - rest.x));
        EXPECT_NEAR(rect->AnchoredPosition().y, rest.y, 0.01f);
    }
    EXPECT_GT(widest, 5.0f) << "it wobbles";
    // ShakeStrength.x is the limit of the swing; the small extra only allows for rounding.
    EXPECT_LE(widest, MapPoint::ShakeStrength.x + 0.01f);
    // By now the wobble must be over and the key back at rest, and the scene is still the map: a
    // locked key loads nothing.
    tour.app.RunFor(0.5);
    EXPECT_NEAR(rect->AnchoredPosition().x, rest.x, 0.01f);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::MapSceneName);

    Point(1, 1).button->Press();
    EXPECT_TRUE(tour.app.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == "Level1.1"; }, 10.0));
    // The shared index counts from 0, so section 1 is stored as 0.
    EXPECT_EQ(Game::GameAssets::Get().currentSectionIndex->Value(), 0);
}

TEST_F(MapSceneTest, AKeyGivesUnderTheFingerAndItsStarDimsWhileItsLevelLoads) {
    // With level 5 active, level 2 is finished, so its key has a star and can still be tapped.
    Reach(1, 5);
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    auto& key = Point(1, 2);
    auto& transform = key.GetSceneObject().GetTransform();
    const auto rest = transform.LocalScale();
    const auto at = Engine::Input::Mapping().CanvasToWindow(key.GetComponent<Engine::RectTransform>()->CanvasCenter());
    // A real press at the key's centre is used instead of Press(), as only a held finger shows the
    // key giving way. It must shrink, but by less than 0.1.
    Engine::Input::InjectPointerDown(at);
    tour.app.RunFrames(2);
    EXPECT_LT(transform.LocalScale().x, rest.x);
    EXPECT_GT(transform.LocalScale().x, rest.x - 0.1f);
    auto* star = tour.Find("MapCanvas/Sections/Section1/Points/Point2/Finished")->GetComponent<Engine::Image>();
    const auto shining = star->color;
    // Releasing the finger starts a scene change. These references tell whether the key and its
    // star still exist after the next frame, before the test reads them again.
    const Engine::Ref<MapPoint> keyRef(&key);
    const Engine::Ref<Engine::Image> starRef(star);
    Engine::Input::InjectPointerUp(at);
    tour.app.RunFrame();
    ASSERT_TRUE(keyRef && starRef);
    EXPECT_EQ(transform.LocalScale(), rest) << "back exactly as it was";
    // The tap loads the level: the key takes no more taps, and its star dims with it.
    EXPECT_FALSE(key.button->IsInteractable());
    EXPECT_FALSE(star->color == shining);
}

TEST_F(MapSceneTest, AFinishedPointLoadsItsLevelAgain) {
    Reach(1, 5);
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    EXPECT_EQ(Point(1, 2).State(), MapPointState::Completed);
    EXPECT_NE(tour.Find("MapCanvas/Sections/Section1/Points/Point2/Finished"), nullptr);
    Point(1, 2).button->Press();
    EXPECT_TRUE(tour.app.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == "Level1.2"; }, 10.0));
}

TEST_F(MapSceneTest, InTheCustomModeACancelledDialogLoadsNothingAndACutSceneNeedsNoDialog) {
    GameState::Mode().SetValue(Multiplication::GameMode::Custom);
    Reach(2, 3);
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    int asked = 0;
    for (const int level : {1, 2}) {
        // Stands in for the real dialog: it counts how often it is asked and answers false, as a
        // cancelled dialog would.
        Point(2, level).customModeDialog = [&asked](MapPoint&) -> Engine::Task<bool> {
            ++asked;
            co_return false;
        };
    }
    // The two levels differ in just this flag: level 1 of the section is a cut scene, level 2 has
    // tasks.
    EXPECT_TRUE(Point(2, 1).cinematicLevel);
    EXPECT_FALSE(Point(2, 2).cinematicLevel);
    Point(2, 2).button->Press();
    tour.app.RunFor(1.0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::MapSceneName);
    Point(2, 1).button->Press();
    EXPECT_TRUE(tour.app.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == "Level2.1"; }, 10.0));
    // The count is still 1, so the cut scene loaded without asking. Had it asked, the answer false
    // would have kept the map open.
    EXPECT_EQ(asked, 1);
}

// The first active, tappable button of that name, in the screen or in a dialog over it.
Engine::Button* ShownButton(const std::string& name) {
    for (auto* button : Game::Testing::ShownComponents<Engine::Button>())
        if (button->GetSceneObject().Name() == name && button->IsInteractable()) return button;
    return nullptr;
}

TEST_F(MapSceneTest, InTheCustomModeTheParentsChoiceIsAskedBeforeALevelAndCancelStaysOnTheMap) {
    GameState::Mode().SetValue(Multiplication::GameMode::Custom);
    Reach(2, 3);
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    Point(2, 2).button->Press();
    ASSERT_TRUE(tour.app.RunUntil([] { return ShownButton("CancelButton") != nullptr; }, 5.0)) << "the dialog opens";
    // Lets the dialog finish opening, so that the press meets it at rest.
    tour.app.RunFor(1.0);
    ShownButton("CancelButton")->Press();
    tour.app.RunFor(1.5);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::MapSceneName);
    EXPECT_EQ(ShownButton("CancelButton"), nullptr) << "the dialog has closed";

    // The same key is tapped again, which also shows that a cancelled dialog leaves the point
    // usable.
    Point(2, 2).button->Press();
    ASSERT_TRUE(tour.app.RunUntil([] { return ShownButton("OkButton") != nullptr; }, 5.0));
    tour.app.RunFor(1.0);
    ShownButton("OkButton")->Press();
    EXPECT_TRUE(tour.app.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == "Level2.2"; }, 10.0));
}

TEST_F(MapSceneTest, ProgressPastTheTablesUpToTenShowsTheirLastPlayablePoint) {
    GameState::Mode().SetValue(Multiplication::GameMode::x12);
    // Stores a position that only the larger mode has: section 12 exists in x12, while the map of
    // x10 ends with section 10.
    Reach(12, 3);
    GameState::Mode().SetValue(Multiplication::GameMode::x10);
    int warnings = 0;
    // Counts only warnings that carry the map's mark, so messages from other parts do not disturb
    // the result. The listener writes to a local variable and must be removed before the test
    // ends.
    const auto listener = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Warning && line.message.find("[Map]") != std::string::npos) ++warnings;
    });
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 3.0));
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(TheMap().sections.size(), 10u);
    // Index 9 is section 10, the last one here. Its point 6 becomes active in place of the stored
    // 12.3, so the child still has a level to tap.
    EXPECT_EQ(TheMap().SelectedIndex(), 9);
    EXPECT_EQ(Point(10, 6).State(), MapPointState::Active);
    EXPECT_TRUE(Section(10).pointer->GetSceneObject().ActiveInHierarchy());
}

TEST_F(MapSceneTest, TheHandPointsAtTheActivePointAfterAWhileAndATouchHidesIt) {
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    auto* hand = tour.Find("MapCanvas/Sections/Section1/Points/Point1/HelpHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->ActiveSelf());
    // Counted from the moment the map has settled, when the hand is still hidden; 4.5 seconds must
    // be enough for it to appear.
    tour.app.RunFor(4.5);
    EXPECT_TRUE(hand->ActiveInHierarchy());
    Engine::Input::InjectTapAtCanvas({0, -100});
    tour.app.RunFrames(2);
    EXPECT_FALSE(hand->ActiveSelf());
}

// A still map again once the hand has shown the way: it bobs a few times, then rests where
// it came, beside the point.
TEST_F(MapSceneTest, TheHandBobsAFewTimesAndThenRestsBesideThePoint) {
    LoadMap();
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    auto* hand = tour.Find("MapCanvas/Sections/Section1/Points/Point1/HelpHand");
    ASSERT_NE(hand, nullptr);
    auto* rect = hand->GetComponent<Engine::RectTransform>();
    // Read while the hand is still hidden, before any bobbing can have moved it. All later
    // distances are measured from here.
    const Engine::Vector2 rest = rect->AnchoredPosition();
    ASSERT_TRUE(tour.app.RunUntil([&] { return hand->ActiveInHierarchy(); }, 6.0));
    float farthest = 0.0f;
    // Follows the hand for 60 frames and keeps the largest distance, since a single frame might
    // catch it as it passes its resting place.
    for (int frame = 0; frame < 60; ++frame) {
        tour.app.RunFrame();
        farthest = std::max(farthest, std::fabs(rect->AnchoredPosition().x - rest.x));
    }
    EXPECT_GT(farthest, 5.0f) << "it bobs towards the point";
    tour.app.RunFor(4.0);
    // Exact equality is meant: the bobbing must end precisely where it began. The second look a
    // second later tells a hand at rest from one that is just passing through.
    EXPECT_EQ(rect->AnchoredPosition(), rest);
    tour.app.RunFor(1.0);
    EXPECT_EQ(rect->AnchoredPosition(), rest) << "and stays";
    EXPECT_TRUE(hand->ActiveInHierarchy());
}

TEST_F(MapSceneTest, TheAlbumOpensFromTheMapWithOnePhotoPerFinishedSectionAndLeadsBack) {
    Reach(3, 2);
    LoadMap(0.5);
    tour.Tap("MapCanvas/AlbumButton");
    ASSERT_TRUE(Reaches(Game::PhotoAlbumSceneName));
    tour.app.RunFrames(3);
    auto* album = tour.Find("PhotoAlbumCanvas")->GetComponent<Multiplication::Scenes::PhotoAlbum::PhotoAlbum>();
    // With section 3 active, sections 1 and 2 are finished, which gives two photos. For the same
    // reason friend 2 has been met and friend 3 has not.
    EXPECT_EQ(album->CreatedPhotos().size(), 2u);
    EXPECT_TRUE(tour.Find("PhotoAlbumCanvas/Friends/Friend2/Met")->ActiveSelf());
    EXPECT_FALSE(tour.Find("PhotoAlbumCanvas/Friends/Friend3/Met")->ActiveSelf());
    EXPECT_EQ(tour.Find("PhotoAlbumCanvas/EmptyPanel"), nullptr);
    // The Escape key has to lead back as well as the back button on the screen.
    Engine::Input::InjectKey(Engine::Key::Escape);
    EXPECT_TRUE(Reaches(Game::MapSceneName));
}

// The album's page arrows read the way the language does: in Arabic and Hebrew the
// arrow to the next page stands at the left and points left, the one back at the right;
// each still turns the page it names.
struct AlbumArrowsCase {
    const char* locale;
    bool rightToLeft;
};

// GoogleTest finds this overload by the type of its argument and shows the locale in its messages
// instead of the raw bytes of the struct.
void PrintTo(const AlbumArrowsCase& c, std::ostream* out) { *out << c.locale; }

// MapSceneTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AlbumArrowsTest : public MapSceneTest, public ::testing::WithParamInterface<AlbumArrowsCase> {
  protected:
    // Resetting in the destructor works even when a failed ASSERT leaves the test early, so no
    // language is carried over into the next test.
    ~AlbumArrowsTest() override { Engine::LocalizationSettings::Reset(); }
};

TEST_P(AlbumArrowsTest, TheNextPageArrowStandsAndPointsTheWayTheLanguageReads) {
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(GetParam().locale));
    // Three sections are finished, which gives the album enough photos to turn pages.
    Reach(4, 1);
    tour.Load(Game::PhotoAlbumSceneName, 0.5);
    tour.app.RunFrames(3);
    const auto arrow = [&](const char* name) {
        return tour.Find(std::string("PhotoAlbumCanvas/") + name)->GetComponent<Engine::RectTransform>();
    };
    // The kit's chevrons point left as drawn: a negative x scale turns them to the right.
    const auto pointsRight = [&](const char* name) { return arrow(name)->GetTransform().LocalScale().x < 0; };
    const bool rtl = GetParam().rightToLeft;
    // Comparing with rtl checks both directions in one line: in English the arrow must not be on
    // the left half, in Arabic and Hebrew it must.
    EXPECT_EQ(arrow("NextButton")->CanvasCenter().x < 0, rtl) << "where the next page's arrow stands";
    EXPECT_EQ(pointsRight("NextButton"), !rtl);
    EXPECT_EQ(arrow("PreviousButton")->CanvasCenter().x > 0, rtl) << "where the arrow back stands";
    EXPECT_EQ(pointsRight("PreviousButton"), rtl);

    // The next page lies on the side its arrow points to, and comes in from there.
    auto* pages = tour.Find("PhotoAlbumCanvas/Photos")->GetComponent<Engine::ScrollList>();
    // The centre on the canvas includes how far the list has scrolled, so the value changes while
    // a page is turned and is 0 for the page on show.
    const auto pageX = [&](int page) {
        return pages->content->GetSceneObject().GetChild(page)->GetComponent<Engine::RectTransform>()->CanvasCenter().x;
    };
    // Jumps to the first page without sliding, so the places of the two pages can be compared at
    // rest.
    pages->SetPage(0, false);
    tour.app.RunFrame();
    EXPECT_EQ(pageX(1) < pageX(0), rtl);
    tour.Tap("PhotoAlbumCanvas/NextButton");
    // After half the settling time the page is still off centre, and the sign of its x shows the
    // side it comes from. The next wait is a full settling time, so the turn is surely over.
    tour.app.RunFor(pages->settleSeconds / 2);
    EXPECT_EQ(pageX(1) < 0.0f, rtl) << "half way in, from the side its arrow points to";
    tour.app.RunFor(pages->settleSeconds);
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_NEAR(pageX(1), 0.0f, 1.0f);
    tour.Tap("PhotoAlbumCanvas/PreviousButton");
    // The page number changes with the tap itself, before the slide has run, so no wait is needed.
    EXPECT_EQ(pages->CurrentPage(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, AlbumArrowsTest,
                         ::testing::Values(AlbumArrowsCase{"en", false}, AlbumArrowsCase{"ar", true},
                                           AlbumArrowsCase{"he", true}),
                         [](const auto& info) { return std::string(info.param.locale); });

// Once a second photo has been earned, a star on the album button points at it; the
// album opens on that second page once, and the star is gone afterwards.
TEST_F(MapSceneTest, ANewSecondPhotoIsPointedAtAndTheAlbumOpensOnItOnce) {
    Reach(3, 1);
    GameState::Progress().ResetPreviuosActiveData();
    const auto hint = Game::ShellAssets::Get().photoAlbumHelp;
    // Sets the hint by hand, so the test does not depend on how the game comes to raise it.
    hint->SetValue(Multiplication::App::Help::HelpActionStatus::ShouldBeShown);
    LoadMap(0.5);
    EXPECT_TRUE(tour.Find("MapCanvas/AlbumButton/NewPhotoHint")->ActiveInHierarchy());
    tour.Tap("MapCanvas/AlbumButton");
    ASSERT_TRUE(Reaches(Game::PhotoAlbumSceneName));
    tour.app.RunFrames(3);
    // Pages count from 0, so 1 is the second photo. Opening the album also marks the hint as
    // reviewed, which is what removes the star and makes the next visit start at page 0.
    EXPECT_EQ(tour.Find("PhotoAlbumCanvas/Photos")->GetComponent<Engine::ScrollList>()->CurrentPage(), 1);
    EXPECT_EQ(hint->Value(), Multiplication::App::Help::HelpActionStatus::ReviewedByUser);
    tour.Tap("PhotoAlbumCanvas/BackButton");
    ASSERT_TRUE(Reaches(Game::MapSceneName));
    tour.app.RunFrames(3);
    EXPECT_FALSE(tour.Find("MapCanvas/AlbumButton/NewPhotoHint")->ActiveInHierarchy());
    tour.Tap("MapCanvas/AlbumButton");
    ASSERT_TRUE(Reaches(Game::PhotoAlbumSceneName));
    tour.app.RunFrames(3);
    EXPECT_EQ(tour.Find("PhotoAlbumCanvas/Photos")->GetComponent<Engine::ScrollList>()->CurrentPage(), 0)
        << "only once";
}

TEST_F(MapSceneTest, TheDevelopmentToolsAreOnlyInADevelopmentBuild) {
    // The expectation follows the build: the tools must be there in a development build and
    // missing in any other, so the same test serves both.
    LoadMap();
    EXPECT_EQ(tour.Find("MapCanvas/DevelopmentTools") != nullptr,
              Infrastructure::Settings::AppBuildSettings::IsDevelopmentMode());
}

// Broken place files in a copy of the content: one that names another section, one with a
// prop of a billion units, one with a road point beyond a float. The map still opens
// with every place (the broken ones as the level screens' look) and its back button,
// and each file is named once with its field.
TEST_F(MapSceneTest, BrokenPlaceFilesAreNamedAndTheMapKeepsEveryPlaceAndItsWayBack) {
    namespace fs = std::filesystem;
    using Multiplication::App::Problems::Configuration::TextResources;
    const auto folder = fs::path(HP_TEST_DATA_DIR) / "content-with-broken-places";
    // Removes what an earlier run left, because the copy would otherwise fail on files that
    // already exist.
    fs::remove_all(folder);
    fs::copy(HP_CONTENT_DIR, folder, fs::copy_options::recursive);
    // Replaces only the first match, so the rest of the file stays valid and one single field is
    // broken.
    const auto change = [&folder](const char* file, const std::string& pattern, const std::string& replacement) {
        const auto path = folder / "Map" / file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        const auto changed = std::regex_replace(text.str(), std::regex(pattern), replacement,
                                                std::regex_constants::format_first_only);
        // Makes sure the pattern still fits the file; otherwise an unbroken file would be tested.
        // The failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_NE(changed, text.str()) << file;
        std::ofstream(path, std::ios::trunc) << changed;
    };
    change("section01.json", R"("section": 1)", R"("section": 99)");
    change("section02.json", R"("height": \d+)", R"("height": 1e9)");
    // The group is written as $01 with two digits because a digit follows it: $011e39 means group
    // 1 and then 1e39, while $11e39 could be read as group 11. The number is larger than a float
    // can hold, whose limit is about 3.4e38.
    change("section03.json", R"(("road": \[\s*\[\s*)-?\d+)", "$011e39");
    TextResources::SetContentFolder(folder.string());
    std::vector<std::string> errors;
    const auto id = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Error) errors.push_back(line.message);
    });
    LoadMap(0.5);
    Engine::Log::RemoveListener(id);
    // The content folder is shared by the whole run, so it has to point to the real content again
    // before other tests read from it.
    TextResources::SetContentFolder(HP_CONTENT_DIR);

    EXPECT_NE(tour.Find("MapCanvas/BackButton"), nullptr);
    for (int section = 1; section <= 12; ++section)
        EXPECT_NE(tour.Find("MapCanvas/Sections/Section" + std::to_string(section)), nullptr) << section;
    // The number 99 inside the first file must not create a place of its own; the section keeps
    // the number it was asked for.
    EXPECT_EQ(tour.Find("MapCanvas/Sections/Section99"), nullptr);
    // Counts the messages that hold both the file and the field. Expecting exactly 1 catches a
    // missing message as well as a repeated one.
    const auto naming = [&errors](const std::string& file, const std::string& field) {
        int found = 0;
        for (const auto& error : errors)
            if (error.find(file) != std::string::npos && error.find(field) != std::string::npos) ++found;
        return found;
    };
    EXPECT_EQ(naming("section01.json", "'section' is 99"), 1);
    EXPECT_EQ(naming("section02.json", "'height' is 1e+09"), 1);
    // Entries are numbered from 1 in the message, so the first point of the road is entry 1.
    EXPECT_EQ(naming("section03.json", "'road' entry 1's x is 1e+39"), 1);
    // Three in all means that the nine whole files raised no error. If there are more or fewer,
    // the first message is printed to help find the cause.
    EXPECT_EQ(errors.size(), 3u) << (errors.empty() ? "" : errors.front());
}

} // namespace

#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/StateMachine.h"

namespace {

// The road of the desert runs from the right to the left: the koala walks there facing
// left, through its Left facing, and stays so once it stands.
TEST_F(MapSceneTest, TheKoalaFacesTheWayItWalksAlongTheRoad) {
    // Reads the facing twice, from the name of the current state and from the sign of the
    // skeleton's x scale, and expects both to agree. A missing part is reported as a failure and
    // then counts as right, so nothing null is used.
    const auto facing = [&](int section) {
        auto* koala = tour.Find("MapCanvas/Sections/Section" + std::to_string(section) + "/Pointer/Koala");
        auto* machine = koala ? koala->GetComponentInChildren<Hollowpine::Infrastructure::StateMachine>(true) : nullptr;
        auto* skeleton = koala ? koala->GetComponentInChildren<Engine::Skeletal::SkeletonRenderer>(true) : nullptr;
        EXPECT_NE(machine, nullptr);
        EXPECT_NE(skeleton, nullptr);
        const bool mirrored = skeleton && skeleton->GetSkeleton()->scaleX < 0;
        const bool left = machine && machine->CurrentState() && machine->CurrentState()->GetSceneObject().Name() == "Left";
        EXPECT_EQ(mirrored, left) << "the skeleton shows the facing state";
        return left ? std::string("left") : std::string("right");
    };
    Reach(4, 2);
    Reach(4, 3);
    LoadMap();
    tour.app.RunFor(0.3);
    EXPECT_EQ(facing(4), "left") << "on its way to the left";
    ASSERT_TRUE(tour.app.RunUntil([&] { return Settled(); }, 2.0));
    // A second after the walk the koala must still face left; turning back to a default facing on
    // arrival would show here.
    tour.app.RunFor(1.0);
    EXPECT_EQ(facing(4), "left");

    Reach(5, 1);
    Reach(5, 2);
    LoadMap();
    tour.app.RunFor(0.3);
    EXPECT_EQ(facing(5), "left");
    // The case for the other direction: without it, a koala that faced left on every road would
    // pass.
    Reach(7, 1);
    Reach(7, 2);
    LoadMap();
    tour.app.RunFor(0.3);
    EXPECT_EQ(facing(7), "right") << "a road to the right";
}

} // namespace

#include "Engine/Audio/AudioSource.h"
#include "Infrastructure/Characters/SkeletonAnimationListener.h"
#include "Infrastructure/Characters/SkeletonExtensions/PlayAudioClipForSkeletonEvent.h"

namespace {

// The koala pads on its steps everywhere; its animations reach the log only in a
// development build.
TEST_F(MapSceneTest, TheKoalaStepsSoundAndItsAnimationsAreLoggedOnlyInADevelopmentBuild) {
    LoadMap();
    auto* koala = tour.Find("MapCanvas/Sections/Section1/Pointer/Koala");
    ASSERT_NE(koala, nullptr);
    // Looked for on the koala object itself, not among its children. The checks below then make
    // sure that the step has its event name, its clip, a source to play it and the character it
    // listens to.
    auto* steps = koala->GetComponent<Hollowpine::Infrastructure::Characters::PlayAudioClipForSkeletonEvent>();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->eventName, "step");
    EXPECT_NE(steps->audioClip, nullptr) << "the build renders the step";
    EXPECT_NE(steps->audioSource.Get(), nullptr);
    EXPECT_NE(steps->character.Get(), nullptr);
    // Holds in both kinds of build: the logging component must be present exactly when development
    // mode is on.
    EXPECT_EQ(koala->GetComponent<Hollowpine::Infrastructure::Characters::SkeletonAnimationListener>() != nullptr,
              Infrastructure::Settings::AppBuildSettings::IsDevelopmentMode());
}

} // namespace
