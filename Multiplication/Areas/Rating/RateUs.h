#pragma once
// Asking for a review at chosen points of progress. Which levels ask, and whether the
// store's own sheet (native) or the game's dialog (custom) is used, comes from the
// remote level table (RatingConfig), with a default per store. Each configured level
// asks at most once, and never again at or below the highest level asked so far.
//
// A desktop build has no store to open: it asks nothing, stores nothing, and says so in
// the log, rather than show a prompt whose button could lead nowhere.
#include "Engine/Async/Task.h"
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"

#include <functional>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::Areas::Rating {

enum class RateUsDialogType : int { Native = 0, Custom = 1 };
enum class RateUsRequestResult : int { NativeOk = 0, NativeError = 1, NotRequired = 2, SelectedOk = 3, SelectedNotNow = 4 };
[[nodiscard]] std::string_view ToString(RateUsDialogType type);
[[nodiscard]] std::string_view ToString(RateUsRequestResult result);

using LevelDescriptor = App::Problems::Configuration::LevelDescriptor;
struct LevelOrder {
    bool operator()(const LevelDescriptor& a, const LevelDescriptor& b) const {
        return a.AsSingleDigitNumber() < b.AsSingleDigitNumber();
    }
};
using RateUsLevelMap = std::map<LevelDescriptor, RateUsDialogType, LevelOrder>;

// {"LevelConfigs":[{"LevelId":"2.1","DialogType":"Native"},...]}; nullopt for a text that
// is not such a table (an unknown dialog type or level id included).
[[nodiscard]] std::optional<RateUsLevelMap> ParseRateUsLevelConfig(std::string_view text);
// The current table: the remote one when it reads, else the last good one, else the
// store's default.
[[nodiscard]] const RateUsLevelMap& LevelsToShowRateUsDialog();

class IRateUsComponent {
  public:
    virtual ~IRateUsComponent() = default;
    virtual Engine::Task<RateUsRequestResult> RequestReviewIfRequiredAsync() = 0;
};

// A store without an in-app review sheet (every store this desktop game is built for).
class UnsupportedStoreRateUsComponent final : public IRateUsComponent {
  public:
    Engine::Task<RateUsRequestResult> RequestReviewIfRequiredAsync() override;
};

// The game's own question; OK opens the store's review page.
class CustomRateUsDialog : public IRateUsComponent {
  public:
    App::UI::Dialogs::DialogTemplate dialog;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> appWasRatedVariable;

    // Shows the question; the answer decides (tests answer without a screen).
    virtual Engine::Task<RateUsRequestResult> RequestReviewAsync();
    Engine::Task<RateUsRequestResult> RequestReviewIfRequiredAsync() override;
};

class RateUs : public Infrastructure::BaseComponent {
  public:
    static constexpr const char* OldProgressSettingKey = "RateUs.SectionId";
    static constexpr const char* NewProgressSettingKey = "RateUs.Progress";

    // Editor field.
    std::shared_ptr<CustomRateUsDialog> customRateUsDialogTemplate;
    // Whether the build has a store to review in (every store build; not the desktop one).
    std::function<bool()> storeTakesReviews = [] { return !Infrastructure::Settings::AppBuildSettings::IsDesktop(); };

    Engine::Task<void> RequestReviewIfRequired();
    Engine::Task<RateUsRequestResult> RequestReview(RateUsDialogType dialogType, std::optional<std::string> context);
    [[nodiscard]] static IRateUsComponent& GetSystemRateUsComponent();

  protected:
    void OnActivate() override;
    void OnDeactivate() override {}

  private:
    bool asked_ = false;
};

class AppRating {
  public:
    // The store's review page for the build, or empty (an Apple build, a desktop one).
    [[nodiscard]] static std::string ReviewPageAddress();
    static void OpenAppReviewPageInStoreApp();
};

} // namespace Hollowpine::Multiplication::Areas::Rating

namespace Hollowpine::Multiplication::Areas::Rating {

// Puts the review request of the levels on a scene's object, with the game's own
// question and the answer kept across runs.
RateUs& AddReviewRequest(Engine::SceneObject& object);

} // namespace Hollowpine::Multiplication::Areas::Rating
