/*
 * Checks the helper components of the development panel: a label with the crash reporter's
 * installation id, two buttons that bring up rating questions and a check for ASTC support.
 * Scripted versions of the reporter, the dialog and the detector supply known answers. The
 * reporter and the detector are installed through static setters, so TearDown takes them out again
 * before the world is taken down.
 */
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Areas/Rating/RateUs.h"
#include "Multiplication/Diagnostics/ASTCSupportDetector.h"
#include "Multiplication/Diagnostics/DevelopmentPanel.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine;
namespace Diagnostics = Hollowpine::Multiplication::Diagnostics;
namespace Rating = Hollowpine::Multiplication::Areas::Rating;

namespace {

// Answers only the id request; the other methods are empty because the interface demands them.
class IdReporter final : public ICrashReporter {
  public:
    void TrackEvent(const std::string&, const EventProperties&) override {}
    void ReportHandledError(const std::exception_ptr&, const EventProperties*, const std::vector<ErrorAttachment>&) override {}
    void ReportUnhandledError(const std::exception_ptr&) override {}
    void SetAttachmentHandler(AttachmentHandler) override {}
    Task<std::optional<std::string>> GetInstallationIdAsync() override {
        co_return std::string("6a1f0c3e-2b7d-4c88-9e51-0f3a7b2c9d14");
    }
};

class CountingDialog final : public Rating::CustomRateUsDialog {
  public:
    int shown = 0;
    Task<Rating::RateUsRequestResult> RequestReviewAsync() override {
        ++shown;
        co_return Rating::RateUsRequestResult::SelectedNotNow;
    }
};

class FixedDetector final : public Diagnostics::IGraphicApiDetector {
  public:
    // Calls back before returning, so the answer is there as soon as the request returns and no
    // frame has to run.
    void DetectGraphicApi(std::function<void(bool)> onDetectComplete) override { onDetectComplete(true); }
};

class DevelopmentPanelTest : public Hollowpine::Tests::SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 8));
    }
    void TearDown() override {
        Diagnostics::ASTCSupportDetector::UseDetector(nullptr);
        CrashReporting::SetCurrent(nullptr);
        Hollowpine::Multiplication::App::Player::GameState::ForgetAll();
        EncryptedPreferences::ResetKey();
        SceneTestWorld::TearDown();
    }
};

TEST_F(DevelopmentPanelTest, LabelShowsTheInstallationIdOrNothing) {
    auto& canvas = Ui::CreateCanvas("Canvas");
    // Starts with old text, so the empty result below proves that the label cleared it without a
    // reporter and did not just leave it alone.
    auto& without = Ui::CreateText(canvas, "Without", "old", {0, 0}, {600, 60});
    without.GetSceneObject().AddComponent<Diagnostics::CrashReporterInstallIdLabel>().label = &without;
    app.RunFrames(2);
    EXPECT_EQ(without.GetText(), "");
    // Installed only after the first label has run; the second starts with an empty text, so the
    // id must come from the reporter.
    CrashReporting::SetCurrent(std::make_shared<IdReporter>());
    auto& with = Ui::CreateText(canvas, "With", "", {0, 0}, {600, 60});
    with.GetSceneObject().AddComponent<Diagnostics::CrashReporterInstallIdLabel>().label = &with;
    app.RunFrames(2);
    EXPECT_EQ(with.GetText(), "6a1f0c3e-2b7d-4c88-9e51-0f3a7b2c9d14");
}

TEST_F(DevelopmentPanelTest, ReviewButtonsAskOnEveryClick) {
    auto& canvas = Ui::CreateCanvas("Canvas");
    auto dialog = std::make_shared<CountingDialog>();
    auto& rateUsObject = CreateObject("RateUs");
    // Kept inactive so that the component does not ask by itself on its first frame; the store
    // button still calls it through its pointer.
    rateUsObject.SetActive(false);
    auto& rateUs = rateUsObject.AddComponent<Rating::RateUs>();
    auto& custom = Ui::CreateButton(canvas, "Custom", "Game", {-200, 0}, {200, 120});
    auto& askCustom = custom.GetSceneObject().AddComponent<Diagnostics::ShowCustomRateUsDialogButton>();
    askCustom.button = &custom;
    askCustom.dialogTemplate = dialog;
    auto& store = Ui::CreateButton(canvas, "Store", "Store", {200, 0}, {200, 120});
    auto& askStore = store.GetSceneObject().AddComponent<Diagnostics::ShowSystemRateUsDialogButton>();
    askStore.button = &store;
    askStore.rateUsComponent = &rateUs;
    app.RunFrames(2);
    for (int i = 0; i < 2; ++i) {
        // Frames between the presses let the button's loop finish one request and wait for the
        // next click.
        custom.Press();
        app.RunFrames(2);
        store.Press();
        app.RunFrames(2);
    }
    EXPECT_EQ(dialog->shown, 2) << "the game's question is asked even after an answer";
    // Four presses, two events: the custom button asks its dialog without a report.
    const auto requested = analytics->Named("RateUsRequested");
    ASSERT_EQ(requested.size(), 2u) << "only the store's sheet is reported";
    EXPECT_EQ(*requested[0].parameters.Find("context"), "DevSettingsMenu");
    EXPECT_EQ(*requested[0].parameters.Find("dialogType"), "Native");
    DestroyImmediate(&custom.GetSceneObject());
    app.RunFrames(2); // the loop of a destroyed button ends quietly
}

TEST_F(DevelopmentPanelTest, DeviceCheckReportsTheAnswerOrLogsThatThereIsNoDetector) {
    std::vector<std::string> lines;
    const auto listener = Log::AddListener([&lines](const LogLine& line) { lines.push_back(line.message); });
    CreateObject("Check").AddComponent<Diagnostics::ASTCSupportDetector>();
    app.RunFrames(2);
    // Removed before the second half, so the count covers only the run without a detector and the
    // list outlives its listener.
    Log::RemoveListener(listener);
    EXPECT_TRUE(analytics->Named("LogInformation").empty());
    // rfind with start 0 can match only at the beginning, so this counts lines with the prefix and
    // not lines that mention it later.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("[ASTCSupportDetector]", 0) == 0; }),
              1);

    Diagnostics::ASTCSupportDetector::UseDetector(std::make_shared<FixedDetector>());
    bool answer = false;
    Diagnostics::ASTCSupportDetector::RequestASTCSupportDetection([&answer](bool supported) { answer = supported; });
    EXPECT_TRUE(answer);
    const auto logged = analytics->Named("LogInformation");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(*logged[0].parameters.Find("message"), "Is ASTC supported: True");
    EXPECT_EQ(*logged[0].parameters.Find("source"), "ASTCSupportDetector");
}

} // namespace
