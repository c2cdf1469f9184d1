/*
 * Builds the album screen from the player's progress. Build works out how many sections the game
 * has and how many are finished; those two numbers decide the background, the empty note, the row
 * of friends and whether the arrows show. The pages are made through the PhotoAlbum component,
 * which receives BuildPhoto as its template, the scroll list to fill, one landscape per section
 * and the row of friends. The arrows act on that same scroll list, and every way out of the scene
 * leads to the map.
 */
#include "Game/Scenes/PhotoAlbumScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollList.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Scenery.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/StatisticsScreens.h"
#include "Multiplication/Scenes/PhotoAlbum/ItemsListCheckbox.h"
#include "Multiplication/Scenes/PhotoAlbum/PhotoAlbum.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <string>

namespace Hollowpine::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace Pictures = Multiplication::UI::Pictures;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;
namespace UI = Multiplication::UI;

// The size of the list is also the size of each page in BuildPhoto, so one page fills the view.
// Half the width is 650, and the arrows at 760 with a half width of 75 begin at 685, which leaves
// 35 free; a wider list would run under them.
constexpr Vector2 ListSize{1300, 700};
// Shared by the list and both arrows, so that the arrows stay level with the middle of the photo
// when the list is moved.
constexpr float ListY = -10.0f;
// The frame of a photo, as the photo stage shows it (840 x 720, its window 700 x 500).
constexpr float FrameScale = 0.94f;
// The row is 120 tall, so it covers -530 to -410: 10 above the canvas's lower edge at -540 and 50
// below the list, which ends at -360.
constexpr float FriendsY = -470.0f;

// One page of the album: the section's place with the koala and the friend, in the frame,
// its name below. The section is the page's position among the pages.
SceneObject& BuildPhoto(SceneObject& content) {
    const auto& palette = Palette::Game();
    // Counted before the new page is added: with two pages present this gives 3, while after
    // CreateRect it would give 4. For the same reason the content may hold nothing but pages,
    // added in section order.
    const int section = content.ChildCount() + 1;
    const auto& place = Places::ForSection(section);
    auto& page = Engine::Ui::CreateRect(content, "Photo" + std::to_string(section), {0, 0}, ListSize);
    auto& holder = Engine::Ui::CreateRect(page, "PhotoFrame", {0, 20}, {840, 720});
    holder.GetComponent<Engine::RectTransform>()->SetLocalScale({FrameScale, FrameScale, 1});
    auto& window = Engine::Ui::CreateRect(holder, "Window", {-10, 36}, {700, 500});
    // The picture is 889 wide to keep the 16:9 shape at a height of 500, and the mask cuts it to
    // the window's 700, about 94 on each side.
    window.AddComponent<Engine::RectMask2D>();
    auto& picture = Engine::Ui::CreateImage(window, "PhotoImage", {0, 0}, {889, 500});
    picture.raycastTarget = false;
    // As the photo stage took it: the koala in what it wears now beside the place's friend.
    Characters::BuildKoala(picture.GetSceneObject(), "Koala", {-140, -60}, 300);
    // Koala and friend are children of the picture, so the window's mask cuts them as well. What
    // should be seen has to stay within 350 of the centre; the friend's feet at -220 stand 30
    // above the window's lower edge.
    Characters::BuildStandingFriend(picture.GetSceneObject(), "Friend", place.friendPicture, {150, -220}, 210,
                                    place.friendFlip);
    // Added after the window, so that the frame lies over the edges of the photo.
    auto& frame = Engine::Ui::CreateImage(holder, "Frame", {0, 0}, {840, 720});
    frame.SetSprite(Pictures::Ours("photo_frame.svg"));
    frame.raycastTarget = false;
    // The caption is looked up by the place's id, so each id needs an entry among the Places
    // texts. Its top at -232 is 18 below the window, which ends at -214.
    ScreenTexts::Show(
        UI::CreateLabel(holder, "Caption", "", {0, -272}, {720, 80}, palette.TypeSize("body"), palette["ink"]),
        ScreenTexts::Entry("Places", place.id));
    return page;
}

