/*
 * Checks the small components that add behaviour to a button: double clicks, shrinking while
 * pressed, an image that follows the button's colours, and opening a link. The fixture puts one
 * button on a canvas; each test adds a component to it, sets its fields and runs at least a frame
 * before acting. Input goes through the simulated pointer, and the effect is read from the scene
 * or from a recorder.
 */
#include "DialogTestSupport.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/UI/Dialogs/Buttons/ButtonColorFollowers.h"
#include "Multiplication/App/UI/Dialogs/Buttons/ButtonDoubleClickEventProvider.h"
#include "Multiplication/App/UI/Dialogs/Buttons/LinkButton.h"
#include "Multiplication/App/UI/Dialogs/Buttons/PointerDownScaleEffect.h"
#include "Engine/Services/UrlOpener.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing {
namespace {

class ButtonBehaviourTest : public DialogFixture {
  protected:
    ButtonBehaviourTest() {
        auto& canvas = Engine::Ui::CreateCanvas("Canvas");
        button = &Engine::Ui::CreateButton(canvas, "Button", "", {0, 0}, {300, 200});
    }
    Engine::Button* button = nullptr;
};

// A series of clicks with the number of double clicks it should raise.
struct ClickGroup {
    const char* name;
    std::vector<double> pausesBefore; // seconds before each click
    int doubleClicks;
};

class DoubleClickTest : public ButtonBehaviourTest, public ::testing::WithParamInterface<ClickGroup> {};

TEST_P(DoubleClickTest, RaisesOncePerGroupOfTwoOrMore) {
    auto& provider = button->GetSceneObject().AddComponent<ButtonDoubleClickEventProvider>();
    provider.targetButton = button;
    // Clicks closer together than this belong to one group; a longer pause starts a new one.
    provider.throatleIntervalInSeconds = 0.3f;
    int raised = 0;
    auto counting = provider.DoubleClick().Subscribe([&](const Engine::Unit&) { ++raised; });
    app.RunFrames(2);
    for (double pause : GetParam().pausesBefore) {
        app.RunFor(pause);
        TapOn(*button);
    }
    // Runs well past the interval, so a double click raised late, or one too many, is still
    // counted.
    app.RunFor(1.0);
    EXPECT_EQ(raised, GetParam().doubleClicks);
    counting.Dispose();
}

// In TwoGroups the first two clicks are 0.1 apart, the pause of 0.6 exceeds 0.3 and starts a new
// group, and the last click completes that one: two double clicks. In ThreeQuick the third click
// joins the same group and adds nothing.
INSTANTIATE_TEST_SUITE_P(Clicks, DoubleClickTest,
                         ::testing::Values(ClickGroup{"Single", {0}, 0}, ClickGroup{"Two", {0, 0.1}, 1},
                                           ClickGroup{"ThreeQuick", {0, 0.1, 0.1}, 1},
                                           ClickGroup{"TwoApart", {0, 0.5}, 0},
                                           ClickGroup{"TwoGroups", {0, 0.1, 0.6, 0.1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonBehaviourTest, PressEffectRestoresTheFormerScaleExactly) {
    auto& effect = button->GetSceneObject().AddComponent<PointerDownScaleEffect>();
    auto& transform = button->GetTransform();
    transform.SetLocalScale({1.5f, 0.8f, 1.0f});
    app.RunFrame();
    const auto at = button->GetSceneObject().GetComponent<Engine::RectTransform>()->CanvasCenter();
    // The centre is in canvas units while the pointer is injected in window units, so it has to be
    // converted.
    Engine::Input::InjectPointerDown(Engine::Input::Mapping().CanvasToWindow(at));
    app.RunFrame();
    // Pressing takes 0.03 off both x and y instead of scaling by a factor: 1.5 becomes 1.47 and
    // 0.8 becomes 0.77.
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.47f);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.77f);
    Engine::Input::InjectPointerUp(Engine::Input::Mapping().CanvasToWindow(at));
    app.RunFrame();
    // Compared exactly: adding 0.03 back could leave a rounding error that grows with every press,
    // whereas the saved scale cannot drift.
    EXPECT_EQ(transform.LocalScale(), (Engine::Vector3{1.5f, 0.8f, 1.0f}));
    EXPECT_EQ(effect.scaleBeforeChanges, (Engine::Vector3{1.5f, 0.8f, 1.0f}));
}

TEST_F(ButtonBehaviourTest, ImageBesideTheButtonFollowsWhetherItCanBeTapped) {
    auto& icon = Engine::Ui::CreateImage(button->GetSceneObject(), "Icon", {0, 0}, {100, 100});
    auto& follower = button->GetSceneObject().AddComponent<ButtonImage>();
    follower.button = button;
    follower.image = &icon;
    button->colors.normalColor = Engine::Color::Rgb(0x336699);
    // Differs in alpha as well, so the image has to take over the whole colour.
    button->colors.disabledColor = Engine::Color::Rgb(0x999999).WithAlpha(0.5f);
    app.RunFrame();
    EXPECT_EQ(icon.color, button->colors.normalColor);
    button->SetInteractable(false);
    app.RunFrame();
    EXPECT_EQ(icon.color, button->colors.disabledColor);
}

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing

namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing {
namespace {

class LinkButtonTest : public ButtonBehaviourTest {
  protected:
    LinkButtonTest() {
        // Records the arguments in place of starting a program, and reports success.
        Engine::UrlOpener::SetSpawn([this](const std::string&, const std::vector<std::string>& arguments) {
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
    }
    // The recorder captures this fixture, so it must be removed before the fixture is gone.
    ~LinkButtonTest() override { Engine::UrlOpener::SetSpawn(nullptr); }
    std::vector<std::string> opened;
};

TEST_F(LinkButtonTest, EachTapOpensTheLinkWhileActive) {
    auto& link = button->GetSceneObject().AddComponent<LinkButton>();
    link.button = button;
    link.link = "https://hollowpine.example/privacy";
    app.RunFrame();
    TapOn(*button);
    TapOn(*button);
    // Two taps leave exactly two entries, so each one passes the link as its only argument.
    EXPECT_EQ(opened, (std::vector<std::string>{link.link, link.link}));
    link.SetEnabled(false);
    app.RunFrame();
    TapOn(*button);
    // The tap after disabling adds nothing, although the button itself can still be tapped.
    EXPECT_EQ(opened.size(), 2u);
}

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing
