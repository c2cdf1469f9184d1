#include "Game/Scenes/MapScene.h"
#include "Multiplication/Areas/Rating/RateUs.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Spline/SplinePath.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/InventoryScene.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Inventory/InventoryAnalytics.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/MapAssets.h"
#include "Game/Scenes/MapDevelopmentTools.h"
#include "Game/Scenes/ProceduralArt.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Scenery.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Infrastructure/App/Variables/Bindings/BindActiveToBoolVariable.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Infrastructure/Characters/Movement/SplinePositionConstraint2D.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/Characters/Movement/WalkWhileMoving.h"
#include "Infrastructure/Characters/HandController.h"
#include "Infrastructure/Characters/SkeletonAnimationListener.h"
#include "Infrastructure/Characters/SkeletonDirection.h"
#include "Infrastructure/State.h"
#include "Infrastructure/Characters/SkeletonExtensions/PlayAudioClipForSkeletonEvent.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Engine/Audio/AudioSource.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"
#include "Infrastructure/Mobile/SwipeGesture.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/App/Help/UIHelpPointer.h"
#include "Multiplication/App/UI/Dialogs/Buttons/ButtonColorFollowers.h"
#include "Multiplication/App/UI/Dialogs/Buttons/PointerDownScaleEffect.h"
#include "Multiplication/App/Map/CustomModeDialogBeforeLevel.h"
#include "Multiplication/App/Map/Map.h"
#include "Multiplication/App/Map/MapHelpPointer.h"
#include "Multiplication/App/Map/MapPoint.h"
#include "Multiplication/App/Map/MapProgress.h"
#include "Multiplication/App/Map/MapSection.h"
#include "Multiplication/App/Map/MapSectionContent.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <memory>
#include <string>

namespace Hollowpine::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Multiplication::App::Map::MapPoint;
using Multiplication::App::Map::MapPointState;
using Multiplication::App::Map::MapProgress;
using Multiplication::App::Map::MapSection;
using Multiplication::App::Map::MapSectionContent;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace Pictures = Multiplication::UI::Pictures;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;
namespace UI = Multiplication::UI;

// A point is a key a finger finds easily; the koala stands on it, its feet on the key's top.
constexpr float PointSize = 150.0f;
constexpr float MarkerHeight = 190.0f;
constexpr float MarkerLift = PointSize / 2 + MarkerHeight / 2 - 16;
// The road: stepping stones this far apart along it.
constexpr float StoneSpacing = 44.0f;
constexpr float StoneSize = 30.0f;
// The top row: the place's name, the back button and the album.
constexpr float TopRowY = 462.0f;
// A top-row button's label keeps this far from each of the button's rounded ends; a long
// word is set smaller instead of running up to them.
constexpr float TopRowLabelMargin = 24.0f;
constexpr Vector2 ArrowSize{150, 150};
// An arrow reaches from 785 to 935, inside the canvas edge at 960.
constexpr float ArrowX = 860.0f;

// The road is a spline in three dimensions, but the map uses only x and y.
Vector2 Flat(Engine::Vector3 at) { return {at.x, at.y}; }

void KeepLabelClearOfTheEnds(Engine::Button& button) {
    auto* label = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true);
    auto* rect = label ? label->GetSceneObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->Stretch();
    rect->sizeDelta = {-2 * TopRowLabelMargin, 0};
}

// The place of a section: its file, or the look of the level screens' place when the
// file is missing (one error names it), so the map is never empty.
MapSectionContent ContentFor(int sectionId, int levels) {
    if (const auto& content = MapAssets::Get().places->Section(sectionId)) return *content;
    const auto& place = Places::ForSection(sectionId);
    MapSectionContent content;
    content.section = sectionId;
    content.titleTable = "Places";
    content.titleKey = place.id;
    content.landscape = place.landscape;
    content.friendPicture = {place.friendPicture.substr(0, place.friendPicture.size() - 4), {640, -40}, 230};
    for (int i = 0; i < levels; ++i)
        content.points.push_back(
            {-660.0f + 1320.0f * static_cast<float>(i) / static_cast<float>(std::max(1, levels - 1)),
             -300.0f + 120.0f * static_cast<float>(i % 2)});
    content.road = content.points;
    return content;
}