// Runs for each load of the scene and reads the progress once, so the screen shows the state at
// the moment it was opened.
void Build(Engine::Scene& scene) {
    using Multiplication::App::Player::GameState;
    const auto& palette = Palette::Game();
    const auto assets = GameAssets::Get();
    auto& canvas = Engine::Ui::CreateCanvas("PhotoAlbumCanvas", &scene);
    const auto& progress = GameState::Progress();
    const auto configuration = GameState::SectionsConfiguration().Value();
    // Without a configuration there are 0 sections: the loops below then add no landscapes and no
    // friends, and the same null pointer is passed on to CompletedSections.
    const int sections = configuration ? configuration->NumberOfSections() : 0;
    const int completed = Multiplication::Scenes::PhotoAlbum::PhotoAlbum::CompletedSections(
        progress.ActiveSectionId(), progress.ActiveLevelId(), configuration.get());

    auto& background = Engine::Ui::CreateImage(canvas, "Background", {0, 0}, {1920, 1080});
    // The place of the latest finished section. With nothing finished, max turns 0 into 1 and the
    // first place is shown, since sections count from 1.
    background.SetSprite(Pictures::Ours(Places::ForSection(std::max(1, completed)).landscape));
    background.raycastTarget = false;

    auto& banner = UI::CreatePanel(canvas, "TitlePanel", {0, 462}, {760, 130}).GetSceneObject();
    ScreenTexts::Show(UI::CreateLabel(banner, "Title", "", {0, 2}, {690, 110}, palette.TypeSize("title"),
                                      palette["ink"], Engine::FontWeight::Bold),
                      ScreenTexts::Entry("PhotoAlbum", "Title"));

    auto& list = Engine::Ui::CreateScrollList(canvas, "Photos", {0, ListY}, ListSize);
    auto& album = canvas.AddComponent<Multiplication::Scenes::PhotoAlbum::PhotoAlbum>();
    album.content = &list.content->GetSceneObject();
    album.scrollList = &list;
    album.photoTemplate = BuildPhoto;
    album.state = ShellAssets::Get().photoAlbumHelp;
    // Every section gets its landscape here, finished or not, so the index in photos is the
    // section minus one: section 3 is photos[2].
    for (int section = 1; section <= sections; ++section)
        album.photos.push_back(
            Engine::UiSprite{Pictures::Ours(Places::ForSection(section).landscape), nullptr, Engine::Color::White()});

    // With no finished section the note stands in the middle of the canvas, where the photos would
    // be.
    if (completed == 0) {
        auto& note = UI::CreatePanel(canvas, "EmptyPanel", {0, 0}, {1100, 260}).GetSceneObject();
        ScreenTexts::Show(
            UI::CreateLabel(note, "Empty", "", {0, 0}, {1000, 120}, palette.TypeSize("heading"), palette["ink"]),
            ScreenTexts::Entry("PhotoAlbum", "Empty"));
    }

    // Every section's friend; a star on the friends already met.
    const float pitch = std::min(150.0f, 1500.0f / static_cast<float>(std::max(sections, 1)));
    // Cells are 150 wide until the row would pass 1500: 8 sections keep 150, 12 get 125. The inner
    // max keeps the division from a zero when there are no sections.
    auto& friends = Engine::Ui::CreateRect(canvas, "Friends", {0, FriendsY}, {1600, 120});
    album.monstersList = &friends;
    for (int section = 1; section <= sections; ++section) {
        // Centres the row on 0. With 8 sections and a pitch of 150, section 1 stands at (1 - 4.5)
        // * 150 = -525 and section 8 at 525.
        const float x = (static_cast<float>(section) - (static_cast<float>(sections) + 1) / 2) * pitch;
        auto& cell = Engine::Ui::CreateRect(friends, "Friend" + std::to_string(section), {x, 0}, {pitch, 120});
        // The height follows the pitch, so friends shrink with their cells: 130 at a pitch of 150,
        // 105 at 125.
        CreateStandingPicture(cell, "Picture", Pictures::FromSet(Places::ForSection(section).friendPicture), {0, -50},
                              pitch - 20);
        auto& star = Engine::Ui::CreateImage(cell, "Met", {pitch * 0.3f, 30}, {56, 56});
        star.SetSprite(Pictures::FromSet("stars/star.svg"));
        star.preserveAspect = true;
        star.raycastTarget = false;
        star.GetSceneObject().AddComponent<Multiplication::Scenes::PhotoAlbum::ItemsListCheckbox>();
        // Every star starts hidden and Build turns none of them on; the album is given the row as
        // monstersList for that.
        star.GetSceneObject().SetActive(false);
    }

    // Arrows to turn the pages, for a child who does not swipe. The kit turns them round
    // for right-to-left readers, and the pages follow them: the next one comes from the left.
    const std::string& language = Engine::LocalizationSettings::SelectedLocale().Code();
    // Read once while the scene is built, like the places of the arrows.
    list.rightToLeft = language == "ar" || language == "he";
    auto& previous = UI::CreateKitButton(canvas, "PreviousButton", "", {-760, ListY}, {150, 150}, KitButton::Back, 0);
    auto& next = UI::CreateKitButton(canvas, "NextButton", "", {760, ListY}, {150, 150}, KitButton::Back, 0);
    // The forward arrow is the Back button flipped in x, so both arrows share one picture.
    next.GetComponent<Engine::RectTransform>()->SetLocalScale({-1, 1, 1});
    const Engine::Ref<Engine::ScrollList> pages(&list);
    // The handlers hold a Ref and test it before use, so a tap that comes after the list is gone
    // does nothing. AddTo ends each subscription together with its button.
    previous.OnClickAsObservable()
        .Subscribe([pages](const Engine::Unit&) {
            if (pages) pages->PreviousPage();
        })
        .AddTo(previous.GetSceneObject());
    next.OnClickAsObservable()
        .Subscribe([pages](const Engine::Unit&) {
            if (pages) pages->NextPage();
        })
        .AddTo(next.GetSceneObject());
    // With no page or a single one there is nothing to turn to, so both arrows are hidden.
    if (completed < 2) {
        previous.GetSceneObject().SetActive(false);
        next.GetSceneObject().SetActive(false);
    }

    auto& back = UI::CreateKitButton(canvas, "BackButton", "", {-840, 440}, {150, 150}, KitButton::Back, 0.0f);
    auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = assets.sceneLoader;
    load.sceneToLoad = MapSceneName;
    // The back key and the back button must name the same scene, or the two would lead to
    // different places.
    canvas.AddComponent<BackKeyLoadsScene>().sceneName = MapSceneName;

    // The facts the child knows, lit on the table.
    auto& tables = UI::CreateKitButton(canvas, "ProgressButton", " ", {720, 462}, {420, 120}, KitButton::Plain,
                                       palette.TypeSize("button"));
    ScreenTexts::ShowOn(tables, ScreenTexts::Entry("Progress", "Open"));
    UI::MirrorForRightToLeft(tables.GetSceneObject(), UI::Mirror::PlaceOnly);
    // The view is built under the canvas after everything else, so it opens above the album.
    Multiplication::App::Statistics::OpenOnClick(tables, Multiplication::App::Statistics::BuildProgressView(canvas));
}

} // namespace

void RegisterPhotoAlbumScene() { Engine::SceneManager::Register(PhotoAlbumSceneName, Build); }

} // namespace Hollowpine::Game
