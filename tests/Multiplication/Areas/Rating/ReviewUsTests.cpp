/*
 * Checks when the review offer is due and what follows from each answer to it. Selector builds a
 * state machine whose selector component picks one of two states from two shared variables and a
 * store hook; Offer runs the dialog with scripted answers and returns the clicks it reported. Both
 * halves use the same reviewed variable, which the dialog sets and the selector reads.
 */
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/Areas/Rating/ReviewUs.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
namespace Rating = Hollowpine::Multiplication::Areas::Rating;
using Hollowpine::Infrastructure::State;
using Hollowpine::Infrastructure::StateMachine;
using Hollowpine::Infrastructure::Variables::GlobalBoolVariable;
using Hollowpine::Multiplication::App::UI::Dialogs::ModalDialogResult;

namespace {

class ReviewUsTest : public Hollowpine::Tests::SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        completed = Assets::Create<GlobalBoolVariable>("Completed");
        reviewed = Assets::Create<GlobalBoolVariable>("Reviewed");
    }
    Rating::ReviewUsStateSelector& Selector(bool storeTakesReviews) {
        auto& object = CreateObject("Offer");
        auto& machine = object.AddComponent<StateMachine>();
        required = &CreateObject("Required", &object).AddComponent<State>();
        notRequired = &CreateObject("NotRequired", &object).AddComponent<State>();
        // Starts on the state that offers nothing, so reaching the other one takes a decision by
        // the selector.
        machine.initialState = Ref<State>(notRequired);
        auto& selector = object.AddComponent<Rating::ReviewUsStateSelector>();
        selector.reviewRequiredState = Ref<State>(required);
        selector.reviewNotRequiredState = Ref<State>(notRequired);
        selector.gameCompletedVariable = completed;
        selector.appWasReviewedVariable = reviewed;
        selector.reviewsCanBeRequested = [storeTakesReviews] { return storeTakesReviews; };
        app.RunFrames(2);
        return selector;
    }
    // Runs the offer with the given answers and returns the "ReviewUsClicked" properties.
    std::vector<std::pair<std::string, std::string>> Offer(ModalDialogResult answer, bool gatePassed) {
        auto& object = CreateObject("Dialog");
        auto& offer = object.AddComponent<Rating::ReviewUsDialog>();
        offer.appWasReviewedVariable = reviewed;
        // Both hooks are coroutines that capture the answers by value, but the copies live in the
        // closures, so offer must keep these until the task is done.
        offer.ask = [answer]() -> Task<ModalDialogResult> { co_return answer; };
        offer.challengeUser = [this, gatePassed](std::string context) -> Task<bool> {
            contexts.push_back(context);
            co_return gatePassed;
        };
        auto task = offer.RequestReviewAsync();
        EXPECT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 1.0));
        std::vector<std::pair<std::string, std::string>> clicks;
        // Reads all clicks reported so far, so a test that runs Offer twice has to clear the
        // events in between.
        for (const auto& event : analytics->Named("ReviewUsClicked"))
            clicks.emplace_back(*event.parameters.Find("selectedOk"), *event.parameters.Find("parentsGatePassed"));
        return clicks;
    }

    std::shared_ptr<GlobalBoolVariable> completed, reviewed;
    State* required = nullptr;
    State* notRequired = nullptr;
    std::vector<std::string> contexts;
};

TEST_F(ReviewUsTest, OfferIsDueOnlyForACompletedUnreviewedGameOnAStoreThatTakesReviews) {
    auto& selector = Selector(true);
    EXPECT_EQ(selector.CurrentState(), notRequired);
    // No frame runs between these lines: the state must change within SetValue itself.
    completed->SetValue(true);
    EXPECT_EQ(selector.CurrentState(), required);
    reviewed->SetValue(true);
    EXPECT_EQ(selector.CurrentState(), notRequired);
}

TEST_F(ReviewUsTest, DesktopBuildNeverOffers) {
    // Completed and not reviewed would make the offer due, so the store hook is the only thing
    // that holds it back.
    completed->SetValue(true);
    EXPECT_EQ(Selector(false).CurrentState(), notRequired);
}

TEST_F(ReviewUsTest, ClosingTheGateOpensNothingAndLeavesTheOfferDue) {
    const auto clicks = Offer(ModalDialogResult::Ok, false);
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::string>>{{"True", "False"}}));
    // Agreeing is not enough: the variable stays false until the gate is passed, so the offer can
    // come up again.
    EXPECT_FALSE(reviewed->Value());
    EXPECT_EQ(contexts, std::vector<std::string>{"ReviewUsDialog"});
}

TEST_F(ReviewUsTest, PassingTheGateMarksTheGameReviewed) {
    const auto clicks = Offer(ModalDialogResult::Ok, true);
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::string>>{{"True", "True"}}));
    EXPECT_TRUE(reviewed->Value());
}

TEST_F(ReviewUsTest, NotNowAsksNoGateAndAnAbortedQuestionSendsNothing) {
    // A refusal is still reported, with the gate flag False because no gate was shown; only the
    // aborted question reports nothing.
    EXPECT_EQ(Offer(ModalDialogResult::Cancel, true), (std::vector<std::pair<std::string, std::string>>{{"False", "False"}}));
    EXPECT_TRUE(contexts.empty());
    analytics->events.clear();
    EXPECT_TRUE(Offer(ModalDialogResult::Aborted, true).empty());
}

} // namespace
