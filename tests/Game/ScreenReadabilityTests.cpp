// The readability check itself: it must find what a child could not read or hit, name
// it, and leave alone what is fine or what nobody can see.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "ScreenReadability.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;
using Engine::Color;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds one white sheet on a canvas, on which each test places its widgets. Later widgets are
// drawn over earlier ones, so the order of creation in a test matters.
class ScreenReadabilityTest : public ::testing::Test {
  protected:
    ScreenReadabilityTest() {
        Engine::Input::Install();
        Engine::Input::SetScreenSize({1920, 1080});
        Engine::Ui::CreateImage(canvas, "Paper", {0, 0}, {1920, 1080}, Color::Rgb(0xFFFFFF)).raycastTarget = false;
    }
    // Takes no taps, so a line cannot be the widget that covers another one.
    Engine::Text& Line(const std::string& name, const std::string& text, Color colour, Engine::Vector2 at = {0, 0}) {
        auto& line = Engine::Ui::CreateText(canvas, name, text, at, {1200, 120}, 80);
        line.color = colour;
        line.raycastTarget = false;
        return line;
    }
    // Call it after all widgets are placed: it runs one application frame and then checks what
    // stands on the canvas.
    Game::Testing::ReadabilityReport Check() {
        app.RunFrame();
        return Game::Testing::CheckReadability("test screen", scene);
    }

    Engine::Application app;
    // Must be declared before the scene renderer that is built from it. If it kept no pixels, the
    // report would hold a single problem and no counts.
    Engine::HeadlessRenderer renderer{Engine::HeadlessOptions{1920, 1080, true}};
    Engine::SceneRenderer scene{renderer, Engine::SceneRendererOptions{Engine::DrawMode::OnRequest}};
    Engine::SceneObject& canvas = Engine::Ui::CreateCanvas("Canvas");
};

// On white the dark ink reaches about 11 : 1 and the grey about 2.17 : 1, so both are counted and
// only the grey is named.
TEST_F(ScreenReadabilityTest, InkOnPaperReadsAndPaleGreyIsNamedWithItsRatio) {
    Line("Readable", "7 x 8 = 56", Color::Rgb(0x2B3A55), {0, 300});
    Line("Pale", "7 x 8 = 56", Color::Rgb(0xB0B0B0), {0, -300});
    const auto report = Check();
    EXPECT_EQ(report.textsChecked, 2);
    ASSERT_THAT(report.problems, ElementsAre(HasSubstr("screen 'test screen': text 'Canvas/Pale'")));
    EXPECT_THAT(report.problems[0], HasSubstr("(\"7 x 8 = 56\") reaches 2."));
}

// The alpha 40 is hexadecimal, 64 of 255 or about a quarter. The minimum over both inks applies to
// every letter pixel, so the solid word beside the faded one cannot lift the result.
TEST_F(ScreenReadabilityTest, AFadedRunInsideAReadableTextFailsIt) {
    Line("Faded", "<alpha=#40>faded</alpha> words", Color::Rgb(0x2B3A55));
    EXPECT_THAT(Check().problems, ElementsAre(HasSubstr("text 'Canvas/Faded'")));
}

// The same ink that has about 11 : 1 on the paper drops to about 1.3 : 1 here. The dark image is
// larger than the text's box, so no letter falls on white.
TEST_F(ScreenReadabilityTest, ATextIsJudgedAgainstThePixelsBehindItNotItsOwnColour) {
    // Ink is fine on paper but not on the night sky drawn behind this one.
    Engine::Ui::CreateImage(canvas, "Night", {0, 0}, {1300, 200}, Color::Rgb(0x1D2345)).raycastTarget = false;
    Line("OnNight", "Counting the stars", Color::Rgb(0x2B3A55));
    EXPECT_THAT(Check().problems, ElementsAre(HasSubstr("text 'Canvas/OnNight'")));
}

// The dimming image keeps its taps and is created last, so the raycast at the text's centre meets
// it first. The count of 0 shows that the text was skipped and did not merely pass.
TEST_F(ScreenReadabilityTest, ATextBehindSomethingThatTakesTapsIsNotRead) {
    Line("Behind", "7 x 8 = ?", Color::Rgb(0x2B3A55));
    Engine::Ui::CreateImage(canvas, "Dim", {0, 0}, {1920, 1080}, Color::Rgb(0x000000, 0.7f));
    const auto report = Check();
    EXPECT_THAT(report.problems, IsEmpty());
    EXPECT_EQ(report.textsChecked, 0);
}

// Wide has a short side of 200 and passes, Thin has 80 and fails. Off and Hidden measure 60 and
// would be named too if they were counted, so the 2 proves that both were left out.
TEST_F(ScreenReadabilityTest, AControlShorterThanAFingerIsNamedAndOnesThatCannotBeTappedAreLeftOut) {
    Engine::Ui::CreateButton(canvas, "Wide", "", {-400, 0}, {400, 200});
    Engine::Ui::CreateButton(canvas, "Thin", "", {200, 0}, {300, 80});
    Engine::Ui::CreateButton(canvas, "Off", "", {600, 0}, {60, 60}).SetInteractable(false);
    auto& hidden = Engine::Ui::CreateButton(canvas, "Hidden", "", {600, 300}, {60, 60});
    hidden.GetSceneObject().SetActive(false);
    const auto report = Check();
    EXPECT_EQ(report.controlsChecked, 2);
    EXPECT_THAT(report.problems, ElementsAre(HasSubstr("control 'Canvas/Thin' is 80.00 px on its short side")));
}

} // namespace
