/*
 * Decides whether the other game is announced, shows the announcement as new or as already opened,
 * and leads from a click to the store page. OnActivate chooses the state and connects the buttons
 * to ShowAdsDialog, which records the opening and then runs a coroutine through the dialog, the
 * parental gate and the link. The opened flag in the preferences joins the two: ShowAdsDialog sets
 * it and the next OnActivate reads it.
 */
#include "Multiplication/App/NewGame/NewGameAds.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/UrlOpener.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"
#include "Multiplication/Configuration/AppConfig.h"
#include "Multiplication/Scenes/StartUp/ApplicationOpeningTracker.h"

// The other game's ids at the stores (settings of a store build).
#ifndef HP_OTHER_GAME_GOOGLE_PLAY_ID
#define HP_OTHER_GAME_GOOGLE_PLAY_ID ""
#endif
#ifndef HP_OTHER_GAME_HUAWEI_ID
#define HP_OTHER_GAME_HUAWEI_ID ""
#endif

namespace Hollowpine::Multiplication::App::NewGame {

using Infrastructure::Settings::AppBuildSettings;
using Infrastructure::Settings::Store;

std::optional<std::string> GetQuillmoorsAppLink() {
    const std::string googlePlay = HP_OTHER_GAME_GOOGLE_PLAY_ID;
    const std::string huawei = HP_OTHER_GAME_HUAWEI_ID;
    switch (AppBuildSettings::Store()) {
    case Store::GooglePlay:
        if (!googlePlay.empty()) return "market://details?id=" + googlePlay;
        return std::nullopt;
    case Store::Huawai:
        if (!huawei.empty()) return "appmarket://details?id=" + huawei;
        return std::nullopt;
    default:
        // The desktop build and the stores without a page set for the other game.
        return std::nullopt;
    }
}

// A missing entry reads as 0 and so counts as not opened.
bool NewGameAds::IsTryNewGameAdsWasOpened() { return Engine::Preferences::Current().GetInt(AdsOpenedSettingKeyName, 0) == 1; }

// Level 4 of section 1 is still too early and level 5 is enough; from section 2 on the level no
// longer matters, so (2, 1) passes.
bool NewGameAds::FarEnough(int sectionId, int levelId) { return sectionId >= 2 || (sectionId == 1 && levelId > 4); }

void NewGameAds::OnActivate() {
    const auto& progress = App::Player::GameState::Progress();
    // The link is tested for its presence alone here; ShowAdsDialog asks for it again when it is
    // time to open it.
    const bool offered = Configuration::AppConfig::PyxButton::Enabled().Value() &&
                         FarEnough(progress.ActiveSectionId(), progress.ActiveLevelId()) && GetQuillmoorsAppLink();
    if (!offered) {
        if (activeAdsStateObject) activeAdsStateObject->SetActive(false);
        if (nonActiveAdsStateObject) nonActiveAdsStateObject->SetActive(false);
        return;
    }
    // From here one of the two state objects is shown and the other hidden, as far as they are
    // set.
    const bool opened = IsTryNewGameAdsWasOpened();
    if (activeAdsStateObject) activeAdsStateObject->SetActive(!opened);
    if (nonActiveAdsStateObject) nonActiveAdsStateObject->SetActive(opened);
    if (backgroundObject) backgroundObject->SetActive(opened);
    for (auto& button : buttons)
        if (button)
            button->OnClickAsObservable()
                .Subscribe([this](const Engine::Unit&) { ShowAdsDialog(); })
                .AddTo(button->GetSceneObject());
}

void NewGameAds::ShowAdsDialog() {
    // Must run before the flag is written below: the report says whether the announcement had been
    // opened earlier, and after SetInt it would say yes even on the first click.
    Analytics::AppAnalytics::Workflow::AdsDialogOpened(Scenes::StartUp::ApplicationOpeningTracker::NumberOfOpenings(),
                                                       IsTryNewGameAdsWasOpened());
    Engine::Preferences::Current().SetInt(AdsOpenedSettingKeyName, 1);
    // The object is passed as a parameter, not captured. A coroutine's parameters are copied into
    // its frame, while captures stay in the lambda object, a temporary that is gone once this
    // statement ends, although the coroutine still has awaits ahead of it.
    [](NewGameAds* self) -> Engine::Task<void> {
        try {
            auto shown = UI::Dialogs::ModalDialogManager::ShowModal(self->adsDialogTemplate);
            // The switch to the opened look follows after this short delay and does not depend on
            // the player's answer, so Cancel leaves the announcement in the opened state too. The
            // dialog's result is awaited afterwards.
            co_await Engine::Delay(0.2);
            if (self->activeAdsStateObject) self->activeAdsStateObject->SetActive(false);
            if (self->nonActiveAdsStateObject) self->nonActiveAdsStateObject->SetActive(true);
            if (co_await std::move(shown) != UI::Dialogs::ModalDialogResult::Ok) co_return;
            // Closing the gate keeps the game where it is; passing it opens the store page.
            if (!co_await UI::Parents::PassParentalGateAsync("QuillmoorGameAds")) co_return;
            if (const auto link = GetQuillmoorsAppLink()) (void)Engine::UrlOpener::Open(*link);
        } catch (const Engine::OperationCanceledException&) {
        }
    }(this)
                              .Forget();
}

// Returns a builder, not a dialog: it runs with the parent it is given and makes a new dialog
// there. The texts are pairs of string table and key. Used as adsDialogTemplate, its "Try" button
// stands for the Ok that ShowAdsDialog waits for.
UI::Dialogs::DialogTemplate NewGameAdsDialogTemplate() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        UI::Dialogs::OkCancelDialogTexts texts;
        texts.title = {"NewGame", "Title"};
        texts.message = {"NewGame", "Message"};
        texts.okLabel = {"NewGame", "Try"};
        return UI::Dialogs::BuildOkCancelDialog(parent, texts).GetSceneObject();
    };
}

} // namespace Hollowpine::Multiplication::App::NewGame
