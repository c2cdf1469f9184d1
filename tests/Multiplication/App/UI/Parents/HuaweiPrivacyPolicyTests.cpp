/*
 * Runs the privacy policy manager through a table of builds and answers, and checks how often it
 * asks, what it remembers and whether the app quits. Each case replaces the manager's two hooks,
 * runs a few frames and then compares the counter and flags with the row.
 */
#include "Engine/Core/SceneObject.h"
#include "Multiplication/App/UI/Parents/HuaweiPrivacyPolicyDialogManager.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <gtest/gtest.h>

namespace Parents = Hollowpine::Multiplication::App::UI::Parents;
using Hollowpine::Multiplication::App::UI::Dialogs::ModalDialogResult;

namespace {

struct PolicyCase {
    const char* name;
    bool applies;
    bool acceptedBefore;
    ModalDialogResult answer;
    // Number of times the question may appear: 0 where the policy does not apply or was accepted
    // before, otherwise 1.
    int asked;
    bool acceptedAfter;
    bool quits;
};

class HuaweiPrivacyPolicyTest : public Hollowpine::Tests::SceneTestWorld,
                                public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(HuaweiPrivacyPolicyTest, AsksOnlyWhereItAppliesAndActsOnTheAnswer) {
    const auto& param = GetParam();
    if (param.acceptedBefore) store->SetInt(Parents::HuaweiPrivacyPolicyDialogManager::AcceptedKey, 1);
    int asked = 0;
    auto& manager = Engine::CreateObject("Policy").AddComponent<Parents::HuaweiPrivacyPolicyDialogManager>();
    manager.policyApplies = [&param] { return param.applies; };
    // A coroutine lambda reads its captures through the closure object, so manager.ask must keep
    // this closure until the task has ended. The locals it refers to outlive the frames run below.
    manager.ask = [&asked, &param]() -> Engine::Task<ModalDialogResult> {
        ++asked;
        co_return param.answer;
    };
    app.RunFrames(4);
    EXPECT_EQ(asked, param.asked);
    EXPECT_EQ(Parents::HuaweiPrivacyPolicyDialogManager::PrivacyPolicyWasAccepted(), param.acceptedAfter);
    EXPECT_EQ(app.IsQuitRequested(), param.quits);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, HuaweiPrivacyPolicyTest,
    ::testing::Values(PolicyCase{"OtherBuildOrLanguage", false, false, ModalDialogResult::Cancel, 0, false, false},
                      PolicyCase{"AcceptedOnce", true, true, ModalDialogResult::Cancel, 0, true, false},
                      PolicyCase{"Accepting", true, false, ModalDialogResult::Ok, 1, true, false},
                      PolicyCase{"RefusingEndsTheGame", true, false, ModalDialogResult::Cancel, 1, false, true},
                      PolicyCase{"AbortedDoesNothing", true, false, ModalDialogResult::Aborted, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