class MapBuilder {
  public:
    explicit MapBuilder(const MapSceneOptions& options) : options(options) {}

    void Build(Engine::Scene& scene) {
        using Multiplication::App::Player::GameState;
        const auto configuration = GameState::SectionsConfiguration().Value();
        progress = MapProgress::Of(GameState::Progress(), *configuration);

        canvas = &Engine::Ui::CreateCanvas("MapCanvas", &scene);
        Infrastructure::Audio::SceneMusic::Add(*canvas, "map_theme", "title_theme");

        // Behind everything that takes taps: a drag anywhere on the place turns to the next one.
        auto& swipeArea =
            Engine::Ui::CreateImage(*canvas, "SwipeArea", {0, 0}, {1920, 1080}, Engine::Color(0, 0, 0, 0));
        auto& swipe = swipeArea.GetSceneObject().AddComponent<Infrastructure::Mobile::SwipeGesture>();

        auto& sectionsRoot = Engine::Ui::CreateRect(*canvas, "Sections", {0, 0}, {1920, 1080});
        auto& map = canvas->AddComponent<Multiplication::App::Map::Map>();
        map.swipeArea = &swipe;
        map.selectedSectionIndex = MapAssets::Get().selectedSectionIndex;
        map.progress = progress;
        for (int index = 0; index < configuration->NumberOfSections(); ++index) {
            const int sectionId = index + 1;
            const int levels = configuration->NumberOfLevelsFor(index);
            map.sections.emplace_back(
                &BuildSection(sectionsRoot, ContentFor(sectionId, levels), levels, *configuration));
        }
        if (options.stillSection) map.stillIndex = *options.stillSection - 1;
        BuildTopRow();
        Multiplication::Areas::Rating::AddReviewRequest(*canvas);
        BuildArrows(map);
        if (!options.stillSection)
            map.onProgressShown = [] { Multiplication::App::Player::GameState::Progress().ResetPreviuosActiveData(); };
        BuildHelpPointer(map);
        if (Infrastructure::Settings::AppBuildSettings::IsDevelopmentMode()) BuildMapDevelopmentTools(*canvas);
    }

