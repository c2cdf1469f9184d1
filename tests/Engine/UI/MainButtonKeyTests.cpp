// Enter and Space press the screen's main button as a tap at its centre would: not while
// something covers it or it cannot be tapped, not while a text field is edited, and one
// button per key press, the newest (a dialog's OK over the screen's Continue).
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/MainButtonKey.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

namespace Engine::Testing {
namespace {

// Checks the main button's keyboard handling by injecting keys into a running app and comparing
// the names of the clicked buttons with an expected list. The fixture puts one button on a canvas
// and runs a frame before any test sends a key. Each click handler appends its button's name to a
// shared list, so order and repeats count as well as presence.
class MainButtonKeyTest : public UiTest {
protected:
    MainButtonKeyTest() {
        screenButton = &MainButton("Continue", {0, -300});
        app.RunFrame();
    }
    Button& MainButton(const std::string& name, Vector2 at) {
        auto& button = Ui::CreateButton(canvas, name, name, at, {400, 150});
        button.GetSceneObject().AddComponent<MainButtonKey>();
        button.OnClickAsObservable().Subscribe([this, name](const Unit&) { pressed.push_back(name); }).AddTo(canvas);
        return button;
    }
    // The injected key is handled within this one frame, so a test can read the list as soon as
    // this returns.
    void Press(Key key) {
        Input::InjectKey(key);
        app.RunFrame();
    }

    // Initialised before the constructor body runs, which already builds a button on it.
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
    Button* screenButton = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(MainButtonKeyTest, EnterAndSpacePressTheButtonAndOtherKeysDoNot) {
    Press(Key::Enter);
    Press(Key::Space);
    Press(Key::Tab);
    Press(Key::Backspace);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Continue", "Continue"}));
}

TEST_F(MainButtonKeyTest, AButtonThatCannotBeTappedIsNotPressed) {
    screenButton->SetInteractable(false);
    Press(Key::Enter);
    // Tappable again, so that only the inactive object can stop the second Enter.
    screenButton->SetInteractable(true);
    screenButton->GetSceneObject().SetActive(false);
    Press(Key::Enter);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MainButtonKeyTest, ADialogOverTheScreenTakesTheKeyWithItsOwnButton) {
    auto& layer = Ui::CreateCanvas("Dialog");
    layer.GetComponent<Canvas>()->sortingOrder = 10;
    // Reaches 540 units up and down from the middle, so it lies over Continue's centre at y -300.
    Ui::CreateImage(layer, "Shade", {0, 0}, {1920, 1080}, Color::Rgb(0x000000));
    Press(Key::Enter);
    EXPECT_TRUE(pressed.empty()) << "covered, as a finger would find it";

    auto& ok = Ui::CreateButton(layer, "Ok", "Ok", {300, 0}, {300, 150});
    ok.GetSceneObject().AddComponent<MainButtonKey>();
    ok.OnClickAsObservable().Subscribe([this](const Unit&) { pressed.push_back("Ok"); }).AddTo(layer);
    app.RunFrame();
    Press(Key::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Ok"}));
}

TEST_F(MainButtonKeyTest, OneKeyPressPressesOneButtonTheNewest) {
    // At y 300 and 150 high, it leaves Continue at y -300 uncovered, so only age decides between
    // them.
    MainButton("Next", {0, 300});
    app.RunFrame();
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Next"}));
}

TEST_F(MainButtonKeyTest, WhileATextFieldIsEditedTheKeysAreTheFields) {
    auto& field = Ui::CreateInputField(canvas, "Name", "", {0, 200}, {600, 90});
    app.RunFrame();
    // The field spans y 155 to 245, clear of Continue, so the selection and not an overlap holds
    // the keys back.
    events->SetSelected(&field.GetSceneObject());
    Press(Key::Space);
    Press(Key::Enter);
    EXPECT_TRUE(pressed.empty());
}

} // namespace
} // namespace Engine::Testing
