/*
 * Builds the parents' screen, where an adult changes how the game plays, sounds and speaks, and
 * reaches the statistics, the report, the contact and privacy pages and the credits. Registration
 * hands Build to the scene manager; Build lays out the canvas and two panels, and the column
 * builders fill them. The screen keeps no settings of its own: switches and buttons are tied to
 * variables, game state and components that live elsewhere, and dialog flows run as tasks started
 * by a click. Creation order matters, because later children of the canvas lie over earlier ones,
 * so the statistics view is built last and its button is handed back up for that moment.
 */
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
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Infrastructure/App/Variables/Bindings/BindToggleToVariable.h"
#include "Infrastructure/Audio/VoicePlayer.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/TaskPanel/ReadAloud.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/LocalizationStateMachine.h"
#include "Multiplication/Localization/NumbersFormatStateMachine.h"
#include "Engine/UI/RightToLeftText.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Engine/Core/Asset.h"
#include "Infrastructure/Settings/SettingsIntegerVariable.h"
#include "Multiplication/Analytics/AnalyticsTimerComponent.h"
#include "Multiplication/Analytics/VisitsCounter.h"
#include "Multiplication/App/Statistics/PrintReportButton.h"
#include "Multiplication/App/NewGame/NewGameAds.h"
#include "Multiplication/Areas/Rating/ReviewUs.h"
#include "Multiplication/App/BetaClub/BetaTestersProgramLoader.h"
#include "Multiplication/App/BetaClub/JoinBetaTestersProgramDialog.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/App/Statistics/StatisticsScreens.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/Dialogs/Buttons/LinkButton.h"
#include "Multiplication/App/UI/Dialogs/ChoiceToggle.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Parents/ContactUsButton.h"
#include "Multiplication/App/UI/Parents/PrivacyNotice.h"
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

// Build settings: the support address that "Write to us" mails (the subject carries the
// installation id) and the web page of the privacy policy. Each button shows only when
// its address is set.
#ifndef HP_SUPPORT_EMAIL
#define HP_SUPPORT_EMAIL ""
#endif
#ifndef HP_PRIVACY_PAGE_URL
#define HP_PRIVACY_PAGE_URL ""
#endif
// Controls of 130 px and more on the 1920 x 1080 canvas.
constexpr Engine::Vector2 WideButton{760, 130};
// Two halves centred at -195 and 195 fill the same 760 as one wide button: each reaches from 10 to
// 380 on its side, which leaves a gap of 20 in the middle. A change of this width needs new
// centres too.
constexpr Engine::Vector2 HalfButton{370, 130};
// Sounds, Music and Read aloud share a row.
constexpr Engine::Vector2 ThirdButton{245, 130};

// Starts an asynchronous flow on every click. Run is any callable without arguments whose result
// can be awaited; it must be copyable, since each click starts from a fresh copy.
template <class Run>
void OnClick(Engine::Button& button, Run run) {
    // The subscription is tied to the button's own object, so callers have nothing to keep or
    // release.
    button.OnClickAsObservable()
        .Subscribe([run](const Engine::Unit&) {
            // A dialog that goes with the scene ends the flow; nobody waits for it.
            [](Run go) -> Engine::Task<void> {
                // The flow comes in as a parameter, not as a capture: the coroutine then holds it
                // in its own frame while suspended, whereas the captures of this temporary lambda
                // would be gone at the end of the statement. Only cancellation is swallowed here;
                // any other exception stays with the task.
                try {
                    co_await go();
                } catch (const Engine::OperationCanceledException&) {
                }
            }(run)
                              .Forget();
        })
        .AddTo(button.GetSceneObject());
}

// A full-width button centred in its column at height y, with its caption taken from the Parents
// texts under key. It comes back without any action, so the caller attaches one.
Engine::Button& WideKitButton(Engine::SceneObject& panel, const std::string& name, const char* key, float y,
                              UI::KitButton kind) {
    auto& button = UI::CreateKitButton(panel, name, " ", {0, y}, WideButton, kind, Palette::Game().TypeSize("button"));
    // The caption is shown through a text entry instead of a fixed string, so the blank given at
    // creation is only a filler.
    UI::ScreenTexts::ShowOn(button, Entry("Parents", key));
    return button;
}

