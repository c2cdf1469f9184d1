#include "Game/Scenes/LanguageMenu.h"
#include "Game/Scenes/ParentsScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Json/Json.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/CreditsScene.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Scenery.h"
#include "Infrastructure/App/Variables/Bindings/BindToggleToVariable.h"
#include "Infrastructure/Audio/VoicePlayer.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/TaskPanel/ReadAloud.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/Dialogs/Buttons/LinkButton.h"
#include "Multiplication/App/UI/Dialogs/ChoiceToggle.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/Parents/ContactUsButton.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Game {
namespace {

namespace UI = Multiplication::UI;
namespace AppUI = Multiplication::App::UI;
using UI::Palette;
using UI::ScreenTexts::Entry;

constexpr const char* LinksResource = "Screens/parents";
// Controls of 130 px and more on the 1920 x 1080 canvas.
constexpr Engine::Vector2 WideButton{760, 130};
constexpr Engine::Vector2 HalfButton{370, 130};
// The read-aloud switch is a row of its own under Sounds and Music, a little lower.
constexpr Engine::Vector2 ReadAloudButton{760, 110};

struct ParentsLink {
    std::string name, label, url;
    void ReadJson(const Engine::Json::Value& object) {
        Engine::Json::Read(object, "name", name);
        Engine::Json::Read(object, "label", label);
        Engine::Json::Read(object, "url", url);
    }
    void WriteJson(Engine::Json::Value& object) const {
        Engine::Json::Write(object, "name", name);
        Engine::Json::Write(object, "label", label);
        Engine::Json::Write(object, "url", url);
    }
};

struct ParentsLinks {
    std::string supportEmail;
    std::vector<ParentsLink> links;
    void ReadJson(const Engine::Json::Value& object) {
        Engine::Json::Read(object, "supportEmail", supportEmail);
        Engine::Json::Read(object, "links", links);
    }
    void WriteJson(Engine::Json::Value& object) const {
        Engine::Json::Write(object, "supportEmail", supportEmail);
        Engine::Json::Write(object, "links", links);
    }
};

ParentsLinks ReadLinks() {
    try {
        auto read = Engine::Json::FromText<ParentsLinks>(
            Multiplication::App::Problems::Configuration::TextResources::Read(LinksResource));
        if (read) return *read;
        Engine::Log::Error("[Parents]: the links of the parents' section cannot be read");
    } catch (const Engine::Exception& error) {
        Engine::Log::Error(std::string("[Parents]: ") + error.what());
    }
    return {};
}

// "table.key" of the content file as a localized string.
Engine::LocalizedString EntryOf(const std::string& reference) {
    const auto dot = reference.find('.');
    return dot == std::string::npos ? Engine::LocalizedString{} : Entry(reference.substr(0, dot), reference.substr(dot + 1));
}

template <class Run>
void OnClick(Engine::Button& button, Run run) {
    button.OnClickAsObservable()
        .Subscribe([run](const Engine::Unit&) {
            // A dialog that goes with the scene ends the flow; nobody waits for it.
            [](Run go) -> Engine::Task<void> {
                try {
                    co_await go();
                } catch (const Engine::OperationCanceledException&) {
                }
            }(run)
                              .Forget();
        })
        .AddTo(button.GetSceneObject());
}

Engine::Button& WideKitButton(Engine::SceneObject& panel, const std::string& name, const char* key, float y,
                              UI::KitButton kind) {
    auto& button = UI::CreateKitButton(panel, name, " ", {0, y}, WideButton, kind, Palette::Game().TypeSize("button"));
    UI::ScreenTexts::ShowOn(button, Entry("Parents", key));
    return button;
}

void BuildSwitch(Engine::SceneObject& panel, const std::string& name, const char* key, float x, float y,
                 const std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable>& variable) {
    auto& toggle = AppUI::Dialogs::CreateChoiceToggle(panel, name, "", {x, y}, HalfButton,
                                                      Palette::Game().TypeSize("body"), nullptr, Entry("Parents", key));
    if (!variable) return;
    auto& binding = toggle.GetSceneObject().AddComponent<Infrastructure::App::Variables::Bindings::BindToggleToVariable>();
    binding.toggle = &toggle;
    binding.variable = variable;
}

// Reading aloud, shown as it holds where the child plays now; a language without a voice says so.
void BuildReadAloudSwitch(Engine::SceneObject& panel, float y) {
    using Multiplication::App::TaskPanel::ReadAloud;
    const bool voiced = Infrastructure::Audio::VoicePlayer::Instance().HasVoices(
        Engine::LocalizationSettings::SelectedLocale().Code());
    auto& toggle = AppUI::Dialogs::CreateChoiceToggle(panel, "ReadAloudSwitch", "", {0, y}, ReadAloudButton,
                                                      Palette::Game().TypeSize("body"), nullptr,
                                                      Entry("Parents", voiced ? "ReadAloud" : "ReadAloudNoVoice"));
    const int section = Multiplication::App::Player::GameState::Progress().ActiveSectionId();
    toggle.SetIsOnWithoutNotify(voiced && ReadAloud::IsOnIn(section));
    toggle.SetInteractable(voiced);
    toggle.OnValueChangedAsObservable().Subscribe([](bool on) { ReadAloud::Choose(on); }).AddTo(toggle.GetSceneObject());
}

void BuildLanguageMenu(Engine::SceneObject& panel, const Palette& palette) {
    UI::ScreenTexts::Show(UI::CreateLabel(panel, "LanguageCaption", "", {0, -220}, {760, 80}, palette.TypeSize("body"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          Entry("Settings", "Language"));
    (void)CreateLanguageMenu(panel, {0, -330});
}

void BuildGameColumn(Engine::SceneObject& panel, const Palette& palette) {
    auto& mode = WideKitButton(panel, "GameModeButton", "GameMode", 320, UI::KitButton::Main);
    OnClick(mode, [] { return AppUI::GameMode::ChangeGameModeWithConfirmationsAsync(); });
    auto& custom = WideKitButton(panel, "CustomModeButton", "CustomMode", 170, UI::KitButton::Plain);
    OnClick(custom, []() -> Engine::Task<void> { co_await AppUI::CustomMode::EditCustomModeOperandsAsync(); });

    const auto audio = Infrastructure::Audio::GameAudio::Get();
    BuildSwitch(panel, "SoundSwitch", "Sound", -195, 10, audio.sfxOnOffState);
    BuildSwitch(panel, "MusicSwitch", "Music", 195, 10, audio.musicOnOffState);
    BuildReadAloudSwitch(panel, -122);
    BuildLanguageMenu(panel, palette);
}

AppUI::Dialogs::DialogTemplate ContactQuestion() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        AppUI::Dialogs::OkCancelDialogTexts texts;
        texts.title = Entry("Parents", "ContactTitle");
        texts.message = Entry("Parents", "ContactMessage");
        return AppUI::Dialogs::BuildOkCancelDialog(parent, texts).GetSceneObject();
    };
}

void BuildHelpColumn(Engine::SceneObject& panel) {
    // Kept free for the statistics screens: their entry points go here.
    Engine::Ui::CreateRect(panel, "StatisticsSlot", {0, 190}, {780, 380});

    const ParentsLinks content = ReadLinks();
    auto& contact = WideKitButton(panel, "ContactButton", "Contact", -100, UI::KitButton::Plain);
    auto& mail = contact.GetSceneObject().AddComponent<AppUI::Parents::ContactUsButton>();
    mail.button = &contact;
    mail.localizedEmailSubject = Entry("Parents", "ContactSubject");
    mail.contactUsDialog = ContactQuestion();
    mail.supportEmail = content.supportEmail;

    float x = -195;
    for (const ParentsLink& link : content.links) {
        const std::string name = link.name + "Link";
        auto& button = UI::CreateKitButton(panel, name, " ", {x, -250}, HalfButton, UI::KitButton::Plain,
                                           Palette::Game().TypeSize("body"));
        UI::ScreenTexts::ShowOn(button, EntryOf(link.label));
        auto& opener = button.GetSceneObject().AddComponent<AppUI::Dialogs::LinkButton>();
        opener.button = &button;
        opener.link = link.url;
        x += 390;
        if (x > 195) break; // one row beside the credits
    }
    auto& credits = UI::CreateKitButton(panel, "CreditsButton", " ", {195, -250}, HalfButton, UI::KitButton::Plain,
                                        Palette::Game().TypeSize("body"));
    UI::ScreenTexts::ShowOn(credits, Entry("LevelList", "Credits"));
    auto& load = credits.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = GameAssets::Get().sceneLoader;
    load.sceneToLoad = CreditsSceneName;
}

// One step back: the title screen, or the level list while there is no title screen.
const char* BackTarget() {
    return Engine::SceneManager::IsRegistered(TitleSceneName) ? TitleSceneName : LevelListSceneName;
}

void Build(Engine::Scene& scene) {
    const Palette& palette = Palette::Game();
    auto& canvas = Engine::Ui::CreateCanvas("ParentsCanvas", &scene);
    BuildScenery(canvas, Places::ForSection(1), false, false);

    auto& banner = UI::CreatePanel(canvas, "TitlePanel", {0, 440}, {900, 130}).GetSceneObject();
    UI::ScreenTexts::Show(UI::CreateLabel(banner, "Title", "", {0, 2}, {820, 110}, palette.TypeSize("title"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          Entry("Parents", "Title"));

    auto& game = UI::CreatePanel(canvas, "GamePanel", {-470, -70}, {900, 860}).GetSceneObject();
    auto& help = UI::CreatePanel(canvas, "HelpPanel", {470, -70}, {900, 860}).GetSceneObject();
    BuildGameColumn(game, palette);
    BuildHelpColumn(help);
    // The game's settings come first: on the right for right-to-left readers.
    UI::MirrorForRightToLeft(game, UI::Mirror::PlaceOnly);
    UI::MirrorForRightToLeft(help, UI::Mirror::PlaceOnly);

    auto& back = UI::CreateKitButton(canvas, "BackButton", "", {-840, 440}, {150, 150}, UI::KitButton::Back, 0.0f);
    auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = GameAssets::Get().sceneLoader;
    load.sceneToLoad = BackTarget();
    canvas.AddComponent<BackKeyLoadsScene>().sceneName = BackTarget();
}

} // namespace

void RegisterParentsScene() { Engine::SceneManager::Register(ParentsSceneName, Build); }

} // namespace Hollowpine::Game
