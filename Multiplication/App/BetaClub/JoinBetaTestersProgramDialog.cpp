/*
 * Runs the form of the testers' club and builds its scene objects. Start ties the OK button to the
 * e-mail text, while Show drives the conversation: it waits for OK or Cancel, sends through the
 * join function, and sends again only after a click on Try again. JoinDialogTemplate creates the
 * objects and wires them to the dialog, with JoinWithGameService as the join function. Show
 * dereferences the four buttons, so they must be set before it runs.
 */
#include "Multiplication/App/BetaClub/JoinBetaTestersProgramDialog.h"

#include "Multiplication/App/BetaClub/DescriptionLayoutSelector.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/Services/ServiceHost.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Extensions/StringExtensions.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/Configuration/AppConfig.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <memory>

namespace Hollowpine::Multiplication::App::BetaClub {
namespace {

namespace Kit = Multiplication::UI;
using UI::Dialogs::ModalDialogResult;

// Waits for the first of two buttons; 0 for the first, 1 for the second.
Engine::Task<int> FirstClick(Engine::Button& first, Engine::Button& second) {
    std::vector<Engine::Task<void>> clicks;
    clicks.push_back(first.OnClickAsync());
    clicks.push_back(second.OnClickAsync());
    // WhenAny gives the index of the task that finished first, so the order of the two push_back
    // calls decides what 0 and 1 mean.
    co_return co_await Engine::WhenAny(std::move(clicks));
}

// WhenAny tells only which task ended, so the answer travels through the shared outcome. Shared
// ownership keeps it valid if the answer comes after Show has returned. A dialog without a join
// function gets NotConfigured.
Engine::Task<void> Store(std::function<Engine::Task<JoinOutcome>(std::string)> join, std::string email,
                         std::shared_ptr<JoinOutcome> outcome) {
    *outcome = join ? co_await join(std::move(email)) : JoinOutcome::NotConfigured;
}

} // namespace

std::string JoinBetaTestersProgramDialog::UserEmail() const {
    return emailInputField ? Infrastructure::StringExtensions::RemoveAllSpaces(emailInputField->GetText()) : std::string();
}

void JoinBetaTestersProgramDialog::Start() {
    ModalDialog::Start();
    if (!emailInputField) return;
    // The delivered text is ignored; UserEmail reads the field again, so the check sees the
    // address without spaces.
    auto follow = [this](const std::string&) {
        if (okButton) okButton->SetInteractable(Infrastructure::StringExtensions::IsValidEmail(UserEmail()));
    };
    // Sets the OK button for the text already in the field, before any edit has been made.
    follow({});
    emailInputField->OnValueChangedAsObservable().Subscribe(follow).AddTo(subscriptions);
}

void JoinBetaTestersProgramDialog::Say(const char* key) {
    if (message) Kit::ScreenTexts::Show(*message, Kit::ScreenTexts::Entry("BetaClub", key));
}

// Cancel is not a parameter: it is visible exactly when Finish is not, so each step offers a way
// out.
void JoinBetaTestersProgramDialog::ShowButtons(bool ok, bool tryAgain, bool finish) {
    if (okButton) okButton->GetSceneObject().SetActive(ok);
    if (tryAgainButton) tryAgainButton->GetSceneObject().SetActive(tryAgain);
    if (finishButton) finishButton->GetSceneObject().SetActive(finish);
    if (cancelButton) cancelButton->GetSceneObject().SetActive(!finish);
}

Engine::Task<ModalDialogResult> JoinBetaTestersProgramDialog::Show(bool autoHide) {
    try {
        co_await Engine::NextFrame();
        if (auto* shown = content.Get()) shown->SetActive(true);
        ShowButtons(true, false, false);
        Say("Message");
        if (co_await FirstClick(*cancelButton, *okButton) == 0) co_return ModalDialogResult::Cancel;
        for (;;) {
            // Hiding OK and Try again while the request runs keeps a second click from sending
            // another one; only Cancel remains.
            ShowButtons(false, false, false);
            Say("Waiting");
            // Each attempt gets its own outcome, which reads Failed until the answer is stored.
            auto outcome = std::make_shared<JoinOutcome>(JoinOutcome::Failed);
            std::vector<Engine::Task<void>> waits;
            waits.push_back(cancelButton->OnClickAsync());
            // The field is read anew for each attempt, so an address corrected after a failure is
            // the one sent by Try again.
            waits.push_back(Store(join, UserEmail(), outcome));
            // Cancel while the club answers ends the dialog; the late answer changes nothing.
            if (co_await Engine::WhenAny(std::move(waits)) == 0) co_return ModalDialogResult::Cancel;
            // The other three outcomes share the path below: NotConfigured and InvalidEmail show
            // the same error and Try again as Failed.
            if (*outcome == JoinOutcome::Joined) {
                ShowButtons(false, false, true);
                Say("Success");
                // Cancel is hidden by now, so this click is the one button left to end the dialog,
                // and the result is Ok.
                co_await finishButton->OnClickAsync();
                if (autoHide)
                    if (auto* shown = content.Get()) shown->SetActive(false);
                co_return ModalDialogResult::Ok;
            }
            ShowButtons(false, true, false);
            Say("Error");
            if (co_await FirstClick(*cancelButton, *tryAgainButton) == 0) co_return ModalDialogResult::Cancel;
        }
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled wait at any step above ends up here, which lets the caller tell Aborted from
        // the player's own Cancel. Other exceptions pass through.
        co_return ModalDialogResult::Aborted;
    }
}

// The api object is a local of this coroutine and so outlives the inner call, which takes it by
// reference. Without a crash reporter, or when it gives no id, the request carries an empty
// installation id.
Engine::Task<JoinOutcome> JoinWithGameService(std::string email) {
    RestApiService api(Engine::ServiceHost::Http());
    std::optional<std::string> id;
    if (Engine::CrashReporting::IsInstalled()) id = co_await Engine::CrashReporting::Current().GetInstallationIdAsync();
    co_return co_await BetaTestersClubService::CreateRequestToJoin(
        api, Configuration::AppConfig::BetaClub::ApiServiceUrl().Value(), std::move(email), id.value_or(std::string()),
        Engine::LocalizationSettings::SelectedLocale().Code());
}

// The returned function captures nothing, so each call builds a separate form under the given
// parent and returns its root.
UI::Dialogs::DialogTemplate JoinDialogTemplate() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        const Kit::Palette& palette = Kit::Palette::Game();
        const Engine::Vector2 panelSize{1300, 800};
        auto frame = UI::Dialogs::BuildDialogFrame(parent, "JoinBetaTestersDialog", panelSize);
        // Positions are offsets from the panel's centre: the title sits at 800 / 2 - 100 = 300 and
        // is 1300 - 160 = 1140 wide.
        UI::Dialogs::AddDialogTitle(frame, {"BetaClub", "Title"}, panelSize.y / 2 - 100, panelSize.x - 160);
        auto& text = UI::Dialogs::AddDialogMessage(frame, {"BetaClub", "Message"}, {0, 150}, {panelSize.x - 160, 180});
        auto& email = Engine::Ui::CreateInputField(*frame.panel, "EmailInput", "", {0, -20}, {900, 110});
        email.characterLimit = 254;
        // The club writes in English: readers of other languages are told so.
        auto& notes = Engine::Ui::CreateRect(*frame.panel, "LanguageNote", {0, -115}, {900, 60});
        // This rect is left empty, so in English the note shows no text; it exists to give the
        // selector a layout to switch on.
        auto& inEnglish = Engine::Ui::CreateRect(notes, "English", {0, 0}, {900, 60});
        auto& otherLanguage = Kit::CreateLabel(notes, "OtherLanguage", "", {0, 0}, {900, 60},
                                               palette.TypeSize("caption"), palette["inkSoft"]);
        Kit::ScreenTexts::Show(otherLanguage, {"BetaClub", "InEnglish"});
        auto& layouts = notes.AddComponent<DescriptionLayoutSelector>();
        layouts.englishLayout = Engine::Ref<Engine::SceneObject>(&inEnglish);
        layouts.nonEnglishLayout = Engine::Ref<Engine::SceneObject>(&otherLanguage.GetSceneObject());
        // For the panel height of 800 this is -400 + 120 = -280, one row shared by the four
        // buttons.
        const float buttonsY = -panelSize.y / 2 + 120;
        // Captures by reference, which holds because it is called only while the form is being
        // built. The " " label is a placeholder that ShowOn replaces with the localized text.
        auto button = [&](const char* name, const char* key, float x, Kit::KitButton kind) -> Engine::Button& {
            auto& made = Kit::CreateKitButton(*frame.panel, name, " ", {x, buttonsY}, {420, 140}, kind,
                                              palette.TypeSize("button"));
            Kit::ScreenTexts::ShowOn(made, {"BetaClub", key});
            return made;
        };
        auto& cancel = Kit::CreateKitButton(*frame.panel, "CancelButton", " ", {-250, buttonsY}, {420, 140},
                                            Kit::KitButton::Plain, palette.TypeSize("button"));
        Kit::ScreenTexts::ShowOn(cancel, {"Dialog", "Cancel"});
        auto& ok = Kit::CreateKitButton(*frame.panel, "OkButton", " ", {250, buttonsY}, {420, 140}, Kit::KitButton::Go,
                                        palette.TypeSize("button"));
        Kit::ScreenTexts::ShowOn(ok, {"Dialog", "Ok"});
        // Try again takes the same place as OK, at x = 250, and Finish at 0 overlaps Cancel: its
        // left edge is -210, Cancel's right edge -40. This works because ShowButtons is never
        // asked for OK with Try again, and hides Cancel whenever Finish shows.
        auto& tryAgain = button("TryAgainButton", "TryAgain", 250, Kit::KitButton::Go);
        auto& finish = button("FinishButton", "Finish", 0, Kit::KitButton::Go);
        auto& dialog = frame.root->AddComponent<JoinBetaTestersProgramDialog>();
        dialog.okButton = &ok;
        dialog.cancelButton = &cancel;
        dialog.tryAgainButton = &tryAgain;
        dialog.finishButton = &finish;
        dialog.emailInputField = &email;
        dialog.message = &text;
        dialog.join = JoinWithGameService;
        // Both start hidden, so the form offers just OK and Cancel before Show sets the buttons
        // itself.
        tryAgain.GetSceneObject().SetActive(false);
        finish.GetSceneObject().SetActive(false);
        UI::Dialogs::HandFrameTo(dialog, frame);
        return *frame.root;
    };
}

} // namespace Hollowpine::Multiplication::App::BetaClub
