/*
 * Puts a review button on screen and decides when it is offered, then takes a click through
 * question, parental gate and store link. AddReviewOffer wires the pieces: a state machine with
 * two child states, a dialog component on the button and a selector on the offer. Dialog and
 * selector share one "AppWasReviewed" variable, so a completed request reaches the selector as a
 * value change and withdraws the offer.
 */
#include "Multiplication/Areas/Rating/ReviewUs.h"

#include "Engine/Core/Asset.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/StateMachine.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"
#include "Engine/Services/UrlOpener.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"

namespace Hollowpine::Multiplication::Areas::Rating {

using App::UI::Dialogs::ModalDialogResult;
using Infrastructure::Settings::AppBuildSettings;

void ReviewUsStateSelector::OnActivate() {
    // Both variables lead to the same recomputation, so it does not matter which one changes
    // first. A missing variable is skipped, and the direct Select() below still picks a state when
    // neither exists.
    for (const auto& variable : {gameCompletedVariable, appWasReviewedVariable})
        if (variable) variable->Subscribe([this](bool) { Select(); }).AddTo(subscriptions);
    Select();
}

void ReviewUsStateSelector::Select() {
    // A supplied function replaces the build's store check altogether and is called again on every
    // selection.
    const bool canRequest = reviewsCanBeRequested
                                ? reviewsCanBeRequested()
                                : AppBuildSettings::IsGooglePlayStore() || AppBuildSettings::IsAppleAppStore();
    // A missing completion variable counts as not completed, while a missing review variable
    // counts as not reviewed. With a store that takes reviews, completed = true and reviewed =
    // false give due = true; once reviewed turns true, due is false.
    const bool due = canRequest && gameCompletedVariable && gameCompletedVariable->Value() &&
                     !(appWasReviewedVariable && appWasReviewedVariable->Value());
    auto& next = due ? reviewRequiredState : reviewNotRequiredState;
    // Select() runs on every notification, so the state is set only when it differs from the last
    // one set here. An unassigned target leaves both the machine and current_ as they were.
    if (next && !(current_ == next)) {
        next->Set();
        current_ = next;
    }
}

void ReviewUsDialog::RequestReview() {
    // The component goes in as a parameter, not a capture: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, before a suspended request resumes. Cancellation ends the request quietly.
    [](ReviewUsDialog* self) -> Engine::Task<void> {
        try {
            co_await self->RequestReviewAsync();
        } catch (const Engine::OperationCanceledException&) {
        }
    }(this)
                                 .Forget();
}

Engine::Task<void> ReviewUsDialog::RequestReviewAsync() {
    const auto answer =
        ask ? co_await ask() : co_await App::UI::Dialogs::ModalDialogManager::ShowModal(dialog);
    // An aborted question is neither yes nor no, so it leaves without an analytics event. The
    // other paths report a pair: (false, false) for a refusal, (true, false) for a yes stopped at
    // the gate, (true, true) for a yes that passed it.
    if (answer == ModalDialogResult::Aborted) co_return;
    if (answer != ModalDialogResult::Ok) {
        Analytics::AppAnalytics::Workflow::ReviewUsClicked(false, false);
        co_return;
    }
    const bool passed = challengeUser ? co_await challengeUser("ReviewUsDialog")
                                      : co_await App::UI::Parents::PassParentalGateAsync("ReviewUsDialog");
    if (!passed) {
        Analytics::AppAnalytics::Workflow::ReviewUsClicked(true, false);
        co_return;
    }
    (void)Engine::UrlOpener::Open("market://details?id=" + AppBuildSettings::ApplicationIdentifier());
    // Reached only after a yes and a passed gate, so a refusal or a failed gate leaves the offer
    // available for another try.
    if (appWasReviewedVariable) appWasReviewedVariable->SetValue(true);
    Analytics::AppAnalytics::Workflow::ReviewUsClicked(true, true);
}

} // namespace Hollowpine::Multiplication::Areas::Rating

namespace Hollowpine::Multiplication::Areas::Rating {

ReviewUsStateSelector& AddReviewOffer(Engine::SceneObject& parent, Engine::Vector2 position, Engine::Vector2 size) {
    namespace Kit = Multiplication::UI;
    auto& offer = Engine::Ui::CreateRect(parent, "ReviewOffer", position, size);
    auto& machine = offer.AddComponent<Infrastructure::StateMachine>();
    auto& due = Engine::Ui::CreateRect(offer, "ReviewRequired", {0, 0}, size);
    auto& notDue = Engine::Ui::CreateRect(offer, "ReviewNotRequired", {0, 0}, size);
    auto& dueState = due.AddComponent<Infrastructure::State>();
    auto& notDueState = notDue.AddComponent<Infrastructure::State>();
    // The machine starts from the state without the button, so the offer appears only once the
    // selector finds it due.
    machine.initialState = Engine::Ref<Infrastructure::State>(&notDueState);
    auto& button = Kit::CreateKitButton(due, "ReviewButton", " ", {0, 0}, size, Kit::KitButton::Plain,
                                        Kit::Palette::Game().TypeSize("body"));
    Kit::ScreenTexts::ShowOn(button, Kit::ScreenTexts::Entry("RateUs", "Offer"));
    const auto reviewed = Engine::Assets::GetOrCreate<Infrastructure::Settings::SettingsBoolVariable>(
        "AppWasReviewed", [](auto& setting) { setting.settingsKeyName = "RateUs.AppWasReviewed"; });
    // ask and challengeUser stay empty here, which makes the dialog use the modal question built
    // below and the real parental gate.
    auto& dialog = button.GetSceneObject().AddComponent<ReviewUsDialog>();
    dialog.appWasReviewedVariable = reviewed;
    dialog.dialog = [](Engine::SceneObject& layer) -> Engine::SceneObject& {
        App::UI::Dialogs::OkCancelDialogTexts texts;
        texts.title = {"RateUs", "Title"};
        texts.message = {"RateUs", "Message"};
        return App::UI::Dialogs::BuildOkCancelDialog(layer, texts).GetSceneObject();
    };
    // The click handler holds a Ref and tests it on each click, so a click after the component is
    // gone does nothing.
    const Engine::Ref<ReviewUsDialog> asking(&dialog);
    button.OnClickAsObservable()
        .Subscribe([asking](const Engine::Unit&) {
            if (asking) asking->RequestReview();
        })
        .AddTo(button.GetSceneObject());
    // reviewsCanBeRequested is left unset, so this selector goes by the build's store settings.
    auto& selector = offer.AddComponent<ReviewUsStateSelector>();
    selector.reviewRequiredState = Engine::Ref<Infrastructure::State>(&dueState);
    selector.reviewNotRequiredState = Engine::Ref<Infrastructure::State>(&notDueState);
    selector.gameCompletedVariable = Engine::Assets::GetOrCreate<Infrastructure::Variables::GlobalBoolVariable>("GameCompleted");
    selector.appWasReviewedVariable = reviewed;
    return selector;
}

} // namespace Hollowpine::Multiplication::Areas::Rating
