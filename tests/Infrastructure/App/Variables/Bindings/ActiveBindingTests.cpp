/*
 * Checks the bindings that tie an object's active flag to a boolean variable, in both directions.
 * A binding starts with the first frame; from then on a change of the variable reaches the target
 * at once, while a change of the target is noticed only when a frame runs. The tests therefore
 * place their frames with care: a check before a frame and one after it can expect different
 * values.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/App/Variables/Bindings/BindActiveToBoolVariable.h"
#include "Infrastructure/App/Variables/Bindings/BindActiveToLocalBoolVariable.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
using namespace Hollowpine::Infrastructure::App::Variables::Bindings;
using Hollowpine::Infrastructure::Variables::GlobalBoolVariable;
using Hollowpine::Infrastructure::Variables::LocalBoolVariable;

namespace {

class ActiveBindingTest : public ::testing::Test {
  protected:
    // The binding is placed on the host and not on the panel, so hiding the panel leaves the
    // component's own object active.
    BindActiveToBoolVariable& Bind(bool invert, BindingType type) {
        auto& binding = host.AddComponent<BindActiveToBoolVariable>();
        binding.target = &panel;
        binding.variable = variable;
        binding.invertValue = invert;
        binding.bindingType = type;
        return binding;
    }

    // Declared first because members are initialised in order: the application exists before the
    // variable and the objects are created, and it is destroyed after the fixture's other members.
    Application app;
    std::shared_ptr<GlobalBoolVariable> variable = Assets::Create<GlobalBoolVariable>("IsPanelShown");
    SceneObject& host = CreateObject("Binding");
    SceneObject& panel = CreateObject("Panel");
};

TEST_F(ActiveBindingTest, TwoWayInvertedBindingHidesTheTargetAndWritesTheOppositeBack) {
    variable->SetValue(true);
    // Inverted, the target is active exactly when the variable is false: true hides the panel, and
    // a panel switched on writes false.
    Bind(true, BindingType::TwoWay);
    EXPECT_TRUE(panel.ActiveSelf()) << "nothing is bound before the first frame";
    app.RunFrame();
    EXPECT_FALSE(panel.ActiveSelf()) << "a true variable hides an inverted target";
    EXPECT_TRUE(variable->Value()) << "the first reading agrees with the variable";

    panel.SetActive(true);
    EXPECT_TRUE(variable->Value()) << "the target is read once per frame";
    app.RunFrame();
    EXPECT_FALSE(variable->Value()) << "an activated inverted target turns the variable off";
    EXPECT_TRUE(panel.ActiveSelf());

    variable->SetValue(true);
    EXPECT_FALSE(panel.ActiveSelf()) << "variable changes reach the target at once";
    app.RunFrames(3);
    EXPECT_TRUE(variable->Value()) << "the hidden target now agrees and writes nothing different";
}

TEST_F(ActiveBindingTest, DefaultBindingAlsoWritesBack) {
    variable->SetValue(true);
    // With Default the result must match TwoWay: the panel switched off is written back as false
    // in the next frame.
    Bind(false, BindingType::Default);
    app.RunFrame();
    EXPECT_TRUE(panel.ActiveSelf());
    panel.SetActive(false);
    app.RunFrame();
    EXPECT_FALSE(variable->Value());
}

TEST_F(ActiveBindingTest, OneWayBindingNeverWritesTheVariable) {
    variable->SetValue(true);
    Bind(true, BindingType::OneWay);
    app.RunFrame();
    EXPECT_FALSE(panel.ActiveSelf());
    int writes = 0;
    // Subscribing reports the current value at once, so the counter already stands at 1 before the
    // panel is touched.
    auto listener = variable->Subscribe([&](bool) { ++writes; });
    panel.SetActive(true);
    app.RunFrames(2);
    panel.SetActive(false);
    // Destroying the target must not be taken for a deactivation and written back either.
    Destroy(&panel);
    app.RunFrames(2);
    EXPECT_EQ(writes, 1) << "only the current value, heard on subscribing";
    EXPECT_TRUE(variable->Value());
    listener.Dispose();
}

TEST_F(ActiveBindingTest, VariableChangesKeepDrivingTheTarget) {
    Bind(false, BindingType::TwoWay);
    app.RunFrame();
    // The variable was given no value, so it starts as false and the first frame hides the panel.
    EXPECT_FALSE(panel.ActiveSelf());
    variable->SetValue(true);
    EXPECT_TRUE(panel.ActiveSelf());
    variable->SetValue(false);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(ActiveBindingTest, BindingTargetingItsOwnObjectKeepsWorkingWhileHidden) {
    auto& binding = host.AddComponent<BindActiveToBoolVariable>();
    // Host and target are the same object here, so the binding has to hear the variable while its
    // own object is inactive.
    binding.target = &host;
    binding.variable = variable;
    variable->SetValue(true);
    app.RunFrame();
    variable->SetValue(false);
    EXPECT_FALSE(host.ActiveSelf());
    variable->SetValue(true);
    EXPECT_TRUE(host.ActiveSelf()) << "the binding lives with the object, not with its activity";
}

TEST_F(ActiveBindingTest, DestroyingTheBindingObjectEndsTheBinding) {
    Bind(false, BindingType::TwoWay);
    app.RunFrame();
    Destroy(&host);
    app.RunFrame();
    variable->SetValue(true);
    EXPECT_FALSE(panel.ActiveSelf());
    panel.SetActive(true);
    // Leaves the panel active and the variable false. A binding still alive would write true in
    // the next frame, so a false reading proves that it has ended.
    variable->SetValue(false);
    app.RunFrame();
    EXPECT_FALSE(variable->Value());
}

TEST(LocalActiveBindingTest, InvertedLocalBindingNoticesATargetShownAgainWithinTheFrameItWasHidden) {
    Application app;
    SceneObject& scene = CreateObject("Scene");
    auto& local = scene.AddComponent<LocalBoolVariable>();
    local.runtimeInitialValue = false;
    SceneObject& hint = CreateObject("Hint");
    auto& binding = scene.AddComponent<BindActiveToLocalBoolVariable>();
    binding.variable = &local;
    binding.target = &hint;
    binding.invertValue = true;
    app.RunFrame();
    EXPECT_TRUE(hint.ActiveSelf());
    EXPECT_FALSE(local.Value());
    local.SetValue(true);
    EXPECT_FALSE(hint.ActiveSelf());
    // The last frame saw the hint active and the next one will again, so comparing the two
    // readings would show no change. The binding has to compare the target with the variable:
    // active and inverted means false, but the variable holds true.
    hint.SetActive(true); // back on before any frame has read it off
    app.RunFrame();
    EXPECT_FALSE(local.Value());
}

} // namespace