  private:
    MapSection& BuildSection(SceneObject& parent, const MapSectionContent& content, int levels,
                             const Multiplication::App::Problems::Configuration::ISectionConfiguration& configuration) {
        const auto& palette = Palette::Game();
        const int sectionId = content.section;
        auto& root = Engine::Ui::CreateRect(parent, "Section" + std::to_string(sectionId), {0, 0}, {1920, 1080});
        auto& section = root.AddComponent<MapSection>();
        section.sectionId = sectionId;

        auto& landscape = Engine::Ui::CreateImage(root, "Landscape", {0, 0}, {1920, 1080});
        landscape.SetSprite(Pictures::Ours(content.landscape));
        landscape.raycastTarget = false;
        for (std::size_t i = 0; i < content.props.size(); ++i) {
            const auto& prop = content.props[i];
            CreateStandingPicture(root, "Prop" + std::to_string(i + 1), Pictures::FromSet(prop.picture + ".svg"),
                                  prop.at, prop.height, prop.flip);
        }
        const auto& friendPicture = content.friendPicture;
        CreateStandingPicture(root, "Friend", Pictures::FromSet(friendPicture.picture + ".svg"), friendPicture.at,
                              friendPicture.height, friendPicture.flip);

        std::vector<Engine::Vector3> roadPoints;
        for (const auto& point : content.road)
            roadPoints.push_back({point.x, point.y, 0});
        auto road = std::make_shared<Engine::SplinePath>(std::move(roadPoints));
        section.road = road;
        BuildRoad(root, *road);

        // The place's name on a paper banner at the top; it slides with its place.
        auto& banner = UI::CreatePanel(root, "TitlePanel", {0, TopRowY}, {860, 130}).GetSceneObject();
        ScreenTexts::Show(UI::CreateLabel(banner, "Title", "", {0, 2}, {790, 110}, palette.TypeSize("title"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          ScreenTexts::Entry(content.titleTable, content.titleKey));

        if (static_cast<int>(content.points.size()) != levels)
            Engine::Log::Warning("[Map]: section " + std::to_string(sectionId) + " has " +
                                 std::to_string(content.points.size()) + " points for " + std::to_string(levels) +
                                 " levels");
        auto& points = Engine::Ui::CreateRect(root, "Points", {0, 0}, {1920, 1080});
        for (int level = 1; level <= levels; ++level) {
            const auto at =
                level <= static_cast<int>(content.points.size())
                    ? content.points[static_cast<std::size_t>(level - 1)]
                    : Flat(road->EvaluatePosition(static_cast<float>(level) / static_cast<float>(levels + 1)));
            auto& point = BuildPoint(points, sectionId, level, at, *road);
            point.cinematicLevel = configuration.NumberOfActionsFor(sectionId - 1, level - 1) == 0;
            section.mapPoints.emplace_back(&point);
        }

        auto& pointer = Engine::Ui::CreateRect(root, "Pointer", {0, 0}, {PointSize, PointSize});
        // The koala stands on the road and walks along it, turning the way it goes.
        auto& roadPath = root.AddComponent<Hollowpine::Timeline::Tweens::SplinePathComponent>();
        roadPath.path = *road;
        auto& onRoad = pointer.AddComponent<Infrastructure::Characters::Movement::SplinePositionConstraint2D>();
        onRoad.spline = &roadPath;
        section.roadConstraint = &onRoad;
        const auto koala = Characters::BuildKoala(pointer, "Koala", {0, MarkerLift}, MarkerHeight);
        if (koala.skeleton) {
            auto& walker = pointer.AddComponent<Infrastructure::Characters::Movement::WalkWhileMoving>();
            walker.skeleton = koala.skeleton;
            walker.distancePerTurn = 150;
            const auto facing = Infrastructure::Characters::AddFacingStates(*koala.root, *koala.skeleton);
            walker.right = facing.right;
            walker.left = facing.left;
            AddFootsteps(*koala.root, *koala.skeleton);
        }
        section.pointer = pointer.GetComponent<Engine::RectTransform>();
        section.progress = progress;
        return section;
    }

    // A soft pad on each step of the walk; a quick walk's steps come close together, and
    // a sound on every one of them would patter.
    static void AddFootsteps(SceneObject& koala, Engine::Skeletal::SkeletonRenderer& skeleton) {
        auto& source = koala.AddComponent<Engine::AudioSource>();
        Infrastructure::Audio::GameAudio::RouteToSoundEffects(source);
        auto& steps = koala.AddComponent<Infrastructure::Characters::PlayAudioClipForSkeletonEvent>();
        steps.character = &skeleton;
        steps.eventName = "step";
        steps.audioSource = &source;
        steps.audioClip = Infrastructure::Audio::RenderedAudio::Sound("step");
        steps.eventThrottleRaiseTimeInSeconds = 0.25f;
        // A development build writes the koala's animations to the log.
        if (Infrastructure::Settings::AppBuildSettings::IsDevelopmentMode())
            koala.AddComponent<Infrastructure::Characters::SkeletonAnimationListener>().skeletonAnimation = &skeleton;
    }

    // Stepping stones along the road, from its start to its end.
    void BuildRoad(SceneObject& root, const Engine::SplinePath& road) {
        auto& stones = Engine::Ui::CreateRect(root, "Road", {0, 0}, {1920, 1080});
        // Drawn for the first section only; the roads of the later ones reuse the texture.
        if (!stoneTexture) stoneTexture = Art::MakeTexture(Art::Round(64));
        // This counts the gaps, so there is one stone more. A road 1000 long gives 22 gaps and 23
        // stones, about 45 apart on average. The minimum of 2 gives even a very short road three
        // stones and keeps the division below away from zero.
        const int count = std::max(2, static_cast<int>(road.Length() / StoneSpacing));
        const auto& palette = Palette::Game();
        for (int i = 0; i <= count; ++i) {
            const auto at = Flat(road.EvaluatePosition(static_cast<float>(i) / static_cast<float>(count)));
            // A soft shadow under each stone keeps the road seen on snow and sand alike.
            auto& shadow = Engine::Ui::CreateImage(stones, "Shadow" + std::to_string(i + 1), {at.x, at.y - 4},
                                                   {StoneSize + 6, StoneSize * 0.8f + 6});
            // The shadow is 36 by 30 against the stone's 30 by 24 and lies 4 lower, so it shows 3
            // at each side and 7 below, but nothing above.
            shadow.sprite = Engine::UiSprite{"", stoneTexture, palette["ink"].WithAlpha(0.35f)};
            // Shadows and stones let touches through, so a drag may also begin on the road.
            shadow.raycastTarget = false;
            auto& stone =
                Engine::Ui::CreateImage(stones, "Stone" + std::to_string(i + 1), at, {StoneSize, StoneSize * 0.8f});
            stone.sprite = Engine::UiSprite{"", stoneTexture, palette["paper"]};
            stone.raycastTarget = false;
        }
    }

    MapPoint& BuildPoint(SceneObject& parent, int sectionId, int levelId, Vector2 at, const Engine::SplinePath& road) {
        const auto& palette = Palette::Game();
        const Multiplication::App::Problems::Configuration::LevelDescriptor level(sectionId, levelId);
        auto& button = UI::CreateKitButton(parent, "Point" + std::to_string(levelId), std::to_string(levelId), at,
                                           {PointSize, PointSize}, KitButton::Key, palette.TypeSize("heading"));
        auto& point = button.GetSceneObject().AddComponent<MapPoint>();
        point.sectionId = sectionId;
        point.levelId = levelId;
        point.button = &button;
        point.buttonImage = button.GetComponent<Engine::Image>();
        const auto picture = UI::KitPicture(KitButton::Key, false);
        point.activeImage = {picture, nullptr, palette["go"]};
        point.inactiveImage = {picture, nullptr, palette["stoneLight"]};
        point.sceneLoader = assets.sceneLoader;
        point.level = LevelSceneName(level);
        point.selectedSectionIndex = assets.currentSectionIndex;
        point.selectedLevelIndex = assets.currentLevelIndex;
        point.customModeDialog = Multiplication::App::Map::ShowCustomModeDialogBeforeLevel;
        point.roadPosition = NearestFraction(road, at);
        // The key gives a little under the finger.
        button.GetSceneObject().AddComponent<Multiplication::App::UI::Dialogs::PointerDownScaleEffect>();
        const auto state = progress.StateOf(level);
        if (state == MapPointState::Active) point.activeImage.tint = palette["sun"];
        if (state == MapPointState::Completed) {
            auto& star =
                Engine::Ui::CreateImage(button.GetSceneObject(), "Finished", {PointSize * 0.36f, PointSize * 0.36f},
                                        {PointSize * 0.42f, PointSize * 0.42f});
            star.SetSprite(Pictures::FromSet("stars/star.svg"));
            star.preserveAspect = true;
            star.raycastTarget = false;
            // The star dims with its key while the key cannot be tapped (its level loading).
            auto& follower = star.GetSceneObject().AddComponent<Multiplication::App::UI::Dialogs::ButtonImage>();
            follower.button = &button;
            follower.image = &star;
        }
        return point;
    }

    // Where on the road a point lies: the fraction whose position is nearest to it.
    static float NearestFraction(const Engine::SplinePath& road, Vector2 at) {
        // Tries 401 evenly spaced fractions, so the answer is exact to a step of 1 / 400 = 0.0025.
        // That is enough for placing a point, and it works for a road of any shape.
        constexpr int Steps = 400;
        float best = 0.0f, bestDistance = 1e30f;
        for (int i = 0; i <= Steps; ++i) {
            const float t = static_cast<float>(i) / Steps;
            const auto p = road.EvaluatePosition(t);
            // The squared distance orders the candidates just as the distance would, without a
            // square root.
            const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
            // On a tie the earlier fraction wins, so where a road crosses itself the first pass
            // counts.
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
        return best;
    }

    void BuildTopRow() {
        const auto& palette = Palette::Game();
        // A look changed in the wardrobe is told once the map shows it.
        Multiplication::App::Inventory::GameLookTracker().OnMapLoaded(
            *Multiplication::App::Inventory::InventoryAsset::Game());
        auto& back = UI::CreateKitButton(*canvas, "BackButton", "", {-840, 440}, {150, 150}, KitButton::Back, 0.0f);
        auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
        load.sceneLoader = assets.sceneLoader;
        load.sceneToLoad = BackSceneName();
        canvas->AddComponent<BackKeyLoadsScene>().sceneName = BackSceneName();

        auto& album = UI::CreateKitButton(*canvas, "AlbumButton", " ", {740, TopRowY}, {340, 130}, KitButton::Main,
                                          palette.TypeSize("button") - 4);
        ScreenTexts::ShowOn(album, ScreenTexts::Entry("Map", "Album"));
        KeepLabelClearOfTheEnds(album);
        // The whole journey played to its end: a trophy beside the place's name for the
        // rest of the run. The binding lives on the canvas: the trophy itself starts hidden.
        auto& trophy = Engine::Ui::CreateImage(*canvas, "Trophy", {500, TopRowY}, {110, 110});
        trophy.SetSprite(Pictures::FromSet("rewards/trophy.svg"));
        trophy.preserveAspect = true;
        trophy.raycastTarget = false;
        trophy.GetSceneObject().SetActive(false);
        auto& finished = canvas->AddComponent<Infrastructure::App::Variables::Bindings::BindActiveToBoolVariable>();
        finished.target = &trophy.GetSceneObject();
        finished.variable = ShellAssets::Get().gameCompleted;
        finished.bindingType = Infrastructure::App::Variables::Bindings::BindingType::OneWay;
        // It keeps beside the name when the album changes sides, clear of the wardrobe.
        UI::MirrorForRightToLeft(trophy.GetSceneObject(), UI::Mirror::PlaceOnly);

        // The back button takes the top right for right-to-left readers: the album goes left.
        UI::MirrorForRightToLeft(album.GetSceneObject(), UI::Mirror::PlaceOnly);
        auto& open = album.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
        open.sceneLoader = assets.sceneLoader;
        open.sceneToLoad = PhotoAlbumSceneName;
        // A new photo to look at: a star on the button until the album has shown it (the
        // album itself marks it seen, so the tap here leaves the hint due).
        auto& star = Engine::Ui::CreateImage(album.GetSceneObject(), "NewPhotoHint", {150, 45}, {80, 80});
        star.SetSprite(Pictures::FromSet("stars/star.svg"));
        star.preserveAspect = true;
        star.raycastTarget = false;
        auto& hint = album.GetSceneObject().AddComponent<Multiplication::App::Help::UIHelpPointer>();
        hint.button = &album;
        hint.helpContent = &star.GetSceneObject();
        hint.state = ShellAssets::Get().photoAlbumHelp;
        hint.updateStateOnClick = false;

        // The wardrobe, where the coins buy the koala's clothes.
        // As wide as the room between the back button and the place's name allows, for
        // the long words some languages have for it.
        auto& wardrobe = UI::CreateKitButton(*canvas, "InventoryButton", " ", {-600, TopRowY}, {310, 130},
                                             KitButton::Go, palette.TypeSize("button") - 4);
        ScreenTexts::ShowOn(wardrobe, ScreenTexts::Entry("Map", "Inventory"));
        KeepLabelClearOfTheEnds(wardrobe);
        UI::MirrorForRightToLeft(wardrobe.GetSceneObject(), UI::Mirror::PlaceOnly);
        auto& openWardrobe = wardrobe.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
        openWardrobe.sceneLoader = assets.sceneLoader;
        openWardrobe.sceneToLoad = InventorySceneName;
    }

    void BuildArrows(Multiplication::App::Map::Map& map) {
        auto& left = UI::CreateKitButton(*canvas, "LeftButton", "", {-ArrowX, -20}, ArrowSize, KitButton::Arrow, 0.0f);
        auto& right = UI::CreateKitButton(*canvas, "RightButton", "", {ArrowX, -20}, ArrowSize, KitButton::Arrow, 0.0f);
        // The kit's chevrons point back, to the left: mirrored they point on.
        right.GetComponent<Engine::RectTransform>()->SetLocalScale({-1, 1, 1});
        // Right-to-left readers find the next place on the left, pointed at by «, and go
        // back to the right, the way of the back button (the slides turn with them).
        UI::MirrorForRightToLeft(left.GetSceneObject());
        UI::MirrorForRightToLeft(right.GetSceneObject());
        map.leftButton = &left;
        map.rightButton = &right;
    }

    void BuildHelpPointer(Multiplication::App::Map::Map& map) {
        auto* section = map.sections.empty() ? nullptr : map.sections.front().Get();
        for (const auto& candidate : map.sections)
            if (candidate && candidate->sectionId == progress.active.SectionId()) section = candidate.Get();
        auto* point = section ? section->PointFor(progress.active.LevelId()) : nullptr;
        if (!point) return;
        // The hand points at the active key from its right, and moves with its place.
        auto& hand = Engine::Ui::CreateImage(point->GetSceneObject(), "HelpHand", {PointSize * 0.95f, -10}, {130, 130});
        hand.SetSprite(Pictures::FromSet("pointers/hand_left.svg"));
        hand.preserveAspect = true;
        hand.raycastTarget = false;
        auto& helper = canvas->AddComponent<Multiplication::App::Map::MapHelpPointer>();
        helper.hand = hand.GetComponent<Engine::RectTransform>();
        // Three taps towards the key and back, along a path beside it; the hand stays upright.
        auto& taps = point->GetSceneObject().AddComponent<Hollowpine::Timeline::Tweens::SplinePathComponent>();
        const Engine::Vector3 rest{PointSize * 0.95f, -10, 0};
        const Engine::Vector3 in{rest.x - 30, rest.y - 6, 0};
        taps.path = Engine::SplinePath({rest, in, rest, in, rest, in, rest});
        auto& gesture = point->GetSceneObject().AddComponent<Infrastructure::Characters::HandController>();
        gesture.spline = &taps;
        gesture.target = &hand.GetSceneObject();
        gesture.faceAlongPath = false;
        helper.gesture = &gesture;
        const Engine::Ref<Multiplication::App::Map::Map> shownMap(&map);
        const Engine::Ref<MapSection> home(section);
        helper.isVisible = [shownMap, home] {
            return shownMap && home && !shownMap->Swiping().Value() && shownMap->SelectedSection() == home.Get();
        };
    }

    // One step back from the map: the title screen where the game has one.
    static std::string BackSceneName() {
        // Asked while the map is being built, so the title scene must be registered by then;
        // otherwise back leads to the list of levels.
        return Engine::SceneManager::IsRegistered(TitleSceneName) ? TitleSceneName : LevelListSceneName;
    }

    MapSceneOptions options;
    GameAssets assets = GameAssets::Get();
    // Holds no real progress until Build fills it; the keys read it through StateOf.
    MapProgress progress;
    SceneObject* canvas = nullptr;
    // Kept across sections so that BuildRoad draws it once; the stones' sprites share it and keep
    // it alive after the builder is gone.
    std::shared_ptr<Engine::Texture> stoneTexture;
};

} // namespace

// The builder is local and ends with this call; what has to last is owned by the scene or held by
// its components.
void BuildMapScene(Engine::Scene& scene, const MapSceneOptions& options) {
    MapBuilder builder(options);
    builder.Build(scene);
}

void RegisterMapScene() {
    // The registered map uses the default options. To get another map, such as a still section,
    // call BuildMapScene directly.
    Engine::SceneManager::Register(MapSceneName, [](Engine::Scene& scene) { BuildMapScene(scene); });
}

} // namespace Hollowpine::Game
