/*
 * Decides on activation whether the player's current level calls for a review question, asks it
 * and remembers how far it has asked. OnActivate starts RequestReviewIfRequired, which compares
 * the stored progress with the active level, looks that level up in the table and hands over to
 * RequestReview; this picks the system component or the game's dialog and reports the result to
 * analytics. Agreeing in the dialog leads to the store page through AppRating. Two memories are
 * kept apart: the progress number limits which levels ask, and the rated flag silences the game's
 * own dialog once the player has agreed.
 */
#include "Multiplication/Areas/Rating/RateUs.h"

#include "Engine/Core/Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Engine/Json/Json.h"
#include "Engine/Services/UrlOpener.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Infrastructure/Extensions/DateTimeExtensions.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Configuration/RatingConfig.h"
#include "Multiplication/Diagnostics/Exceptions.h"

#ifndef HP_AMAZON_STORE_ADDRESS
// A build can define its own address. It needs no slash at the end, because ReviewPageAddress
// appends a path that begins with one.
#define HP_AMAZON_STORE_ADDRESS "https://www.amazon.com"
#endif
#ifndef HP_SAMSUNG_STORE_ADDRESS
#define HP_SAMSUNG_STORE_ADDRESS "https://apps.samsung.com"
#endif

namespace Hollowpine::Multiplication::Areas::Rating {
namespace {

using Infrastructure::Settings::AppBuildSettings;
using Infrastructure::Settings::Store;

std::string Now() { return Infrastructure::DateTime::UtcNow().ToRoundTripString(); }

} // namespace

std::string_view ToString(RateUsDialogType type) { return type == RateUsDialogType::Native ? "Native" : "Custom"; }

std::string_view ToString(RateUsRequestResult result) {
    switch (result) {
    case RateUsRequestResult::NativeOk: return "NativeOk";
    case RateUsRequestResult::NativeError: return "NativeError";
    case RateUsRequestResult::NotRequired: return "NotRequired";
    case RateUsRequestResult::SelectedOk: return "SelectedOk";
    case RateUsRequestResult::SelectedNotNow: return "SelectedNotNow";
    }
    return {};
}

// One bad entry rejects the whole text, so no half-read table comes out. An empty LevelConfigs
// array is valid and gives an empty map, which asks at no level. A level listed twice takes the
// type of its last entry, and type names must match in case.
std::optional<RateUsLevelMap> ParseRateUsLevelConfig(std::string_view text) {
    const auto parsed = Engine::Json::Parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const auto configs = parsed->find("LevelConfigs");
    if (configs == parsed->end() || !configs->is_array()) return std::nullopt;
    RateUsLevelMap map;
    for (const auto& item : *configs) {
        if (!item.is_object()) return std::nullopt;
        const auto level = item.find("LevelId");
        const auto type = item.find("DialogType");
        if (level == item.end() || type == item.end() || !level->is_string() || !type->is_string()) return std::nullopt;
        RateUsDialogType dialogType;
        if (*type == "Native") dialogType = RateUsDialogType::Native;
        else if (*type == "Custom") dialogType = RateUsDialogType::Custom;
        else return std::nullopt;
        try {
            map[LevelDescriptor::Parse(level->get<std::string>())] = dialogType;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return map;
}

// The parsed table is kept between calls and read again when the configured text changes. The
// returned reference stays valid, but a later call can replace the map behind it, so iterators
// into it must not be kept across a wait.
const RateUsLevelMap& LevelsToShowRateUsDialog() {
    struct Table {
        std::string source;
        RateUsLevelMap map;
    };
    static Table table = [] {
        Table initial;
        initial.map =
            ParseRateUsLevelConfig(Configuration::RatingConfig::DefaultLevelsToShowRateUsDialogText()).value_or(RateUsLevelMap{});
        return initial;
    }();
    const std::string& current = Configuration::RatingConfig::LevelsToShowRateUsDialogAsString().Value();
    if (current != table.source) {
        // Remembered before parsing, so an unreadable text is tried and logged once, not at every
        // call.
        table.source = current;
        // A malformed remote table keeps the last good one.
        if (auto parsed = ParseRateUsLevelConfig(current)) table.map = std::move(*parsed);
        else Engine::Log::Warning("[RateUs]: the level table cannot be read; the last good one stays: " + current);
    }
    return table.map;
}

Engine::Task<RateUsRequestResult> UnsupportedStoreRateUsComponent::RequestReviewIfRequiredAsync() {
    Engine::Log::Information("[RateUs]: ignore rate us request. Unsupported store.");
    // RequestReviewIfRequired does not look at the result, so the level still counts as asked.
    co_return RateUsRequestResult::NativeError;
}

Engine::Task<RateUsRequestResult> CustomRateUsDialog::RequestReviewAsync() {
    const auto answer = co_await App::UI::Dialogs::ModalDialogManager::ShowModal(dialog);
    if (answer != App::UI::Dialogs::ModalDialogResult::Ok) co_return RateUsRequestResult::SelectedNotNow;
    AppRating::OpenAppReviewPageInStoreApp();
    co_return RateUsRequestResult::SelectedOk;
}

Engine::Task<RateUsRequestResult> CustomRateUsDialog::RequestReviewIfRequiredAsync() {
    // Only Ok sets this flag, so after a refusal a later level can ask again. Without a variable
    // the question is put every time.
    if (appWasRatedVariable && appWasRatedVariable->Value()) co_return RateUsRequestResult::NotRequired;
    const auto result = co_await RequestReviewAsync();
    if (result == RateUsRequestResult::SelectedOk && appWasRatedVariable) appWasRatedVariable->SetValue(true);
    co_return result;
}

IRateUsComponent& RateUs::GetSystemRateUsComponent() {
    // No store of this game's builds offers an in-app review sheet on a desktop.
    static UnsupportedStoreRateUsComponent unsupported;
    return unsupported;
}

void RateUs::OnActivate() {
    if (asked_) return;
    asked_ = true;
    // self is a parameter, not a capture: a coroutine copies its parameters into its own frame,
    // while captures would live in this temporary lambda, which is gone at the end of the
    // statement.
    [](RateUs* self) -> Engine::Task<void> {
        try {
            co_await self->RequestReviewIfRequired();
        } catch (const Engine::OperationCanceledException&) {
        } catch (const std::exception&) {
            // Nobody awaits the forgotten task, so an error has to be reported here; a
            // cancellation is an ordinary end and stays quiet.
            Diagnostics::Exceptions::Report(std::current_exception());
        }
    }(this)
                            .Forget();
}

Engine::Task<RateUsRequestResult> RateUs::RequestReview(RateUsDialogType dialogType, std::optional<std::string> context) {
    RateUsRequestResult result = RateUsRequestResult::NativeError;
    if (dialogType == RateUsDialogType::Custom) {
        result = customRateUsDialogTemplate ? co_await customRateUsDialogTemplate->RequestReviewIfRequiredAsync()
                                            : RateUsRequestResult::NotRequired;
    } else {
        result = co_await GetSystemRateUsComponent().RequestReviewIfRequiredAsync();
    }
    Analytics::AppAnalytics::Workflow::RateUsRequested(ToString(dialogType), ToString(result), context);
    co_return result;
}

Engine::Task<void> RateUs::RequestReviewIfRequired() {
    // Checked before any preference is touched. An empty function counts as a store that takes
    // reviews.
    if (storeTakesReviews && !storeTakesReviews()) {
        Engine::Log::Information("[RateUs]: a desktop build has no store to review in; nothing is asked.");
        co_return;
    }
    const auto& progress = App::Player::GameState::Progress();
    const LevelDescriptor active(progress.ActiveSectionId(), progress.ActiveLevelId());
    const int oldSection = Engine::EncryptedPreferences::GetInt(OldProgressSettingKey, 0);
    // The old key holds just a section, with 0 for no value. A stored 3 becomes the number of
    // level 3.1 under the new key; deleting the old key afterwards keeps this from overwriting
    // newer progress on the next run.
    if (oldSection != 0) {
        Engine::EncryptedPreferences::SetInt(NewProgressSettingKey, LevelDescriptor(oldSection, 1).AsSingleDigitNumber());
        Engine::EncryptedPreferences::DeleteKey(OldProgressSettingKey);
    }
    const int stored = Engine::EncryptedPreferences::GetInt(NewProgressSettingKey, LevelDescriptor(1, 1).AsSingleDigitNumber());
    const int current = active.AsSingleDigitNumber();
    Engine::Log::Information("[" + Now() + "] [RateUs:RequestReviewIfRequired] RateUsProgress: " + std::to_string(stored) +
                             ". CurrentStateProgress: " + std::to_string(current) + ".");
    // With nothing stored the limit is level 1.1, so a player still on 1.1 is not asked even if
    // the table names it.
    if (stored >= current) {
        Engine::Log::Information("[" + Now() + "]  [RateUs:RequestReviewIfRequired]. Skip review request.");
        co_return;
    }
    const auto& table = LevelsToShowRateUsDialog();
    const auto entry = table.find(active);
    if (entry == table.end()) co_return;
    Engine::Log::Information("[" + Now() + "] [RateUs]: requesting review. Dialog type: " +
                             std::string(ToString(entry->second)));
    (void)co_await RequestReview(entry->second, active.ToString());
    // Stored after any answer, a refusal or NativeError included. An exception during the wait
    // skips this line, so the same level can ask again; a level outside the table has already
    // returned above and leaves the number alone.
    Engine::EncryptedPreferences::SetInt(NewProgressSettingKey, current);
}

// The first two stores get addresses in an app scheme, the other two a web address; in all four
// the application id is the last query value.
std::string AppRating::ReviewPageAddress() {
    const std::string& id = AppBuildSettings::ApplicationIdentifier();
    switch (AppBuildSettings::Store()) {
    case Store::GooglePlay: return "market://details?id=" + id;
    case Store::Huawai: return "appmarket://details?id=" + id;
    case Store::Amazon: return std::string(HP_AMAZON_STORE_ADDRESS) + "/gp/mas/dl/android?p=" + id;
    case Store::Samsung: return std::string(HP_SAMSUNG_STORE_ADDRESS) + "/appquery/AppRating.as?appId=" + id;
    default: return {};
    }
}

void AppRating::OpenAppReviewPageInStoreApp() {
    // An Apple build leaves quietly here, while other builds without an address go on to the error
    // below.
    if (AppBuildSettings::IsAppleAppStore()) return;
    const auto address = ReviewPageAddress();
    if (address.empty()) {
        Engine::Log::Error("[ParentsSectionLinkOpener]: unsupported game build type.");
        return;
    }
    (void)Engine::UrlOpener::Open(address);
}

} // namespace Hollowpine::Multiplication::Areas::Rating

namespace Hollowpine::Multiplication::Areas::Rating {

RateUs& AddReviewRequest(Engine::SceneObject& object) {
    auto& rateUs = object.AddComponent<RateUs>();
    auto dialog = std::make_shared<CustomRateUsDialog>();
    dialog->dialog = [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        App::UI::Dialogs::OkCancelDialogTexts texts;
        texts.title = {"RateUs", "Title"};
        texts.message = {"RateUs", "Message"};
        return App::UI::Dialogs::BuildOkCancelDialog(parent, texts).GetSceneObject();
    };
    // The variable is fetched by name and created if needed, so objects set up here are meant to
    // share one rated flag.
    dialog->appWasRatedVariable = Engine::Assets::GetOrCreate<Infrastructure::Settings::SettingsBoolVariable>(
        "AppWasRated", [](auto& setting) { setting.settingsKeyName = "RateUs.AppWasRated"; });
    rateUs.customRateUsDialogTemplate = dialog;
    return rateUs;
}

} // namespace Hollowpine::Multiplication::Areas::Rating