// An on/off switch a third of the row wide, bound to a setting. The binding shares ownership of
// the variable, so the setting stays alive at least as long as the binding holds it.
void BuildSwitch(Engine::SceneObject& panel, const std::string& name, const char* key, float x, float y,
                 const std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable>& variable) {
    auto& toggle = AppUI::Dialogs::CreateOnOffSwitch(panel, name, {x, y}, ThirdButton, Palette::Game().TypeSize("body"),
                                                     Entry("Parents", key));
    // The switch is already on the panel at this point, so without a variable the row keeps its
    // shape and the switch is merely tied to nothing.
    if (!variable) return;
    auto& binding = toggle.GetSceneObject().AddComponent<Infrastructure::App::Variables::Bindings::BindToggleToVariable>();
    binding.toggle = &toggle;
    binding.variable = variable;
}

// Reading aloud, shown as it holds where the child plays now; a language without a voice says so.
void BuildReadAloudSwitch(Engine::SceneObject& panel, float x, float y) {
    using Multiplication::App::TaskPanel::ReadAloud;
    // Asked once, while the switch is being built, for the language selected at that moment; the
    // caption, the shown value and whether it can be tapped all follow from this one answer.
    const bool voiced = Infrastructure::Audio::VoicePlayer::Instance().HasVoices(
        Engine::LocalizationSettings::SelectedLocale().Code());
    auto& toggle = AppUI::Dialogs::CreateOnOffSwitch(panel, "ReadAloudSwitch", {x, y}, ThirdButton,
                                                     Palette::Game().TypeSize("body"),
                                                     Entry("Parents", voiced ? "ReadAloud" : "ReadAloudNoVoice"));
    // Whether reading aloud is on depends on the section, so the active one is looked up first.
    const int section = Multiplication::App::Player::GameState::Progress().ActiveSectionId();
    // Set without notifying, and before the subscription below, so that showing the current value
    // is not taken for a choice. Without a voice the switch shows off even if reading is on for
    // the section, and the choice itself is left untouched.
    toggle.SetIsOnWithoutNotify(voiced && ReadAloud::IsOnIn(section));
    toggle.SetInteractable(voiced);
    // Only a change of the switch reaches Choose, which gets the new value without a section.
    toggle.OnValueChangedAsObservable().Subscribe([](bool on) { ReadAloud::Choose(on); }).AddTo(toggle.GetSceneObject());
}

// One face of the digits button: the digits it stands for, as they are written.
void BuildDigitsFace(Engine::SceneObject& faces, const char* name, const char* digits, bool western) {
    const Palette& palette = Palette::Game();
    auto& face = Engine::Ui::CreateRect(faces, name, {0, 0}, {370, 110});
    face.AddComponent<Infrastructure::State>();
    auto& label = UI::CreateLabel(face, "Digits", digits, {0, 0}, {330, 90}, palette.TypeSize("heading"),
                                  palette["ink"], Engine::FontWeight::Bold);
    // The Western face keeps Western digits whatever the format.
    if (auto* field = dynamic_cast<Engine::RightToLeftText*>(&label); field && western) {
        // Both flags are needed: the first stops the field from turning itself round by the
        // language, the second fixes the direction it has now. A label of another type, or the
        // Eastern face, keeps its defaults.
        field->switchRTLModeBaseOnSelectedLocale = false;
        field->rightToLeft = false;
    }
}

