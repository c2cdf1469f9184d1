/*
 * Shows the credits as a scene built in code from a JSON text. Registration hands Build to the
 * scene manager; Build loads the entries, lays them out in two columns on a panel over a
 * landscape, and adds a row of friends below. Headings are keys into a string table, while lines
 * and links appear exactly as the file has them. If loading fails, the screen is built without
 * entries, so the way back still works. The back button and the back key lead to the same scene.
 */
#include "Game/Scenes/CreditsScene.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <algorithm>

namespace Hollowpine::Game {

// The keys here and in WriteJson must stay the same, or a written entry would not read back.
void CreditEntry::ReadJson(const Engine::Json::Value& object) {
    Engine::Json::Read(object, "heading", heading);
    Engine::Json::Read(object, "lines", lines);
    Engine::Json::Read(object, "link", link);
}

void CreditEntry::WriteJson(Engine::Json::Value& object) const {
    Engine::Json::Write(object, "heading", heading);
    Engine::Json::Write(object, "lines", lines);
    Engine::Json::Write(object, "link", link);
}

void CreditsText::ReadJson(const Engine::Json::Value& object) { Engine::Json::Read(object, "entries", entries); }

void CreditsText::WriteJson(Engine::Json::Value& object) const { Engine::Json::Write(object, "entries", entries); }

// Both kinds of failure end in an empty result and a logged error, so the caller has one case to
// handle.
std::optional<CreditsText> CreditsText::Load() {
    using Multiplication::App::Problems::Configuration::TextResources;
    try {
        auto credits = Engine::Json::FromText<CreditsText>(TextResources::Read(CreditsResource));
        // A text that is valid JSON but not an object gives an empty result without an exception,
        // so it is logged here and not in the handler below.
        if (!credits) Engine::Log::Error(std::string("[Credits]: ") + CreditsResource + ".json is not a JSON object");
        return credits;
    } catch (const Engine::Exception& error) {
        Engine::Log::Error(std::string("[Credits]: ") + error.what());
        return std::nullopt;
    }
}

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

using Multiplication::UI::CreateLabel;
using Multiplication::UI::Palette;
namespace Pictures = Multiplication::UI::Pictures;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;

// The size is a box to fit into, since the aspect is kept. The picture is no target for taps.
Engine::Image& Picture(SceneObject& parent, const std::string& name, const std::string& path, Vector2 at,
                       Vector2 size) {
    auto& image = Engine::Ui::CreateImage(parent, name, at, size);
    image.SetSprite(path);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

constexpr float EntryWidth = 600;

// The works' names, licences and addresses are written as their makers write them: left
// to right with Western digits in every language (a right-to-left field would turn
// "FluidR3_GM" round and carry an address's slash to its front).
Engine::Text& AsWritten(Engine::Text& text) {
    // The label may or may not be a right-to-left field, and a plain one passes through unchanged.
    if (auto* field = dynamic_cast<Engine::RightToLeftText*>(&text)) {
        // Following the locale has to be off as well, or the chosen language could turn the
        // direction round again.
        field->switchRTLModeBaseOnSelectedLocale = false;
        field->rightToLeft = false;
    }
    return text;
}

// One entry: its heading, its lines and its link, from the top of a cell down.
void BuildEntry(SceneObject& panel, const Palette& palette, const CreditEntry& entry, int index, Vector2 top) {
    // The cell is just an origin: its height of 10 limits nothing, and the labels hang below it at
    // falling y. With two lines, the heading is centred at -34, the lines at -106 and -160, and
    // the link at -210.
    auto& cell = Engine::Ui::CreateRect(panel, "Entry" + std::to_string(index + 1), top, {EntryWidth, 10});
    float y = 0;
    // The label starts empty because its text comes from the string table, looked up by the
    // entry's heading key.
    ScreenTexts::Show(
        CreateLabel(cell, "Heading", "", {0, y - 34}, {EntryWidth, 68}, 56, palette["ink"], Engine::FontWeight::Bold),
        ScreenTexts::Entry(CreditsTable, entry.heading));
    y -= 80;
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        AsWritten(CreateLabel(cell, "Line" + std::to_string(i + 1), entry.lines[i], {0, y - 26}, {EntryWidth, 52},
                              40, i == 0 ? palette["ink"] : palette["inkSoft"]));
        y -= 54;
    }
    if (!entry.link.empty())
        AsWritten(CreateLabel(cell, "Link", entry.link, {0, y - 22}, {EntryWidth, 44}, 34, palette["waterDeep"]));
}

void Build(Engine::Scene& scene) {
    const Palette& palette = Palette::Game();
    // An empty CreditsText stands in for a failed load, so the loop over the entries simply does
    // nothing.
    const auto credits = CreditsText::Load().value_or(CreditsText{});

    auto& canvas = Engine::Ui::CreateCanvas("CreditsCanvas", &scene);
    Engine::Ui::CreateImage(canvas, "Sky", {0, 0}, {1920, 1080}, palette["sky"]).raycastTarget = false;
    Picture(canvas, "Background", Pictures::Ours(Places::ForSection(1).landscape), {0, 0}, {1920, 1080});
    ScreenTexts::Show(
        CreateLabel(canvas, "Title", "", {0, 470}, {1200, 100}, 80, palette["ink"], Engine::FontWeight::Bold),
        ScreenTexts::Entry(CreditsTable, "Title"));

    auto& panel = Multiplication::UI::CreatePanel(canvas, "Panel", {0, -50}, {1500, 880});
    auto& content = panel.GetSceneObject();
    ScreenTexts::Show(CreateLabel(content, "Subtitle", "", {0, 365}, {1360, 60}, 44, palette["inkSoft"]),
                      ScreenTexts::Entry(CreditsTable, "Subtitle"));

    // Two columns of entries, as many rows as they need.
    for (std::size_t i = 0; i < credits.entries.size(); ++i) {
        // Even indices go left and odd ones right, and the whole-number division i / 2 gives the
        // row: entry 3 lands at x = 335, y = 30.
        const float x = i % 2 == 0 ? -335.0f : 335.0f;
        const float y = 300.0f - 270.0f * static_cast<float>(i / 2);
        BuildEntry(content, palette, credits.entries[i], static_cast<int>(i), {x, y});
    }

    // The section friends (places.json), all from the picture set.
    auto& friends = Engine::Ui::CreateRect(content, "Friends", {0, -350}, {1200, 96});
    // Places without a friend picture are dropped before the spacing is worked out, so they leave
    // no gaps in the row.
    std::vector<std::string> places;
    for (const auto& place : Places::All())
        if (!place.friendPicture.empty()) places.push_back(place.friendPicture);
    // Pictures stand 100 apart until 1200 is full, then move closer: 8 of them keep 100, 20 of
    // them get 60. The test for an empty list avoids dividing by zero.
    const float step = places.empty() ? 0.0f : std::min(100.0f, 1200.0f / static_cast<float>(places.size()));
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Centres the row on 0: four pictures at a step of 100 stand at -150, -50, 50 and 150. The
        // size is at least 1 inside the loop, so the unsigned subtraction cannot wrap.
        const float x = step * (static_cast<float>(i) - static_cast<float>(places.size() - 1) / 2);
        Picture(friends, "Friend" + std::to_string(i + 1), Pictures::FromSet(places[i]), {x, 0},
                {step - 12, step - 12});
    }

    // Large enough for a small finger: 150 px on the 1920 x 1080 canvas.
    auto& back = Multiplication::UI::CreateKitButton(canvas, "BackButton", "", {-840, 440}, {150, 150},
                                                     Multiplication::UI::KitButton::Back, 0.0f);
    // Back where the credits were opened: the parents' section (or the development list).
    const std::string cameFrom = SceneCameFrom(CreditsSceneName, ParentsSceneName);
    // The button and the back key below take the same name, worked out once, so they cannot lead
    // to different scenes.
    auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = ShellAssets::Get().loader;
    load.sceneToLoad = cameFrom;
    canvas.AddComponent<BackKeyLoadsScene>().sceneName = cameFrom;
}

} // namespace

// Nothing is built here: Build is handed over as a function and makes a new canvas whenever it is
// run. The registration has to come before the scene is asked for by name.
void RegisterCreditsScene() { Engine::SceneManager::Register(CreditsSceneName, Build); }

} // namespace Hollowpine::Game
