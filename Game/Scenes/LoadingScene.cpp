#include "Game/Scenes/LoadingScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/RasterCache.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/MapAssets.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/Scenery.h"
#include "Infrastructure/App/Variables/Bindings/BindFillAmountToGlobalVariable.h"
#include "Multiplication/App/Map/Map.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Scenes/SceneLoading/LoadingScreen.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <cctype>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Game {
namespace {

namespace UI = Multiplication::UI;

// One picture per place of the koala's journey, each with its line; the loading screen
// shows one of them at random. Only the one shown is ever drawn.
void BuildPlace(Engine::SceneObject& images, const Place& place) {
    const auto& palette = UI::Palette::Game();
    auto& picture = Engine::Ui::CreateRect(images, place.id, {0, 0}, {1920, 1080});
    BuildScenery(picture, place);
    auto& banner = UI::CreatePanel(picture, "CaptionPanel", {0, 300}, {1300, 170}).GetSceneObject();
    // The label is created empty; its text comes from the "Loading" table under the place's id, so
    // a new place needs an entry there.
    UI::ScreenTexts::Show(UI::CreateLabel(banner, "Caption", "", {0, 4}, {1200, 120}, palette.TypeSize("title"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          UI::ScreenTexts::Entry("Loading", place.id));
    // Each picture starts hidden, so none shows until one is chosen from the container.
    picture.SetActive(false);
}

// Where the koala is going: a level's own place, or the place the map opens on; none
// for the other screens.
std::optional<int> SectionOfTarget(const std::string& scene) {
    using Multiplication::App::Player::GameState;
    if (scene == MapSceneName) {
        const auto configuration = GameState::SectionsConfiguration().Value();
        const auto progress = Multiplication::App::Map::MapProgress::Of(GameState::Progress(), *configuration);
        return Multiplication::App::Map::Map::IndexToOpen(MapAssets::Get().selectedSectionIndex->Value(),
                                                        progress.active.SectionId() - 1,
                                                        configuration->NumberOfSections(), progress) +
               1;
    }
    constexpr std::string_view Level = "Level";
    if (scene.size() > Level.size() && scene.compare(0, Level.size(), Level) == 0 &&
        std::isdigit(static_cast<unsigned char>(scene[Level.size()])))
        return std::stoi(scene.substr(Level.size()));
    return std::nullopt;
}

std::optional<int> PictureOfTarget(const Multiplication::Scenes::SceneLoaderAsset* loader) {
    if (!loader || loader->LoadingTarget().IsEmpty()) return std::nullopt;
    try {
        const auto section = SectionOfTarget(loader->LoadingTarget().FileName());
        if (!section) return std::nullopt;
        const auto& id = Places::ForSection(*section).id;
        const auto& all = Places::All();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].id == id) return static_cast<int>(i);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[LoadingScreen]: ") + error.what());
    }
    return std::nullopt;
}

// Which places' pictures were drawn at which window size, kept beside the picture cache:
// their pixels are in it, so a start that shows one of them again never starts the
// rasterizer. Lines of "<width>x<height> <place>"; a record that is gone (the cache was
// cleared with it) only means a random choice again.
std::filesystem::path DrawnRecord() {
    const auto& folder = Engine::RasterCache::Shared().Folder();
    if (folder.empty()) return {};
    return folder.parent_path() / (folder.filename().string() + ".loading");
}

std::string SizeName() {
    const Engine::Vector2 size = Engine::Input::ScreenSize();
    return std::to_string(std::lround(size.x)) + "x" + std::to_string(std::lround(size.y));
}

// The record lives beside the private picture cache and is opened like its entries:
// never through a link, never blocking on something that is not a plain file, and
// readable by the player alone whatever the umask.
std::set<std::string> DrawnAt(const std::filesystem::path& record, const std::string& size) {
    std::set<std::string> places;
    const int fd = ::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return places;
    struct stat status {};
    std::string text;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size < 64 * 1024) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    std::istringstream in(text);
    std::string atSize, place;
    while (in >> atSize >> place)
        if (atSize == size) places.insert(place);
    return places;
}

// Notes that a place's picture is drawn at this window size (once per size and place).
void NoteDrawn(const std::string& place) {
    if (!Engine::RasterCache::Shared().Usable()) return;
    const auto record = DrawnRecord();
    if (record.empty()) return;
    const std::string size = SizeName();
    if (DrawnAt(record, size).contains(place)) return;
    const int fd = ::open(record.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        (void)fchmod(fd, 0600);
        const std::string line = size + ' ' + place + '\n';
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            Engine::Log::Warning("[LoadingScreen]: cannot note the loading picture drawn");
    }
    ::close(fd);
}

// A place drawn before at this size when there is one, else any; the choice is noted.
int ChooseCachedPicture(const Engine::SceneObject& container) {
    const auto record = DrawnRecord();
    const std::string size = SizeName();
    const auto drawn = record.empty() ? std::set<std::string>{} : DrawnAt(record, size);
    std::vector<int> cached;
    for (int i = 0; i < container.ChildCount(); ++i)
        if (drawn.contains(container.GetChild(i)->Name())) cached.push_back(i);
    if (!cached.empty()) return cached[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(cached.size())))];
    const int chosen = Engine::Random::Range(0, container.ChildCount());
    NoteDrawn(container.GetChild(chosen)->Name());
    return chosen;
}

void Build(Engine::Scene& scene) {
    const auto assets = GameAssets::Get();
    auto& canvas = Engine::Ui::CreateCanvas("LoadingCanvas", &scene);

    auto& screen = Engine::Ui::CreateRect(canvas, "LoadingScreen", {0, 0}, {1920, 1080});
    auto& images = Engine::Ui::CreateRect(screen, "Images", {0, 0}, {1920, 1080});
    for (const auto& place : Places::All())
        BuildPlace(images, place);
    if (Places::All().empty()) BuildPlace(images, Places::ForSection(1));
    auto& loadingScreen = screen.AddComponent<Multiplication::Scenes::LoadingScreen>();
    loadingScreen.imagesContainer = &images;
    loadingScreen.chosenImage = [loader = std::weak_ptr(assets.sceneLoader), &images] {
        const auto index = PictureOfTarget(loader.lock().get());
        if (index && *index >= 0 && *index < images.ChildCount()) NoteDrawn(images.GetChild(*index)->Name());
        return index;
    };
    loadingScreen.choose = ChooseCachedPicture;
    // The koala of the levels, where it stands there and at its size (its pictures are
    // the ones the level draws), looking about while the place comes.
    Characters::BuildKoala(screen, "Koala", {-770, -250}, 440).Play("look-around");

    auto& track = Engine::Ui::CreateImage(screen, "ProgressTrack", {0, -440}, {1000, 56});
    track.SetSprite(UI::Pictures::Ours("interface/progress_track.svg"));
    track.raycastTarget = false;
    auto& fill = Engine::Ui::CreateImage(screen, "ProgressFill", {0, -440}, {1000, 56});
    fill.SetSprite(UI::Pictures::Ours("interface/progress_fill.svg"));
    fill.raycastTarget = false;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    auto& binding =
        fill.GetSceneObject().AddComponent<Infrastructure::App::Variables::Bindings::BindFillAmountToGlobalVariable>();
    binding.image = &fill;
    binding.variable = assets.loadingProgress;
}

} // namespace

void RegisterLoadingScene() { Engine::SceneManager::Register(LoadingSceneName, Build); }

} // namespace Hollowpine::Game
