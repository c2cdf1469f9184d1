/*
 * Checks the components that tie a toggle, an image's fill and a button to bool and float
 * variables. A test adds the component, sets its fields and then runs a frame, after which the
 * binding is live; the fields must be set before that frame. From then on a change of the variable
 * is expected in the widget within SetValue itself, with no further frame. How long a binding
 * lives differs: the fill binding lasts until its object is destroyed, the button's setter works
 * only while enabled.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/App/Variables/Bindings/BindFillAmountToGlobalVariable.h"
#include "Infrastructure/App/Variables/Bindings/BindToggleToVariable.h"
#include "Infrastructure/App/Variables/Bindings/SetLocalBoolVariableOnButtonClick.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;
using namespace Hollowpine::Infrastructure::App::Variables::Bindings;
using Hollowpine::Infrastructure::Variables::GlobalBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalFloatVariable;
using Hollowpine::Infrastructure::Variables::LocalBoolVariable;

namespace {

class ValueBindingTest : public ::testing::Test {
  protected:
    // Declared before the canvas, because members are built in order and the canvas is created
    // inside a running application.
    Application app;
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
};

// One way to set up the binding. The writesBack field is also the value expected in the variable
// at the end, since the variable is false just before the click.
struct ToggleCase {
    const char* name;
    bool invert;
    BindingType type;
    bool writesBack;
};

class ToggleBindingTest : public ValueBindingTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleBindingTest, ToggleFollowsTheVariableAndWritesBackUnlessOneWay) {
    const ToggleCase& c = GetParam();
    auto music = Assets::Create<GlobalBoolVariable>("MusicOn");
    music->SetValue(true);
    Toggle& toggle = Ui::CreateToggle(canvas, "Music", {0, 0}, {80, 80});
    auto& binding = canvas.AddComponent<BindToggleToVariable>();
    binding.toggle = &toggle;
    binding.variable = music;
    binding.invertValue = c.invert;
    binding.bindingType = c.type;
    app.RunFrame();
    // With inversion a true variable shows as an unticked toggle, so both checks compare against
    // invert.
    EXPECT_EQ(toggle.IsOn(), !c.invert);
    music->SetValue(false);
    EXPECT_EQ(toggle.IsOn(), c.invert);

    toggle.SetIsOn(!toggle.IsOn()); // what a click does
    app.RunFrame();
    // Inverted and two-way: the variable is false, so the toggle is on; the click turns it off and
    // the inverted write gives true. One-way, the variable stays false.
    EXPECT_EQ(music->Value(), c.writesBack);
}

// Default is expected to write back just as TwoWay does.
INSTANTIATE_TEST_SUITE_P(Bindings, ToggleBindingTest,
                         ::testing::Values(ToggleCase{"DefaultPlain", false, BindingType::Default, true},
                                           ToggleCase{"TwoWayInverted", true, BindingType::TwoWay, true},
                                           ToggleCase{"OneWayPlain", false, BindingType::OneWay, false},
                                           ToggleCase{"OneWayInverted", true, BindingType::OneWay, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueBindingTest, GlobalFillAmountFollowsTheVariableFromTheFirstFrameUntilDestroyed) {
    auto progress = Assets::Create<GlobalFloatVariable>("LoadingProgress");
    progress->SetValue(0.25f);
    Image& bar = Ui::CreateImage(canvas, "Bar", {0, 0}, {400, 40});
    // The binding sits on an object of its own, so that destroying it leaves the bar to be read.
    SceneObject& host = CreateObject("Binding");
    auto& binding = host.AddComponent<BindFillAmountToGlobalVariable>();
    binding.image = &bar;
    binding.variable = progress;
    // Until the first frame the image keeps its own full fill, although the variable already holds
    // 0.25.
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    app.RunFrame();
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.25f);
    progress->SetValue(0.75f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.75f);
    host.SetActive(false);
    progress->SetValue(0.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f) << "bound for the object's lifetime, not its activity";
    Destroy(&host);
    // Destroy is given a frame to take effect before the variable changes again; the bar must then
    // stay at 0.5 and not go to 0.1.
    app.RunFrame();
    progress->SetValue(0.1f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
}

// The local-variable bindings all live from activation to deactivation.
TEST_F(ValueBindingTest, ButtonClickSetsTheLocalVariableUsingTheButtonOnItsOwnObject) {
    Button& skip = Ui::CreateButton(canvas, "Skip", "", {0, 0}, {200, 80});
    auto& wasSkipped = canvas.AddComponent<LocalBoolVariable>();
    // The button field is left unset, so the setter has to find the Button beside it. The next
    // test sets the field, as its host carries no Button.
    auto& setter = skip.GetSceneObject().AddComponent<SetLocalBoolVariableOnButtonClick>();
    setter.variable = &wasSkipped;
    setter.valueToSet = true;
    app.RunFrame();
    EXPECT_FALSE(wasSkipped.Value());
    skip.Press();
    EXPECT_TRUE(wasSkipped.Value());
}

TEST_F(ValueBindingTest, ButtonClicksAreIgnoredWhileTheSetterIsDeactivated) {
    Button& skip = Ui::CreateButton(canvas, "Skip", "", {0, 0}, {200, 80});
    SceneObject& host = CreateObject("Setter");
    auto& wasSkipped = host.AddComponent<LocalBoolVariable>();
    auto& setter = host.AddComponent<SetLocalBoolVariableOnButtonClick>();
    setter.button = &skip;
    setter.variable = &wasSkipped;
    setter.valueToSet = true;
    app.RunFrame();
    // Only the setter is switched off. The button still takes the press, but the variable must not
    // change. Once enabled again, the setter hears the next press without a frame in between.
    setter.SetEnabled(false);
    skip.Press();
    EXPECT_FALSE(wasSkipped.Value());
    setter.SetEnabled(true);
    skip.Press();
    EXPECT_TRUE(wasSkipped.Value());
}

} // namespace
