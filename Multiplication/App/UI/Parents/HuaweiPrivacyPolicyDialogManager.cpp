/*
 * Asks the player to accept the privacy notice where it applies, and remembers a yes. Activation
 * starts AskAsync at most once at a time; it checks whether the policy applies and is still
 * unaccepted, then shows the dialog. OK is stored, Cancel quits the app, and an aborted dialog
 * does neither, so the question stays open. The policyApplies and ask hooks, when set, replace the
 * built-in check and dialog.
 */
#include "Multiplication/App/UI/Parents/HuaweiPrivacyPolicyDialogManager.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/Parents/PrivacyNotice.h"
#include "Multiplication/Localization/LocaleExtensions.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Multiplication::App::UI::Parents {

bool HuaweiPrivacyPolicyDialogManager::PrivacyPolicyWasAccepted() {
    return Engine::Preferences::Current().GetInt(AcceptedKey, 0) == 1;
}

void HuaweiPrivacyPolicyDialogManager::OnActivate() {
    if (asked_) return;
    // Set before the task starts, so a second activation while the dialog is open returns at once.
    asked_ = true;
    // The component goes in as a parameter because parameters are copied into the coroutine's
    // frame; a capture would die with the temporary lambda at the end of this statement.
    [](HuaweiPrivacyPolicyDialogManager* self) -> Engine::Task<void> {
        try {
            co_await self->AskAsync();
        } catch (const Engine::OperationCanceledException&) {
        }
    }(this)
                                                .Forget();
}

Engine::Task<void> HuaweiPrivacyPolicyDialogManager::AskAsync() {
    // Without the hook both conditions must hold: the build setting and a selected language of the
    // Chinese family.
    const bool applies = policyApplies ? policyApplies()
                                       : Infrastructure::Settings::AppBuildSettings::IsHuawai() &&
                                             Localization::LocaleExtensions::IsChinaFamilyLanguage(
                                                 Engine::LocalizationSettings::SelectedLocale());
    if (!applies || PrivacyPolicyWasAccepted()) co_return;
    co_await Engine::NextFrame();
    const auto answer = ask ? co_await ask() : co_await Dialogs::ModalDialogManager::ShowModal(dialogTemplate);
    if (answer == Dialogs::ModalDialogResult::Ok) {
        Engine::Preferences::Current().SetInt(AcceptedKey, 1);
        // Saved at once, so the acceptance does not depend on a later save.
        Engine::Preferences::Current().Save();
    } else if (answer == Dialogs::ModalDialogResult::Cancel) {
        if (auto* application = Engine::Application::Current()) application->Quit(0);
    }
}

Dialogs::DialogTemplate PrivacyPolicyDialog() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        Dialogs::OkCancelDialogTexts texts;
        texts.title = {"Privacy", "Title"};
        texts.message = {"Privacy", "Kept"};
        auto& dialog = Dialogs::BuildOkCancelDialog(parent, texts, {1500, 860});
        // The notice replaces the message entry set above. The path must match the dialog frame's
        // object names; if it does not, the entry's text stays.
        if (auto* message = dialog.GetSceneObject().Find("Content/Panel/Message"))
            if (auto* text = message->GetComponent<Engine::Text>()) {
                // Read once per dialog and captured by value, since the text function can be
                // called after this builder has returned.
                const PrivacyFacts facts = CurrentPrivacyFacts();
                Multiplication::UI::ScreenTexts::Show(
                    *text, [facts](const Engine::Locale& locale) { return PrivacyNoticeText(locale, facts); });
            }
        return dialog.GetSceneObject();
    };
}

} // namespace Hollowpine::Multiplication::App::UI::Parents
