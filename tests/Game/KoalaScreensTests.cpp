// The koala of every screen that shows it outside the map and the levels is the skeleton
// koala in what the wardrobe says is worn: the pages of the story, the loading screen, the
// album's photos, the koala who comes to comfort the child after the last life, and the
// gallery's world koala. None of its pictures is drawn outside a skeleton, and none
// takes a tap meant for a button.
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/Image.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Scenes/SceneNames.h"
#include "MapScreens.h"
#include "ScreenCheck.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "ScreenTour.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace Hollowpine;
using Engine::Skeletal::SkeletonRenderer;
using Game::Testing::ScreenTour;

struct KoalaScreen {
    const char* name;
    std::function<void(ScreenTour&)> reach;
    int koalas;  // koalas shown at once
};

void PrintTo(const KoalaScreen& screen, std::ostream* out) { *out << screen.name; }

const KoalaScreen KoalaScreens[] = {
    {"story-page",
     [](ScreenTour& tour) {
         Game::RegisterIntroScene();
         tour.Load(Game::IntroSceneName, 6.0);
     },
     1},
    {"story-end",
     [](ScreenTour& tour) {
         Game::RegisterIntroScene();
         tour.Load(Game::IntroSceneName, 21.0);
     },
     1},
    {"loading", [](ScreenTour& tour) { tour.Load("LoadingProgressScene", 0.2); }, 1},
    {"album-photos",
     [](ScreenTour& tour) {
         Game::Testing::Reach(3, 2);
         tour.Load(Game::PhotoAlbumSceneName, 0.5);
     },
     2},  // the album's page and the next one, half in view as the list scrolls
    {"explanation-last-life",
     [](ScreenTour& tour) {
         Game::Testing::TasksOfLevel(tour, "1.2");
         for (int miss = 0; miss < 3; ++miss) {
             tour.Answer(false);
             if (miss < 2) tour.CloseExplanation();
         }
         auto* modal = tour.Find("LevelCanvas/TaskPanel/ErrorModal")
                           ->GetComponent<Game::Testing::TP::MultiplicationErrorModal>();
         ASSERT_TRUE(tour.app.RunUntil([&] { return modal->IsWaitingForClose(); }, 15.0));
         tour.app.RunFor(0.6);
     },
     1},  // the one in front of the dimming, standing in for the level's own
    {"gallery", [](ScreenTour& tour) { tour.Load(Game::GallerySceneName, 1.5); }, 1},
};

class KoalaScreensTest : public ::testing::TestWithParam<KoalaScreen> {};

TEST_P(KoalaScreensTest, TheKoalaIsTheSkeletonWearingTheWornCap) {
    ScreenTour tour;
    const auto inventory = Multiplication::App::Inventory::InventoryAsset::Game();
    const auto cap = inventory->FindItem("hat_cap");
    ASSERT_NE(cap, nullptr);
    inventory->SelectItem(cap);
    GetParam().reach(tour);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const auto koalaData = SkeletonRenderer::LoadData(
        Multiplication::App::Problems::Configuration::TextResources::ContentFolder() + "/Skeletons/koala.json");
    ASSERT_NE(koalaData, nullptr);
    int koalas = 0;
    for (auto* renderer : Game::Testing::ShownComponents<SkeletonRenderer>()) {
        const auto* skeleton = renderer->GetSkeleton();
        if (!skeleton || skeleton->DataPointer() != koalaData) continue;
        ++koalas;
        const auto* hat = skeleton->AttachmentOf(skeleton->Data().FindSlot("hat"));
        ASSERT_NE(hat, nullptr) << renderer->GetSceneObject().Name();
        EXPECT_NE(hat->picture.find("hats/cap"), std::string::npos) << hat->picture;
    }
    EXPECT_EQ(koalas, GetParam().koalas);

    // Every picture of the koala's parts belongs to a skeleton; none catches a tap.
    const auto partOfASkeleton = [](const Engine::Component& component) {
        for (auto* object = component.GetSceneObject().Parent(); object; object = object->Parent())
            if (object->GetComponent<SkeletonRenderer>()) return true;
        return false;
    };
    for (auto* image : Game::Testing::ShownComponents<Engine::Image>()) {
        if (!image->sprite || image->sprite->picture.find("/koala/") == std::string::npos) continue;
        EXPECT_TRUE(partOfASkeleton(*image)) << image->sprite->picture;
        EXPECT_FALSE(image->raycastTarget) << image->sprite->picture;
    }
    for (auto* sprite : Game::Testing::ShownComponents<Engine::SpriteRenderer>()) {
        if (!sprite->sprite || sprite->sprite->picture.find("/koala/") == std::string::npos) continue;
        EXPECT_TRUE(partOfASkeleton(*sprite)) << sprite->sprite->picture;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, KoalaScreensTest, ::testing::ValuesIn(KoalaScreens),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param.name); });

} // namespace
