/*
 * Checks that a component zeroes one integer variable when it is activated and whenever another
 * one changes. The fixture wires both variables before the first frame, which is when activation
 * happens; later changes act at once, without a frame.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Infrastructure/App/Variables/ResetGlobalIntegerVariable.h"

#include <gtest/gtest.h>

using namespace Engine;
using Hollowpine::Infrastructure::App::Variables::ResetGlobalIntegerVariable;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;

namespace {

class ResetGlobalIntegerVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = Assets::Create<GlobalIntegerVariable>("CurrentLevelIndex");
        target = Assets::Create<GlobalIntegerVariable>("CurrentActionIndex");
        // Any value but 0 would do: it has to show whether the reset happened.
        target->SetValue(4);
        object = &CreateObject("Reset");
        auto& reset = object->AddComponent<ResetGlobalIntegerVariable>();
        reset.source = source;
        reset.target = target;
    }
    Application app;
    std::shared_ptr<GlobalIntegerVariable> source, target;
    // A plain pointer that does not own the object; SetUp fills it in so that tests can switch the
    // object off and on.
    SceneObject* object = nullptr;
};

TEST_F(ResetGlobalIntegerVariableTest, TargetIsZeroedAsSoonAsItIsActivated) {
    EXPECT_EQ(target->Value(), 4) << "activation waits for the first frame";
    app.RunFrame();
    EXPECT_EQ(target->Value(), 0);
}

TEST_F(ResetGlobalIntegerVariableTest, EveryChangeOfTheSourceZeroesTheTargetWhileActive) {
    app.RunFrame();
    // Puts a value back after the reset on activation, so that the zero below can only come from
    // the change of the source.
    target->SetValue(2);
    source->SetValue(1);
    EXPECT_EQ(target->Value(), 0);
}

TEST_F(ResetGlobalIntegerVariableTest, DeactivatedComponentLeavesTheTargetAlone) {
    app.RunFrame();
    object->SetActive(false);
    target->SetValue(2);
    source->SetValue(1);
    EXPECT_EQ(target->Value(), 2);
    // The source does not change here; activation alone clears the 2.
    object->SetActive(true);
    EXPECT_EQ(target->Value(), 0) << "reactivation hears the current value again";
}

} // namespace
