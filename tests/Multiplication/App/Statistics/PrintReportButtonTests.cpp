/*
 * Presses the report printing through its button component, once with a folder that exists and
 * once with one that does not. PrintAsync switches the button off and goes on while frames run, so
 * the tests wait until the button can be pressed again and then look at the file and at the note.
 * The target path is supplied by the test, which keeps the output inside a temporary folder.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/PrintReportButton.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace Engine;
namespace Statistics = Hollowpine::Multiplication::App::Statistics;
using Hollowpine::Multiplication::App::Player::GameState;

namespace {

class PrintReportButtonTest : public Hollowpine::Tests::PlayerDataTest {
  protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // The random seed and the address of the fixture go into the name, so that runs side by
        // side do not share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("print-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        PlayerDataTest::TearDown();
    }

    // Runs frames until the button can be pressed again (the print has ended).
    bool RunUntilIdle(Button& button) {
        // At most 2000 rounds with 2 ms of sleep each, so a print that hangs fails the test after
        // some four seconds or more. The sleep gives the print real time to proceed, which frames
        // alone would not.
        for (int i = 0; i < 2000; ++i) {
            app.RunFrames(1);
            if (button.Interactable()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    Application app;
    std::filesystem::path folder;
};

TEST_F(PrintReportButtonTest, AClickPrintsTheReportAndSaysWhere) {
    // One mistake gives the report a fact to practise.
    GameState::Statistics()->OnAnsweredIncorrectly(7, 8);
    auto& canvas = Ui::CreateCanvas("Canvas");
    auto& button = Ui::CreateButton(canvas, "Report", "Print", {0, 0}, {200, 80});
    auto& note = Ui::CreateText(canvas, "Note", "", {0, -100}, {800, 60});
    auto& printer = button.GetSceneObject().AddComponent<Statistics::PrintReportButton>();
    printer.button = &button;
    printer.note = &note;
    const auto target = folder / "report.pdf";
    printer.target = [target] { return target; };
    app.RunFrames(2);
    printer.PrintAsync().Forget();
    // No frame has run since the call, so the button must be off at once; a second click could
    // otherwise start a second print.
    EXPECT_FALSE(button.Interactable());
    ASSERT_TRUE(RunUntilIdle(button));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_NE(note.GetText().find(target.string()), std::string::npos) << note.GetText();
}

TEST_F(PrintReportButtonTest, AFolderThatIsGoneGivesTheFailureNote) {
    auto& canvas = Ui::CreateCanvas("Canvas");
    auto& button = Ui::CreateButton(canvas, "Report", "Print", {0, 0}, {200, 80});
    auto& note = Ui::CreateText(canvas, "Note", "", {0, -100}, {800, 60});
    auto& printer = button.GetSceneObject().AddComponent<Statistics::PrintReportButton>();
    printer.button = &button;
    printer.note = &note;
    // The subfolder is never created, so the file cannot be written there.
    const auto target = folder / "gone" / "report.pdf";
    printer.target = [target] { return target; };
    app.RunFrames(2);
    printer.PrintAsync().Forget();
    ASSERT_TRUE(RunUntilIdle(button));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(note.GetText().empty());
    // The success note is known by the path in it, so a failure note must not contain that path.
    EXPECT_EQ(note.GetText().find(target.string()), std::string::npos);
}

} // namespace
