/*
 * Drives the parent gate from outside, by taps, injected keys and the back key, and checks when it
 * opens, refuses or gives up. The fixture builds the gate on a dialog layer with a fixed year;
 * Open starts a challenge and waits for the gate to take input, Type taps the digits, and the
 * returned task carries the verdict. The last fixture uses PassParentalGateAsync instead, which
 * puts up its own gate and removes it afterwards.
 */
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"
#include "Multiplication/App/UI/Parents/ParentGatePanel.h"
#include "Multiplication/App/UI/Parents/ParentGateScenesGuard.h"
#include "tests/Multiplication/App/UI/Dialogs/DialogTestSupport.h"

namespace Hollowpine::Multiplication::App::UI::Parents {
namespace {

using Dialogs::Testing::DialogFixture;

// Pinned so that the birth years below keep their ages whatever the clock says: 2008 stays 18
// here.
constexpr int ThisYear = 2026;

class ParentGateTest : public DialogFixture {
  protected:
    ParentGateTest() {
        layer = &Dialogs::ModalDialogManager::CreateDialogLayer();
        guard = &BuildParentGate(*layer);
        // Replaced before the first frame and before any challenge, so no entry is judged by the
        // real clock.
        gate().currentYear = [] { return ThisYear; };
        app.RunFrame();
    }
    ParentGatePanel& gate() { return *guard->panel; }
    std::string Display() { return gate().display->GetText(); }
    // Opens the gate and runs until it takes digits.
    Engine::Task<bool> Open(std::string context = "Parents") {
        auto challenge = guard->ChallengeUser(std::move(context));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // the task.
        EXPECT_TRUE(app.RunUntil([this] { return gate().WaitingForUserInput(); }, 3.0));
        app.RunFor(0.5);
        return challenge;
    }
    void Type(const std::string& digits) {
        for (char digit : digits) TapOn(*gate().digitButtons[digit - '0']);
    }
    std::vector<std::string> GateStatuses() const {
        std::vector<std::string> statuses;
        // Collects the statuses of all gate events so far, so a second challenge in one test would
        // add to the list of the first.
        for (const auto& event : analytics->Named("ParentGate")) {
            EXPECT_EQ(*event.parameters.Find("context"), "Parents");
            statuses.push_back(*event.parameters.Find("status"));
        }
        return statuses;
    }