// Arabic readers choose their digits here too (the first start asks once): the button
// shows the digits in use and a tap switches to the others. Other languages have no
// such choice, so the row is empty for them.
void BuildArabicDigits(Engine::SceneObject& panel) {
    using Multiplication::App::Player::GameNumbersFormat;
    using Multiplication::App::Player::GameState;
    namespace Localization = Multiplication::Localization;
    auto& row = Engine::Ui::CreateRect(panel, "Digits", {0, -355}, {760, 110});
    auto& byLanguage = row.AddComponent<Infrastructure::StateMachine>();
    // English stands in for every language but Arabic here: the default locale matches the state
    // of the empty child below, so a language without a state of its own ends up with nothing in
    // the row.
    row.AddComponent<Localization::LocalizationStateMachine>().defaultLocale = Engine::Locale("en");
    auto& others = Engine::Ui::CreateRect(row, "OtherLanguages", {0, 0}, {760, 110});
    // The empty child is also the initial state, so the button is not what the row starts with.
    byLanguage.initialState = &others.AddComponent<Infrastructure::State>();
    others.AddComponent<Localization::LocalizationState>().locale = Engine::Locale("en");
    auto& arabic = Engine::Ui::CreateRect(row, "Arabic", {0, 0}, {760, 110});
    arabic.AddComponent<Infrastructure::State>();
    arabic.AddComponent<Localization::LocalizationState>().locale = Engine::Locale("ar");

    // The button has no caption of its own; the two faces inside it are what the reader sees.
    auto& button = UI::CreateKitButton(arabic, "DigitsButton", "", {0, 0}, {370, 110}, UI::KitButton::Plain, 0.0f);
    auto& faces = Engine::Ui::CreateRect(button.GetSceneObject(), "Faces", {0, 0}, {370, 110});
    auto& byFormat = faces.AddComponent<Infrastructure::StateMachine>();
    auto& shown = faces.AddComponent<Localization::NumbersFormatStateMachine>();
    BuildDigitsFace(faces, "Eastern", "\u0661\u0662\u0663", false);
    BuildDigitsFace(faces, "Western", "123", true);
    // The faces are fetched by position, so Eastern has to be built first and Western second, with
    // no other child before them. Swapping the two calls above would show each format with the
    // other's digits.
    shown.eastArabicNumbersState = faces.GetChild(0)->GetComponent<Infrastructure::State>();
    shown.normalNumbersState = faces.GetChild(1)->GetComponent<Infrastructure::State>();
    byFormat.initialState = shown.normalNumbersState;
    button.OnClickAsObservable()
        .Subscribe([](const Engine::Unit&) {
            // Anything but EastArabic counts as Western: from EastArabic a tap goes to Normal,
            // from Normal to EastArabic. The handler only sets the value and does not touch the
            // faces; those are switched by the format's state machine.
            const bool eastern = GameState::NumbersFormat().Value() == GameNumbersFormat::EastArabic;
            const GameNumbersFormat chosen = eastern ? GameNumbersFormat::Normal : GameNumbersFormat::EastArabic;
            GameState::NumbersFormat().SetValue(chosen);
            // Reports the format just chosen, not the one that was left.
            Multiplication::Analytics::AppAnalytics::Workflow::NumbersFormatSelected(Multiplication::App::Player::ToString(chosen));
        })
        .AddTo(button.GetSceneObject());
}

// Fills the lower part of the game column from top to bottom: caption at -130, menu at -235,
// digits row at -355. Heights count upwards from the panel's centre.
void BuildLanguageMenu(Engine::SceneObject& panel, const Palette& palette) {
    UI::ScreenTexts::Show(UI::CreateLabel(panel, "LanguageCaption", "", {0, -130}, {760, 80}, palette.TypeSize("body"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          Entry("Settings", "Language"));
    (void)CreateLanguageMenu(panel, {0, -235});
    BuildArabicDigits(panel);
}

void BuildGameColumn(Engine::SceneObject& panel, const Palette& palette) {
    auto& mode = WideKitButton(panel, "GameModeButton", "GameMode", 320, UI::KitButton::Main);
    OnClick(mode, [] { return AppUI::GameMode::ChangeGameModeWithConfirmationsAsync(); });
    auto& custom = WideKitButton(panel, "CustomModeButton", "CustomMode", 170, UI::KitButton::Plain);
    // The wrapper awaits the editing dialog and drops whatever it returns; opening it needs no
    // confirmation here, unlike the change of game mode above.
    OnClick(custom, []() -> Engine::Task<void> { co_await AppUI::CustomMode::EditCustomModeOperandsAsync(); });

    const auto audio = Infrastructure::Audio::GameAudio::Get();
    // Three switches of 245 at -257, 0 and 257 leave gaps of 12, and the outer edges reach 379.5,
    // just inside the 380 that the wide buttons above take up.
    BuildSwitch(panel, "SoundSwitch", "Sound", -257, 10, audio.sfxOnOffState);
    BuildSwitch(panel, "MusicSwitch", "Music", 0, 10, audio.musicOnOffState);
    BuildReadAloudSwitch(panel, 257, 10);
    BuildLanguageMenu(panel, palette);
    // Once the whole game is done, on a store that takes reviews: the offer to review it.
    Multiplication::Areas::Rating::AddReviewOffer(panel, {0, -372}, {760, 116});
}

// Returns a recipe, not a dialog: the question is built under the given parent each time the
// template is called, so the texts are made inside and nothing is captured.
AppUI::Dialogs::DialogTemplate ContactQuestion() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        AppUI::Dialogs::OkCancelDialogTexts texts;
        texts.title = Entry("Parents", "ContactTitle");
        texts.message = Entry("Parents", "ContactMessage");
        return AppUI::Dialogs::BuildOkCancelDialog(parent, texts).GetSceneObject();
    };
}

