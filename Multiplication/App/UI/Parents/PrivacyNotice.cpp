/*
 * Builds the privacy notice from the settings the game is running with, so the text names this
 * run's data folder and services. CurrentPrivacyFacts gathers them, PrivacyNoticeText turns them
 * into paragraphs for one locale, and PrivacyNoticeDialog shows that text in a frame with a single
 * visible button.
 */
#include "Multiplication/App/UI/Parents/PrivacyNotice.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Services/RemoteConfigService.h"
#include "Engine/Services/ServiceHost.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/Configuration/AppConfig.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Multiplication::App::UI::Parents {
namespace {

namespace Kit = Multiplication::UI;

// Looks the key up in the locale passed in, not in whichever one is current, so all paragraphs of
// a notice come out for the same locale.
std::string Localized(const Engine::Locale& locale, const char* key, std::vector<std::string> arguments = {}) {
    return Engine::LocalizedString("Privacy", key).GetLocalizedStringIn(locale, arguments);
}

} // namespace

PrivacyFacts CurrentPrivacyFacts() {
    PrivacyFacts facts;
    facts.dataFolder = Engine::ServiceHost::DataFolder().string();
    facts.remoteConfigAddress = Engine::RemoteConfigService::Current().Url();
    facts.betaClubAddress = Configuration::AppConfig::BetaClub::ApiServiceUrl().Value();
    return facts;
}

// The data folder comes first, as "-" when it is unknown. With neither address set, NothingSent
// follows; with just the beta club's, BetaClubSent does; with both there are three paragraphs,
// tuning before beta club.
std::string PrivacyNoticeText(const Engine::Locale& locale, const PrivacyFacts& facts) {
    std::string text = Localized(locale, "Kept", {facts.dataFolder.empty() ? std::string("-") : facts.dataFolder});
    if (facts.remoteConfigAddress.empty() && facts.betaClubAddress.empty()) return text + "\n\n" + Localized(locale, "NothingSent");
    if (!facts.remoteConfigAddress.empty()) text += "\n\n" + Localized(locale, "TuningSent", {facts.remoteConfigAddress});
    if (!facts.betaClubAddress.empty()) text += "\n\n" + Localized(locale, "BetaClubSent", {facts.betaClubAddress});
    return text;
}

Dialogs::DialogTemplate PrivacyNoticeDialog() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        const Kit::Palette& palette = Kit::Palette::Game();
        const Engine::Vector2 panelSize{1500, 860};
        auto frame = Dialogs::BuildDialogFrame(parent, "PrivacyNotice", panelSize);
        // On a panel of 1500 x 860 the title sits at y = 330 and is 1340 wide; the button's y
        // below comes to -310.
        Dialogs::AddDialogTitle(frame, {"Privacy", "Title"}, panelSize.y / 2 - 100, panelSize.x - 160);
        auto& message = Dialogs::AddDialogMessage(frame, {"Privacy", "Kept"}, {0, 20}, {panelSize.x - 160, 520});
        const PrivacyFacts facts = CurrentPrivacyFacts();
        // The facts are captured by value, so the function does not depend on this builder's
        // locals and can make the text again for whatever locale it is given.
        Kit::ScreenTexts::Show(message, [facts](const Engine::Locale& locale) { return PrivacyNoticeText(locale, facts); });
        const float buttonsY = -panelSize.y / 2 + 120;
        auto& ok = Kit::CreateKitButton(*frame.panel, "OkButton", " ", {0, buttonsY}, {420, 140}, Kit::KitButton::Go,
                                        palette.TypeSize("button"));
        Kit::ScreenTexts::ShowOn(ok, {"Dialog", "Ok"});
        // A notice has nothing to refuse: the back key closes it like OK.
        auto& close = Kit::CreateKitButton(*frame.panel, "CloseButton", " ", {0, buttonsY}, {10, 10},
                                           Kit::KitButton::Plain, 10);
        // Switched off, so the player sees OK alone; it exists to fill the dialog's cancelButton
        // below.
        close.GetSceneObject().SetActive(false);
        auto& dialog = frame.root->AddComponent<Dialogs::OkCancelModalDialog>();
        dialog.okButton = &ok;
        dialog.cancelButton = &close;
        Dialogs::HandFrameTo(dialog, frame);
        return *frame.root;
    };
}

} // namespace Hollowpine::Multiplication::App::UI::Parents
