/*
 * Presses a kit button with injected pointer events and checks how its picture and label respond.
 * Each event takes effect in the frame run after it, so the tests alternate between injecting,
 * running a frame and looking. The button swaps between a raised and a pressed picture and moves
 * its label with the face. It does so only while it can be tapped and still shows a kit picture.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/PictureButton.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Hollowpine::Multiplication::UI;

class PictureButtonTest : public ::testing::Test {
  protected:
    PictureButtonTest() {
        // The members below are initialised before this body runs, so the canvas and the key
        // already exist. The event system is made here, once the input and the screen size are in
        // place.
        Engine::Input::Install();
        Engine::Input::SetScreenSize({1920, 1080});
        events = std::make_unique<Engine::EventSystem>();
    }
    // Injected pointers are given in window coordinates while the layout works in canvas
    // coordinates, so the centre has to be mapped.
    Engine::Vector2 WindowCentre(const Engine::Button& control) const {
        return Engine::Input::Mapping().CanvasToWindow(
            control.GetSceneObject().GetComponent<Engine::RectTransform>()->CanvasCenter());
    }
    [[nodiscard]] float LabelY(const Engine::Button& control) const {
        return control.GetSceneObject().GetComponentInChildren<Engine::Text>(true)->Rect()->AnchoredPosition().y;
    }

    Engine::Application app;
    std::unique_ptr<Engine::EventSystem> events;
    Engine::SceneObject& canvas = Engine::Ui::CreateCanvas("Canvas");
    Engine::Button& key =
        CreateKitButton(canvas, "7", "7", {0, 0}, {300, 300}, KitButton::Key, 120, Engine::Color::Rgb(0xFFD166));
    // Bound to the key's own image, so it has to be declared after the key.
    Engine::Image& face = *key.GetSceneObject().GetComponent<Engine::Image>();
};

TEST_F(PictureButtonTest, HeldDownTheFaceSinksOntoItsLipWithItsLabelAndKeepsItsColour) {
    app.RunFrame();
    // Read after a frame has run, as the position that the sinking and the return are measured
    // against.
    const float rest = LabelY(key);
    EXPECT_EQ(face.sprite->picture, KitPicture(KitButton::Key, false));
    EXPECT_NEAR(rest, 300 * PictureButton::KitLiftFraction, 0.01f) << "the label sits on the face, over the lip";

    Engine::Input::InjectPointerDown(WindowCentre(key));
    app.RunFrame();
    EXPECT_EQ(face.sprite->picture, KitPicture(KitButton::Key, true));
    EXPECT_EQ(face.sprite->tint, Engine::Color::Rgb(0xFFD166));
    // y grows upwards, so sinking makes the label's y smaller and the difference positive. The
    // distance is a fraction of the button's height of 300.
    EXPECT_NEAR(rest - LabelY(key), 300 * PictureButton::KitSinkFraction, 0.01f);

    Engine::Input::InjectPointerUp(WindowCentre(key));
    app.RunFrame();
    EXPECT_EQ(face.sprite->picture, KitPicture(KitButton::Key, false));
    EXPECT_NEAR(LabelY(key), rest, 0.01f);
}

TEST_F(PictureButtonTest, AButtonThatCannotBeTappedDoesNotSinkAndItsPictureCanBeRecolouredByOthers) {
    key.SetInteractable(false);
    Engine::Input::InjectPointerDown(WindowCentre(key));
    app.RunFrame();
    EXPECT_EQ(face.sprite->picture, KitPicture(KitButton::Key, false));
    // The release goes in before the button is enabled, so the press that follows is a new one on
    // a tappable button.
    Engine::Input::InjectPointerUp(WindowCentre(key));
    // Another picture set by other code (a wrong answer greyed out) is left as it is.
    face.sprite = Engine::UiSprite{"elsewhere.svg", nullptr, Engine::Color::White()};
    key.SetInteractable(true);
    Engine::Input::InjectPointerDown(WindowCentre(key));
    app.RunFrame();
    // The button is tappable now, so an unchanged picture can only mean that it leaves pictures it
    // does not know alone.
    EXPECT_EQ(face.sprite->picture, "elsewhere.svg");
}

} // namespace