// Returns the button that opens the statistics.
Engine::Button& BuildHelpColumn(Engine::SceneObject& panel) {
    // Gets no action here, because the view it opens must be created after everything else on the
    // canvas; Build connects the two at its end.
    auto& statistics = WideKitButton(panel, "StatisticsButton", "Statistics", 320, UI::KitButton::Main);
    auto& report = WideKitButton(panel, "ReportButton", "Report", 170, UI::KitButton::Plain);
    auto& printer = report.GetSceneObject().AddComponent<Multiplication::App::Statistics::PrintReportButton>();
    printer.button = &report;
    auto& note = UI::CreateLabel(panel, "ReportNote", "", {0, 62}, {760, 60}, Palette::Game().TypeSize("caption"),
                                 Palette::Game()["inkSoft"]);
    note.minFontSize = 16;
    // The note under the button belongs to the printing component, which is why it starts without
    // text.
    printer.note = &note;

    const std::string supportEmail = HP_SUPPORT_EMAIL;
    const std::string privacyPage = HP_PRIVACY_PAGE_URL;
    // One wide button when only one address is set, two halves when both are.
    const bool both = !supportEmail.empty() && !privacyPage.empty();
    if (!supportEmail.empty()) {
        // A half-width button also takes the smaller body type, so that the caption has a chance
        // to fit in 370.
        auto& contact = UI::CreateKitButton(panel, "ContactButton", " ", {both ? -195.0f : 0.0f, -100},
                                            both ? HalfButton : WideButton, UI::KitButton::Plain,
                                            Palette::Game().TypeSize(both ? "body" : "button"));
        UI::ScreenTexts::ShowOn(contact, Entry("Parents", "Contact"));
        auto& mail = contact.GetSceneObject().AddComponent<AppUI::Parents::ContactUsButton>();
        mail.button = &contact;
        mail.localizedEmailSubject = Entry("Parents", "ContactSubject");
        mail.contactUsDialog = ContactQuestion();
        mail.supportEmail = supportEmail;
    }
    if (!privacyPage.empty()) {
        auto& page = UI::CreateKitButton(panel, "PrivacyPageLink", " ", {both ? 195.0f : 0.0f, -100},
                                         both ? HalfButton : WideButton, UI::KitButton::Plain,
                                         Palette::Game().TypeSize(both ? "body" : "button"));
        UI::ScreenTexts::ShowOn(page, Entry("Privacy", "WebPage"));
        auto& opener = page.GetSceneObject().AddComponent<AppUI::Dialogs::LinkButton>();
        opener.button = &page;
        opener.link = privacyPage;
    }
    // The testers' club, for a parent of a child who has come far (and a configured service).
    auto& club = UI::CreateKitButton(panel, "BetaClubButton", " ", {0, -372}, {760, 116}, UI::KitButton::Plain,
                                     Palette::Game().TypeSize("body"));
    UI::ScreenTexts::ShowOn(club, Entry("BetaClub", "Join"));
    OnClick(club, []() -> Engine::Task<void> {
        // Counted before the dialog opens, so a parent who then closes it is still counted as
        // having clicked.
        Multiplication::Analytics::AppAnalytics::BetaTesters::JoinButtonClicked();
        co_await AppUI::Dialogs::ModalDialogManager::ShowModal(Multiplication::App::BetaClub::JoinDialogTemplate());
    });
    auto& loader = panel.AddComponent<Multiplication::App::BetaClub::BetaTestersProgramLoader>();
    // The loader sits on the panel and not on the button, because the button starts out hidden and
    // the loader's own object has to stay active.
    loader.betaTestersSection = &club.GetSceneObject();
    loader.betaTestersWasActivated =
        Engine::Assets::GetOrCreate<Infrastructure::Variables::GlobalBoolVariable>("BetaTestersWasActivated");
    // Hidden from the start, so the offer does not flash up before the loader has decided; nothing
    // else in this scene shows it.
    club.GetSceneObject().SetActive(false);
    // What is kept and what is sent, told inside the game.
    auto& privacy = UI::CreateKitButton(panel, "PrivacyButton", " ", {-195, -250}, HalfButton, UI::KitButton::Plain,
                                        Palette::Game().TypeSize("body"));
    UI::ScreenTexts::ShowOn(privacy, Entry("Parents", "PrivacyPolicy"));
    OnClick(privacy, []() -> Engine::Task<void> {
        co_await AppUI::Dialogs::ModalDialogManager::ShowModal(AppUI::Parents::PrivacyNoticeDialog());
    });
    auto& credits = UI::CreateKitButton(panel, "CreditsButton", " ", {195, -250}, HalfButton, UI::KitButton::Plain,
                                        Palette::Game().TypeSize("body"));
    UI::ScreenTexts::ShowOn(credits, Entry("LevelList", "Credits"));
    // Through the loader that remembers the way back (inside the gate, no second one).
    auto& load = credits.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = ShellAssets::Get().loader;
    load.sceneToLoad = CreditsSceneName;
    return statistics;
}

