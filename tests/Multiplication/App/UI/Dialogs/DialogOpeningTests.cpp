// Every dialog of the game, opened the way the game opens it, takes the taps on the
// screen behind it from the frame it is asked for: also while its fade-in is still at
// nothing, so two quick taps never open two dialogs or press what the dialog covers.
#include "DialogTestSupport.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/CustomMode/CustomModeSettingsDialog.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"
#include "Multiplication/App/UI/Parents/ParentGateScenesGuard.h"

#include <functional>
#include <memory>

namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing {
namespace {

// Starts the dialog's showing; what is returned keeps the showing alive.
using Opening = std::function<std::shared_ptr<void>()>;

template <class T>
std::shared_ptr<void> Keep(Engine::Task<T> task) {
    return std::make_shared<Engine::Task<T>>(std::move(task));
}

struct OpeningCase {
    const char* name;
    Opening open;
};

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

const OpeningCase Openings[] = {
    {"OkCancelQuestion",
     [] {
         return Keep(ModalDialogManager::ShowModal([](Engine::SceneObject& parent) -> Engine::SceneObject& {
             return BuildOkCancelDialog(parent, {}).GetSceneObject();
         }));
     }},
    {"FirstStartModeQuestion",
     [] {
         GameMode::GameModeSelectionDialog::SetWasShownAtAppStartup(false);
         return Keep(GameMode::GameModeSelectionDialog::ShowGameModeDialogForFirstTime(GameMode::GameModeDialogTemplate()));
     }},
    {"CustomModeSettings",
     [] { return Keep(CustomMode::CustomModeSettingsDialog::Show(CustomMode::CustomModeSettingsTemplate(), std::nullopt, true)); }},
    {"ParentalGate",
     [] {
         auto& root = Engine::SceneManager::ActiveScene().CreateObject("Gate");
         Parents::ParentGateTemplate()(root);
         return Keep(root.GetComponentInChildren<Parents::ParentGateScenesGuard>(true)->ChallengeUser("Parents"));
     }},
};

class DialogOpeningTest : public DialogFixture, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DialogOpeningTest, TakesEveryTapBehindItFromTheFrameItIsAskedFor) {
    // A button in the screen's corner, beside every dialog's panel.
    constexpr Engine::Vector2 corner{-945, -528};
    auto& canvas = Engine::Ui::CreateCanvas("Screen");
    auto& behind = Engine::Ui::CreateButton(canvas, "Behind", "", corner, {24, 20});
    int pressed = 0;
    auto counting = behind.OnClickAsObservable().Subscribe([&](const Engine::Unit&) { ++pressed; });
    app.RunFrame();
    TapAt(corner);
    ASSERT_EQ(pressed, 1) << "the button takes taps before the dialog";

    // Asked for in the frame of a tap: that tap and one in every later frame of the
    // opening (a fifth of a second of fade, and more) reach nothing below.
    const auto showing = GetParam().open();
    for (int frame = 0; frame < 40; ++frame) {
        TapAt(corner);
        EXPECT_EQ(pressed, 1) << "a tap " << frame << " frames after the dialog was asked for";
    }
    counting.Dispose();
}

// The frame on a screen's own canvas (as the pause panel uses it), with no dialog layer
// to catch taps: its dimming takes them from the frame it shows, while still transparent.
class DialogFrameTapsTest : public DialogFixture {};

TEST_F(DialogFrameTapsTest, TheFramesDimmingTakesTapsWhileItsFadeIsAtNothing) {
    constexpr Engine::Vector2 corner{-900, -500};
    auto& canvas = Engine::Ui::CreateCanvas("Screen");
    auto& behind = Engine::Ui::CreateButton(canvas, "Behind", "", corner, {60, 60});
    int pressed = 0;
    auto counting = behind.OnClickAsObservable().Subscribe([&](const Engine::Unit&) { ++pressed; });
    auto& above = Engine::Ui::CreateCanvas("Above");
    above.GetComponent<Engine::Canvas>()->sortingOrder = 10;
    const DialogFrame frame = BuildDialogFrame(above, "Frame", {800, 500});
    frame.content->SetActive(false);
    app.RunFrame();
    TapAt(corner);
    ASSERT_EQ(pressed, 1);

    frame.content->SetActive(true);
    frame.showTimeline->Evaluate(); // the first pose of the fade-in: nothing seen yet
    TapAt(corner);
    EXPECT_EQ(pressed, 1) << "the tap went through the transparent dimming";
    counting.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogOpeningTest, ::testing::ValuesIn(Openings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing
