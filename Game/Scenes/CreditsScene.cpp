#include "Game/Scenes/CreditsScene.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace Hollowpine::Game {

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

void CreditsText::ReadJson(const Engine::Json::Value& object) {
    Engine::Json::Read(object, "title", title);
    Engine::Json::Read(object, "subtitle", subtitle);
    Engine::Json::Read(object, "entries", entries);
}

void CreditsText::WriteJson(Engine::Json::Value& object) const {
    Engine::Json::Write(object, "title", title);
    Engine::Json::Write(object, "subtitle", subtitle);
    Engine::Json::Write(object, "entries", entries);
}

std::optional<CreditsText> CreditsText::Load() {
    using Multiplication::App::Problems::Configuration::TextResources;
    try {
        auto credits = Engine::Json::FromText<CreditsText>(TextResources::Read(CreditsResource));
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

const std::string ArtFolder = std::string(HP_CONTENT_DIR) + "/Art/";
const std::string SetArtFolder = std::string(HP_GENERATED_CONTENT_DIR) + "/Art/";

// The few colours of this screen, by their names in the palette; a colour the palette
// lacks (or a palette that cannot be read) shows as ink, so text stays readable.
class Palette {
  public:
    Palette() {
        std::ifstream file(ArtFolder + "palette.json", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const auto palette = Engine::Json::ParseObject(text.str());
        std::map<std::string, std::string> named;
        if (palette)
            Engine::Json::Read(*palette, "colors", named);
        else
            Engine::Log::Error("[Credits]: the palette " + ArtFolder + "palette.json cannot be read");
        for (const auto& [name, hex] : named)
            if (auto colour = Parse(hex)) colours_[name] = *colour;
    }
    [[nodiscard]] Color operator[](const std::string& name) const {
        const auto found = colours_.find(name);
        return found != colours_.end() ? found->second : Fallback;
    }

  private:
    static constexpr Color Fallback = Color::Rgb(0x2B3A55);
    static std::optional<Color> Parse(const std::string& hex) {
        unsigned value = 0;
        if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
        const auto [end, error] = std::from_chars(hex.data() + 1, hex.data() + hex.size(), value, 16);
        if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
        return Color::Rgb(value);
    }
    std::map<std::string, Color> colours_;
};

// Back to the level list with the back key, once.
class LeaveCreditsOnBackKey : public Engine::Component {
  protected:
    void Start() override {
        Engine::Input::BackPressed()
            .Subscribe([this](const Engine::Unit&) {
                if (leaving) return;
                leaving = true;
                GameAssets::Get().sceneLoader->LoadScene(LevelListSceneName).Forget();
            })
            .AddTo(GetSceneObject());
    }

  private:
    bool leaving = false;
};

// The friend of every section's place, as paths under the set's picture folder.
std::vector<std::string> FriendPictures() {
    std::ifstream file(ArtFolder + "places.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::string> pictures;
    const auto document = Engine::Json::ParseObject(text.str());
    if (!document || !document->contains("places") || !(*document)["places"].is_array()) {
        Engine::Log::Error("[Credits]: the places " + ArtFolder + "places.json cannot be read");
        return pictures;
    }
    for (const auto& place : (*document)["places"]) {
        std::string picture;
        if (Engine::Json::Read(place, "friend", picture) && !picture.empty()) pictures.push_back(picture);
    }
    return pictures;
}

Engine::Text& Line(SceneObject& parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
                   float fontSize, Color colour, Engine::FontWeight weight = Engine::FontWeight::Regular) {
    auto& line = Engine::Ui::CreateText(parent, name, text, at, size, fontSize);
    line.color = colour;
    line.weight = weight;
    line.raycastTarget = false;
    // Long names shrink to fit rather than break over lines.
    line.wrap = false;
    line.autoSize = true;
    line.maxFontSize = fontSize;
    line.minFontSize = std::min(fontSize, 28.0f);
    return line;
}

Engine::Image& Picture(SceneObject& parent, const std::string& name, const std::string& path, Vector2 at,
                       Vector2 size) {
    auto& image = Engine::Ui::CreateImage(parent, name, at, size);
    image.SetSprite(path);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

constexpr float EntryWidth = 600;

// One entry: its heading, its lines and its link, from the top of a cell down.
void BuildEntry(SceneObject& panel, const Palette& palette, const CreditEntry& entry, int index, Vector2 top) {
    auto& cell = Engine::Ui::CreateRect(panel, "Entry" + std::to_string(index + 1), top, {EntryWidth, 10});
    float y = 0;
    Line(cell, "Heading", entry.heading, {0, y - 34}, {EntryWidth, 68}, 56, palette["ink"], Engine::FontWeight::Bold);
    y -= 80;
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        Line(cell, "Line" + std::to_string(i + 1), entry.lines[i], {0, y - 26}, {EntryWidth, 52}, 40,
             i == 0 ? palette["ink"] : palette["inkSoft"]);
        y -= 54;
    }
    if (!entry.link.empty()) Line(cell, "Link", entry.link, {0, y - 22}, {EntryWidth, 44}, 34, palette["waterDeep"]);
}

void Build(Engine::Scene& scene) {
    const Palette palette;
    const auto credits = CreditsText::Load().value_or(CreditsText{});

    auto& canvas = Engine::Ui::CreateCanvas("CreditsCanvas", &scene);
    Engine::Ui::CreateImage(canvas, "Sky", {0, 0}, {1920, 1080}, palette["sky"]).raycastTarget = false;
    Picture(canvas, "Background", ArtFolder + "landscapes/eucalyptus_forest.svg", {0, 0}, {1920, 1080});
    Line(canvas, "Title", credits.title, {0, 470}, {1200, 100}, 80, palette["ink"], Engine::FontWeight::Bold);

    auto& panel = Engine::Ui::CreateImage(canvas, "Panel", {0, -50}, {1500, 880});
    panel.SetSprite(ArtFolder + "interface/panel.svg");
    panel.raycastTarget = false;
    auto& content = panel.GetSceneObject();
    Line(content, "Subtitle", credits.subtitle, {0, 365}, {1360, 60}, 44, palette["inkSoft"]);

    // Two columns of entries, as many rows as they need.
    for (std::size_t i = 0; i < credits.entries.size(); ++i) {
        const float x = i % 2 == 0 ? -335.0f : 335.0f;
        const float y = 300.0f - 270.0f * static_cast<float>(i / 2);
        BuildEntry(content, palette, credits.entries[i], static_cast<int>(i), {x, y});
    }

    // The section friends (places.json), all from the picture set.
    auto& friends = Engine::Ui::CreateRect(content, "Friends", {0, -350}, {1200, 96});
    const auto places = FriendPictures();
    const float step = places.empty() ? 0.0f : std::min(100.0f, 1200.0f / static_cast<float>(places.size()));
    for (std::size_t i = 0; i < places.size(); ++i) {
        const float x = step * (static_cast<float>(i) - static_cast<float>(places.size() - 1) / 2);
        Picture(friends, "Friend" + std::to_string(i + 1), SetArtFolder + places[i], {x, 0}, {step - 12, step - 12});
    }

    // Large enough for a small finger: 150 px on the 1920 x 1080 canvas.
    auto& back = Engine::Ui::CreateButton(canvas, "BackButton", "", {-840, 440}, {150, 150});
    if (auto* image = back.GetComponent<Engine::Image>()) image->SetSprite(ArtFolder + "interface/back.svg");
    auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = GameAssets::Get().sceneLoader;
    load.sceneToLoad = LevelListSceneName;
    canvas.AddComponent<LeaveCreditsOnBackKey>();
}

} // namespace

void RegisterCreditsScene() { Engine::SceneManager::Register(CreditsSceneName, Build); }

} // namespace Hollowpine::Game