// One step back: the title screen, or the level list while there is no title screen.
const char* BackTarget() {
    // Decided by what is registered at the time of the call, so the title screen has to be
    // registered before this scene is built to be chosen.
    return Engine::SceneManager::IsRegistered(TitleSceneName) ? TitleSceneName : LevelListSceneName;
}

// Runs when the scene is loaded and creates everything anew, so values read on the way, such as
// the active section or the voice, are those of this visit.
void Build(Engine::Scene& scene) {
    const Palette& palette = Palette::Game();
    auto& canvas = Engine::Ui::CreateCanvas("ParentsCanvas", &scene);
    // Always the place of section 1, so the backdrop does not depend on how far the child has
    // come.
    BuildScenery(canvas, Places::ForSection(1), false, false);

    auto& banner = UI::CreatePanel(canvas, "TitlePanel", {0, 440}, {900, 130}).GetSceneObject();
    UI::ScreenTexts::Show(UI::CreateLabel(banner, "Title", "", {0, 2}, {820, 110}, palette.TypeSize("title"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          Entry("Parents", "Title"));

    // Panels of 900 centred at -470 and 470 span 20 to 920 on each side: a gap of 40 between them
    // and a margin of 40 to the canvas edge at 960.
    auto& game = UI::CreatePanel(canvas, "GamePanel", {-470, -70}, {900, 860}).GetSceneObject();
    auto& help = UI::CreatePanel(canvas, "HelpPanel", {470, -70}, {900, 860}).GetSceneObject();
    BuildGameColumn(game, palette);
    auto& statistics = BuildHelpColumn(help);
    // The game's settings come first: on the right for right-to-left readers.
    UI::MirrorForRightToLeft(game, UI::Mirror::PlaceOnly);
    // The two have to swap together: if only the game panel moved from -470 to 470, it would land
    // on this one.
    UI::MirrorForRightToLeft(help, UI::Mirror::PlaceOnly);

    auto& back = UI::CreateKitButton(canvas, "BackButton", "", {-840, 440}, {150, 150}, UI::KitButton::Back, 0.0f);
    auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = GameAssets::Get().sceneLoader;
    load.sceneToLoad = BackTarget();
    // The back key gets the same target as the button, so both ways out lead to the same scene.
    canvas.AddComponent<BackKeyLoadsScene>().sceneName = BackTarget();
    // The maker's other game, where the build's store has a page for it.
    auto& announce = UI::CreateKitButton(canvas, "NewGameButton", " ", {730, 440}, {400, 120}, UI::KitButton::Main,
                                         palette.TypeSize("body"));
    UI::ScreenTexts::ShowOn(announce, Entry("NewGame", "Button"));
    UI::MirrorForRightToLeft(announce.GetSceneObject(), UI::Mirror::PlaceOnly);
    auto& ads = canvas.AddComponent<Multiplication::App::NewGame::NewGameAds>();
    ads.activeAdsStateObject = &announce.GetSceneObject();
    ads.buttons.emplace_back(&announce);
    ads.adsDialogTemplate = Multiplication::App::NewGame::NewGameAdsDialogTemplate();
    // How often and how long the parents' section is opened.
    canvas.AddComponent<Multiplication::Analytics::AnalyticsTimerComponent>().namePrefix = "ParentsSection";
    // The count is kept under the settings key, which is separate from the asset's name; another
    // key would begin a different count.
    canvas.AddComponent<Multiplication::Analytics::VisitsCounter>().visitsCounterVariable =
        Engine::Assets::GetOrCreate<Infrastructure::Settings::SettingsIntegerVariable>(
            "ParentsSectionVisits", [](auto& setting) { setting.settingsKeyName = "Parents.NumberOfVisits"; });
    // Over everything else, so its own back button is the one on top.
    Multiplication::App::Statistics::OpenOnClick(statistics, Multiplication::App::Statistics::BuildStatisticsView(canvas));
}

} // namespace

// Only hands over the builder and creates nothing yet, so it has to be called before the scene is
// first loaded by name.
void RegisterParentsScene() { Engine::SceneManager::Register(ParentsSceneName, Build); }

} // namespace Hollowpine::Game
