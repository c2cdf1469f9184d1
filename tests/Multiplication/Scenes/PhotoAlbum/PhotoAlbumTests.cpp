/*
 * Runs the photo album inside a small paged list and checks which photos, ticks and name colours
 * appear for a given game progress, and when the list turns to the photo page. A test sets the
 * progress or the help status first, then calls Build() and runs frames so that the album can act
 * on it. Preferences, the encryption key and the game state are static and shared by the whole
 * process, so the fixture sets them up and takes them down around each test.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollList.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Scenes/PhotoAlbum/ItemsListCheckbox.h"
#include "Multiplication/Scenes/PhotoAlbum/PhotoAlbum.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Engine;
using Hollowpine::Multiplication::App::Help::HelpActionStatus;
using Hollowpine::Multiplication::App::Help::SettingsHelpActionStatusVariable;
using Hollowpine::Multiplication::App::Player::GameState;
using Hollowpine::Multiplication::Scenes::PhotoAlbum::ItemsListCheckbox;
using Hollowpine::Multiplication::Scenes::PhotoAlbum::PhotoAlbum;

namespace {

// Five sections with 3, 2, 4, 1 and 3 levels.
constexpr const char* FiveSections = R"({"levels": [
  {"id": "1.1", "actions": [{"problems": ["1x1"]}]},
  {"id": "1.2", "actions": [{"problems": ["1x2"]}]},
  {"id": "1.3", "actions": [{"problems": ["1x3"]}]},
  {"id": "2.1", "actions": [{"problems": ["2x1"]}]},
  {"id": "2.2", "actions": [{"problems": ["2x2"]}]},
  {"id": "3.1", "actions": [{"problems": ["3x1"]}]},
  {"id": "3.2", "actions": [{"problems": ["3x2"]}]},
  {"id": "3.3", "actions": [{"problems": ["3x3"]}]},
  {"id": "3.4", "actions": [{"problems": ["3x4"]}]},
  {"id": "4.1", "actions": [{"problems": ["4x1"]}]},
  {"id": "5.1", "actions": [{"problems": ["5x1"]}]},
  {"id": "5.2", "actions": [{"problems": ["5x2"]}]},
  {"id": "5.3", "actions": [{"problems": ["5x3"]}]}
]})";

// Has to match the number of sections in FiveSections, since Build() uses it as the default count
// of both friends and photos.
constexpr int Sections = 5;
// The colour before the album acts. It has to differ from the colour of completed sections, or the
// colour checks could not tell the two apart.
const Color NameColor = Color::Black();

// Section numbers start at 1, so loops that count from 0 pass i + 1.
std::string PhotoPicture(int section) { return "Art/Photo" + std::to_string(section) + ".svg"; }

// The album as the map scene lays it out: a paged list whose first page lists the
// friends of the sections and whose second page holds the photos.
struct AlbumScene {
    ScrollList* list = nullptr;
    SceneObject* albumObject = nullptr;
    PhotoAlbum* album = nullptr;
    SceneObject* photos = nullptr;
    // Index i in these three vectors belongs to section i + 1. The pointers own nothing and are
    // usable only while the objects made in Build() exist.
    std::vector<SceneObject*> ticks;
    std::vector<Text*> names;
    std::vector<Text*> notes;
};

class PhotoAlbumTest : public ::testing::Test {
  protected:
    // Progress kept from an earlier test would change the number of photos, so the game state is
    // forgotten before the new level text is put in place. The reader ignores the path it is asked
    // for and returns FiveSections for every resource.
    void SetUp() override {
        store = std::make_shared<MemoryPreferenceStore>();
        Preferences::SetCurrent(store);
        EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 3));
        GameState::ForgetAll();
        GameState::UseTextResourceReader([](const std::string&) { return std::string(FiveSections); });
        Log::SetConsoleEnabled(false);
    }
    // Undoes SetUp, so that later tests in the same process find neither this store and key nor
    // the five-section level text.
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        GameState::UseTextResourceReader(nullptr);
        GameState::ForgetAll();
        Preferences::SetCurrent(nullptr);
        EncryptedPreferences::ResetKey();
    }

    // A status asset as a new run of the game would create it.
    static std::shared_ptr<SettingsHelpActionStatusVariable> Status() {
        // Each call makes a separate object under the same name. The hint test uses this to read
        // the status back through the store instead of from the object the album changed.
        auto status = std::make_shared<SettingsHelpActionStatusVariable>();
        status->SetName("PhotoAlbum");
        return status;
    }

    // Every friend entry holds its name, a note and, one level deeper, a hidden tick.
    AlbumScene Build(int friends = Sections, int photoCount = Sections, bool albumActive = true) {
        // Creates the list and its entries first, then the album that points at them. No frame
        // runs in here, so a test can still change things before the album first acts.
        AlbumScene scene;
        SceneObject& canvas = Ui::CreateCanvas("Canvas");
        scene.list = &Ui::CreateScrollList(canvas, "Pages", {0, 0}, {800, 400});
        SceneObject& friendsPage = Ui::AddPage(*scene.list, "Friends");
        SceneObject& photosPage = Ui::AddPage(*scene.list, "Photos");
        SceneObject& monsters = Ui::CreateRect(friendsPage, "Monsters", {0, 0}, {800, 400});
        for (int i = 0; i < friends; ++i) {
            SceneObject& entry = Ui::CreateRect(monsters, "Friend " + std::to_string(i + 1), {0, 0}, {800, 60});
            SceneObject& row = Ui::CreateRect(entry, "Row", {0, 0}, {60, 60});
            SceneObject& tick = Ui::CreateRect(row, "Tick", {0, 0}, {40, 40});
            tick.AddComponent<ItemsListCheckbox>();
            // The tick starts inactive, so the album has to find its checkbox on a hidden object
            // two levels below the list: entry, row, tick.
            tick.SetActive(false);
            scene.ticks.push_back(&tick);
            // The name has to be created before the note, because the album colours the first text
            // of an entry. In the reverse order the note would change colour and the tests would
            // fail.
            scene.names.push_back(&Ui::CreateText(entry, "Name", "Friend", {0, 0}, {300, 60}));
            scene.names.back()->color = NameColor;
            scene.notes.push_back(&Ui::CreateText(entry, "Note", "Section", {0, 0}, {300, 60}));
            scene.notes.back()->color = NameColor;
        }
        scene.photos = &Ui::CreateRect(photosPage, "PhotosContent", {0, 0}, {800, 400});

        scene.albumObject = &CreateObject("Album", &canvas);
        // The active state is set before the component is added, so with albumActive false the
        // album never sits on an active object until the test switches it on.
        scene.albumObject->SetActive(albumActive);
        scene.album = &scene.albumObject->AddComponent<PhotoAlbum>();
        for (int i = 0; i < photoCount; ++i)
            scene.album->photos.push_back(UiSprite{PhotoPicture(i + 1), nullptr, {}});
        // The picture sits on a child of the returned frame, so one photo adds exactly one direct
        // child to the content. ShownPictures() counts on that.
        scene.album->photoTemplate = [](SceneObject& parent) -> SceneObject& {
            SceneObject& frame = Ui::CreateRect(parent, "Photo", {0, 0}, {300, 200});
            Ui::CreateImage(frame, "Picture", {0, 0}, {280, 180});
            return frame;
        };
        scene.album->content = scene.photos;
        scene.album->monstersList = &monsters;
        scene.album->scrollList = scene.list;
        // The album shares this object with the fixture, so a test can set the status before the
        // first frame and read the album's change afterwards.
        scene.album->state = status;
        return scene;
    }

    // Lists the pictures in child order, so a comparison covers order and number as well as
    // content. A child without an image or sprite yields "(none)" and makes the comparison fail
    // instead of being passed over.
    static std::vector<std::string> ShownPictures(const AlbumScene& scene) {
        std::vector<std::string> pictures;
        for (const auto& child : scene.photos->Children()) {
            const auto* image = child->GetComponentInChildren<Image>(true);
            pictures.push_back(image && image->sprite ? image->sprite->picture : "(none)");
        }
        return pictures;
    }

    Application app;
    std::shared_ptr<MemoryPreferenceStore> store;
    // Created together with the fixture, before SetUp() installs the store. The tests therefore
    // set or read its value only in their bodies.
    std::shared_ptr<SettingsHelpActionStatusVariable> status = Status();
};

// The photos field is the expected number of completed sections, which is also the number of
// photos shown and friends ticked.
struct ProgressCase {
    const char* name;
    int activeSection;
    int activeLevel;
    int photos;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class PhotoAlbumProgressTest : public PhotoAlbumTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(PhotoAlbumProgressTest, ShowsThePhotoAndTicksTheFriendOfEveryCompletedSection) {
    const auto& param = GetParam();
    GameState::Progress().SetActiveSectionAndLevel(param.activeSection, param.activeLevel, false);
    const AlbumScene scene = Build();
    app.RunFrame();

    std::vector<std::string> expected;
    // Completed sections run from the first without a gap, so a count of 2 means Photo1 and
    // Photo2, in that order.
    for (int i = 0; i < param.photos; ++i)
        expected.push_back(PhotoPicture(i + 1));
    EXPECT_EQ(ShownPictures(scene), expected);
    EXPECT_EQ(scene.album->CreatedPhotos().size(), expected.size());
    const Color completed = Color::FromHex("#5B6587");
    for (int i = 0; i < Sections; ++i) {
        SCOPED_TRACE("section " + std::to_string(i + 1));
        const bool done = i < param.photos;
        // With 2 photos, indexes 0 and 1 have to be ticked and recoloured, and indexes 2 to 4 keep
        // the hidden tick and the original colour.
        EXPECT_EQ(scene.ticks[i]->ActiveSelf(), done);
        EXPECT_EQ(scene.names[i]->color, done ? completed : NameColor);
        EXPECT_EQ(scene.notes[i]->color, NameColor) << "only the first text of an entry is coloured";
    }
}

// A section counts once the active section lies beyond it: section 3, level 2 gives 2, and section
// 1, level 3 still gives 0 although that is its last level. The final section has no successor, so
// reaching its last level (5, 3) counts it and gives 5. An active section of 7 is past the end of
// the list and is held to the same 5.
INSTANTIATE_TEST_SUITE_P(
    ActiveLevels, PhotoAlbumProgressTest,
    ::testing::Values(ProgressCase{"FirstLevel", 1, 1, 0}, ProgressCase{"LastLevelOfTheFirstSection", 1, 3, 0},
                      ProgressCase{"SecondSectionStarted", 2, 1, 1}, ProgressCase{"ThirdSectionSecondLevel", 3, 2, 2},
                      ProgressCase{"OnlyLevelOfAMiddleSection", 4, 1, 3}, ProgressCase{"LastSectionStarted", 5, 1, 4},
                      ProgressCase{"LastSectionOneBeforeItsEnd", 5, 2, 4}, ProgressCase{"LastLevelOfTheGame", 5, 3, 5},
                      ProgressCase{"ProgressFromALongerMode", 7, 1, 5}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(PhotoAlbumTest, ReopeningTheAlbumAddsNoSecondCopyOfThePhotos) {
    GameState::Progress().SetActiveSectionAndLevel(3, 2, false);
    const AlbumScene scene = Build();
    app.RunFrame();
    // Two rounds of closing and opening would leave six photos instead of two if the album created
    // its photos again each time it is switched on.
    for (int round = 0; round < 2; ++round) {
        scene.albumObject->SetActive(false);
        app.RunFrame();
        scene.albumObject->SetActive(true);
        app.RunFrame();
    }
    EXPECT_EQ(ShownPictures(scene), (std::vector<std::string>{PhotoPicture(1), PhotoPicture(2)}));
}

TEST_F(PhotoAlbumTest, MissingPhotosAndFriendsAreSkipped) {
    GameState::Progress().SetActiveSectionAndLevel(4, 1, false);
    // Section 4 means three completed sections, more than the 2 friends and the single photo
    // present. The album has to stop at the end of each list separately: one photo is shown, yet
    // both friends are ticked.
    const AlbumScene scene = Build(/*friends*/ 2, /*photoCount*/ 1);
    app.RunFrame();
    EXPECT_EQ(ShownPictures(scene), std::vector<std::string>{PhotoPicture(1)});
    EXPECT_TRUE(scene.ticks[0]->ActiveSelf());
    EXPECT_TRUE(scene.ticks[1]->ActiveSelf());
}