    Engine::SceneObject* layer = nullptr;
    ParentGateScenesGuard* guard = nullptr;
};

struct YearCase {
    const char* name;
    std::string year;
    bool passes;
};

class ParentGateYearTest : public ParentGateTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(ParentGateYearTest, OpensForAgesFrom18To109) {
    auto challenge = Open();
    // No confirm key is tapped: the fourth digit alone starts the check.
    Type(GetParam().year);
    if (GetParam().passes) {
        EXPECT_FALSE(gate().WaitingForUserInput());
        ASSERT_TRUE(app.RunUntil([&] { return challenge.IsCompleted(); }, 3.0));
        EXPECT_TRUE(challenge.Result());
        EXPECT_EQ(GateStatuses(), (std::vector<std::string>{"Opened", "Passed"}));
    } else {
        // Red and shaking, then empty and waiting again.
        EXPECT_EQ(gate().display->color, gate().wrongColor);
        ASSERT_TRUE(app.RunUntil([&] { return gate().WaitingForUserInput(); }, 2.0));
        EXPECT_EQ(Display(), "----");
        EXPECT_EQ(gate().display->color, gate().displayColor);
        // A wrong year leaves the task pending, so the caller waits on until a right year or a
        // cancel.
        EXPECT_FALSE(challenge.IsCompleted());
    }
}

// Both ends of the range are inside it: 2026 - 2008 = 18 and 2026 - 1917 = 109 pass, while 17 and
// 110 fail. 2030 gives -4 and 2026 gives 0, both below 18.
INSTANTIATE_TEST_SUITE_P(Years, ParentGateYearTest,
                         ::testing::Values(YearCase{"Age18", "2008", true}, YearCase{"Age17", "2009", false},
                                           YearCase{"Age109", "1917", true}, YearCase{"Age110", "1916", false},
                                           YearCase{"Age40", "1986", true}, YearCase{"FutureYear", "2030", false},
                                           YearCase{"ThisYear", "2026", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParentGateTest, ThreeDigitsAreNeverCheckedAndShowDashesForTheRest) {
    auto challenge = Open();
    EXPECT_EQ(Display(), "----");
    Type("198");
    EXPECT_EQ(Display(), "198-");
    // Two seconds go by to show that within that time no timer checks or clears a partial entry.
    app.RunFor(2.0);
    EXPECT_TRUE(gate().WaitingForUserInput());
    EXPECT_FALSE(challenge.IsCompleted());
}

TEST_F(ParentGateTest, ALeadingZeroIsReplacedByTheNextDigit) {
    auto challenge = Open();
    Type("0");
    EXPECT_EQ(Display(), "0---");
    Type("1");
    EXPECT_EQ(Display(), "1---");
}

TEST_F(ParentGateTest, DeleteEmptiesAOneDigitEntryAndIsOffWhenEmpty) {
    auto challenge = Open();
    EXPECT_FALSE(gate().deleteButton->Interactable());
    Type("7");
    EXPECT_TRUE(gate().deleteButton->Interactable());
    TapOn(*gate().deleteButton);
    EXPECT_EQ(Display(), "----");
    EXPECT_FALSE(gate().deleteButton->Interactable());
}

TEST_F(ParentGateTest, AFullEntryTakesNoMoreDigits) {
    auto challenge = Open();
    Type("20");
    for (const auto& key : gate().digitButtons) EXPECT_TRUE(key->Interactable());
    Type("08");
    for (const auto& key : gate().digitButtons) EXPECT_FALSE(key->Interactable());
}

TEST_F(ParentGateTest, AfterAWrongYearTheNextTryIsCheckedAgain) {
    auto challenge = Open();
    // 2020 is age 6, so the gate refuses and empties itself; 1980 is age 46 and must pass on the
    // same task.
    Type("2020");
    ASSERT_TRUE(app.RunUntil([&] { return gate().WaitingForUserInput(); }, 2.0));
    Type("1980");
    ASSERT_TRUE(app.RunUntil([&] { return challenge.IsCompleted(); }, 3.0));
    EXPECT_TRUE(challenge.Result());
}

TEST_F(ParentGateTest, AKeyboardTypesTheYearAndBackspaceDeletes) {
    auto challenge = Open();
    Engine::Input::InjectText("19a8");
    app.RunFrame();
    EXPECT_EQ(Display(), "198-") << "a letter is no digit";
    Engine::Input::InjectKey(Engine::Key::Backspace);
    app.RunFrame();
    EXPECT_EQ(Display(), "19--");
    // An Arabic keyboard's ٨٠ is 80.
    Engine::Input::InjectText("\u0668\u0660");
    app.RunFrame();
    ASSERT_TRUE(app.RunUntil([&] { return challenge.IsCompleted(); }, 3.0));
    EXPECT_TRUE(challenge.Result());

    // A closed gate hears no keys.
    Engine::Input::InjectKey(Engine::Key::Backspace);
    app.RunFrame();
    EXPECT_EQ(Display(), "1980");
}

TEST_F(ParentGateTest, CloseButtonAndBackKeyGiveUp) {
    auto first = Open();
    TapOn(*gate().closeButton);
    ASSERT_TRUE(app.RunUntil([&] { return first.IsCompleted(); }, 3.0));
    EXPECT_FALSE(first.Result());
    EXPECT_EQ(GateStatuses(), (std::vector<std::string>{"Opened", "Closed"}));
    EXPECT_FALSE(gate().GetSceneObject().ActiveSelf());

    // The same gate is opened again, so closing it must leave it ready for another challenge.
    auto second = Open();
    PressBack();
    ASSERT_TRUE(app.RunUntil([&] { return second.IsCompleted(); }, 3.0));
    EXPECT_FALSE(second.Result());
}

class PassParentalGateTest : public DialogFixture {};

TEST_F(PassParentalGateTest, ShowsTheGateOverTheScreenAndRemovesItAfterwards) {
    auto passed = PassParentalGateAsync("Parents");
    ParentGatePanel* gate = nullptr;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            auto* layer = Engine::SceneManager::ActiveScene().Find("ModalDialog");
            // Searched anew on each poll, so the test need not know in which frame the layer
            // appears.
            gate = layer ? layer->GetComponentInChildren<ParentGatePanel>() : nullptr;
            return gate && gate->WaitingForUserInput();
        },
        3.0));
    // This gate has no pinned year, so the entry is worked out from the panel's own LocalYear; an
    // age of 30 lies well inside 18 to 109.
    const int adult = ParentGatePanel::LocalYear() - 30;
    for (char digit : std::to_string(adult)) TapOn(*gate->digitButtons[digit - '0']);
    ASSERT_TRUE(app.RunUntil([&] { return passed.IsCompleted(); }, 3.0));
    EXPECT_TRUE(passed.Result());
    // The layer may outlive the result by a frame, so one more runs before the search.
    app.RunFrame();
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Find("ModalDialog"), nullptr);
}

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::Parents