// The page is the expected one and counts from 0, so 1 is the photo page. The before and after
// fields hold the status around the opening of the album.
struct HintCase {
    const char* name;
    HelpActionStatus before;
    int page;
    HelpActionStatus after;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class PhotoAlbumHintTest : public PhotoAlbumTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(PhotoAlbumHintTest, OpensOnTheSecondPageOnlyWhileTheHintIsDue) {
    const auto& param = GetParam();
    // Has to be set before the first frame, because that is when the album decides whether to turn
    // the page.
    status->SetValue(param.before);
    GameState::Progress().SetActiveSectionAndLevel(2, 1, false);
    const AlbumScene scene = Build();
    app.RunFrame();
    app.RunFrame();
    EXPECT_EQ(scene.list->CurrentPage(), param.page);
    // Pages are 800 wide and the content moves left, so page 1 lies at -800 and page 0 at 0. This
    // catches a page number that changed without the content moving.
    EXPECT_FLOAT_EQ(scene.list->ContentOffset(), -800.0f * static_cast<float>(param.page));
    EXPECT_EQ(status->Value(), param.after);
    // A fresh object can know the new value only from the store, so this fails if the album
    // changes the status in memory alone.
    EXPECT_EQ(Status()->Value(), param.after) << "the status a new run reads";
}

// Only ShouldBeShown turns the page, and it moves on to ReviewedByUser. The other two statuses
// have to come through unchanged, so opening the album early does not use up a hint that is not
// yet due.
INSTANTIATE_TEST_SUITE_P(
    HelpStatuses, PhotoAlbumHintTest,
    ::testing::Values(HintCase{"NotYetDue", HelpActionStatus::Initial, 0, HelpActionStatus::Initial},
                      HintCase{"Due", HelpActionStatus::ShouldBeShown, 1, HelpActionStatus::ReviewedByUser},
                      HintCase{"AlreadySeen", HelpActionStatus::ReviewedByUser, 0, HelpActionStatus::ReviewedByUser}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(PhotoAlbumTest, DueHintTurnsAListThatIsAlreadyShowingToTheSecondPage) {
    status->SetValue(HelpActionStatus::ShouldBeShown);
    const AlbumScene scene = Build(Sections, Sections, /*albumActive*/ false);
    // Lets the list start on page 0 while the album is still inactive. In the hint cases above
    // both start in the same frame, so this covers turning a list that is already running.
    app.RunFrame();
    ASSERT_TRUE(scene.list->HasStarted());
    ASSERT_EQ(scene.list->CurrentPage(), 0);

    scene.albumObject->SetActive(true);
    app.RunFrame();
    EXPECT_EQ(scene.list->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(scene.list->ContentOffset(), -800.0f);
    EXPECT_EQ(status->Value(), HelpActionStatus::ReviewedByUser);

    // Opened again: the hint was seen, so the list stays where the child left it.
    scene.list->SetPage(0, false);
    scene.albumObject->SetActive(false);
    app.RunFrame();
    scene.albumObject->SetActive(true);
    app.RunFrame();
    // Page 0 was set by hand before the album was closed. A status still at ShouldBeShown would
    // have turned the list to page 1 again.
    EXPECT_EQ(scene.list->CurrentPage(), 0);
}

} // namespace
