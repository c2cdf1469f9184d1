/*
 * Follows help hints through their life: not due, due, and reviewed by the user. The status is a
 * variable kept in encrypted preferences, so a second status object with the same name acts as the
 * next run of the game. One group of tests covers that storage and the stage that makes a hint
 * due. The others build small scenes in which a pointer component shows a hand or a highlight from
 * the status and writes the status back on a touch or click.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/PointerEvents.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"
#include "Multiplication/App/Help/EnableHelpForUIActionStage.h"
#include "Multiplication/App/Help/LevelActionHelpPointer.h"
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"
#include "Multiplication/App/Help/UIHelpPointer.h"
#include "Multiplication/App/Levels/PointerDownTrigger.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Multiplication::App::Help;
using Hollowpine::Infrastructure::Variables::LocalBoolVariable;
using Hollowpine::Multiplication::App::Levels::PointerDownTrigger;

namespace {

class HelpTest : public ::testing::Test {
  protected:
    // Keeps preferences in memory under a fixed key, so tests leave nothing on the machine and a
    // later status object can decrypt what an earlier one wrote. TearDown undoes each of these
    // global settings.
    void SetUp() override {
        store = std::make_shared<MemoryPreferenceStore>();
        Preferences::SetCurrent(store);
        EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 9));
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        Preferences::SetCurrent(nullptr);
        EncryptedPreferences::ResetKey();
    }
    // A status asset as a new run of the game would create it.
    static std::shared_ptr<SettingsHelpActionStatusVariable> Status(const std::string& name,
                                                                    const std::string& key = {}) {
        // Built directly and not as a shared asset, so it holds no value from an earlier object
        // and has to read the store.
        auto status = std::make_shared<SettingsHelpActionStatusVariable>();
        status->SetName(name);
        status->settingsKeyName = key;
        return status;
    }

    std::unique_ptr<Application> app = std::make_unique<Application>();
    std::shared_ptr<MemoryPreferenceStore> store;
};

TEST_F(HelpTest, MissingKeyReadsTheInitialValueUnderTheDefaultKey) {
    auto status = Status("Inventory");
    status->InitialValue = HelpActionStatus::ShouldBeShown;
    EXPECT_EQ(status->Key(), "settings_Inventory");
    EXPECT_EQ(status->Value(), HelpActionStatus::ShouldBeShown);

    auto named = Status("Inventory", "   ");
    EXPECT_EQ(named->Key(), "settings_Inventory") << "a white-space key name counts as empty";
    EXPECT_EQ(Status("Inventory", "Help.Inventory")->Key(), "Help.Inventory");
}

TEST_F(HelpTest, StatusIsStoredEncryptedAndReadByTheNextRun) {
    auto status = Status("MapHint");
    int notifications = 0;
    // Subscribing delivers the present value (1), the first write is a change (2), and the
    // repeated write is equal and silent.
    auto subscription = status->AsObservable().Subscribe([&](HelpActionStatus) { ++notifications; });
    status->SetValue(HelpActionStatus::ReviewedByUser);
    status->SetValue(HelpActionStatus::ReviewedByUser);
    EXPECT_EQ(notifications, 2) << "the current value, then one change";
    EXPECT_FALSE(store->HasKey("settings_MapHint")) << "the key is kept hashed";
    // ReviewedByUser is stored as the integer 2. The fallback of -1 matches no expected status, so
    // a missing entry could not pass for a stored one.
    EXPECT_EQ(EncryptedPreferences::GetInt("settings_MapHint", -1), 2);
    EXPECT_EQ(Status("MapHint")->Value(), HelpActionStatus::ReviewedByUser);
    subscription.Dispose();
}

// The status a hint has before the stage runs, and the one it must have after it. Only Initial
// moves on, so running the stage again cannot bring back a hint the user has already seen.
struct EnableCase {
    const char* name;
    HelpActionStatus before;
    HelpActionStatus after;
};

class EnableHelpStageTest : public HelpTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(EnableHelpStageTest, MakesAHintDueOnlyWhenItWasNotDueYet) {
    auto status = Status("Hint");
    status->SetValue(GetParam().before);
    auto& stage = CreateObject("EnableHelp").AddComponent<EnableHelpForUIActionStage>();
    stage.state = status;
    auto task = stage.Run();
    // No frame has been run, so the stage must finish within the call to Run.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(status->Value(), GetParam().after);
    // Reads through a new status object, which shows that the result is in the store and not only
    // in memory.
    EXPECT_EQ(Status("Hint")->Value(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, EnableHelpStageTest,
    ::testing::Values(EnableCase{"Initial", HelpActionStatus::Initial, HelpActionStatus::ShouldBeShown},
                      EnableCase{"AlreadyDue", HelpActionStatus::ShouldBeShown, HelpActionStatus::ShouldBeShown},
                      EnableCase{"AlreadySeen", HelpActionStatus::ReviewedByUser, HelpActionStatus::ReviewedByUser}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelActionHelpPointerTest : public HelpTest {
  protected:
    void SetUp() override {
        // Must come first: the status reads and writes the preferences, which need the memory
        // store and the key in place.
        HelpTest::SetUp();
        status = Status("KoalaHint");
        Build();
    }
    // Creates a whole new scene around the current status and points the members at it. A test can
    // call it again after replacing the status to act out a new run; the earlier scene is not
    // removed.
    void Build() {
        auto& scene = CreateObject("Scene");
        visible = &scene.AddComponent<LocalBoolVariable>();
        target = &scene.CreateChild("Koala").AddComponent<BoxCollider2D>();
        hand = &scene.CreateChild("Hand");
        idle = &scene.CreateChild("HandIdle").AddComponent<TimelinePlayer>();
        pointer = &scene.AddComponent<LevelActionHelpPointer>();
        pointer->isVisible = visible;
        pointer->touchableObject = target;
        pointer->state = status;
        pointer->handPointer = hand;
        pointer->idleTimeline = idle;
        // The pointer's fields are all filled in before this first frame, so it starts up with a
        // complete set of references.
        app->RunFrame();
    }
    [[nodiscard]] bool Shown() const { return hand->ActiveSelf() && idle->GetSceneObject().ActiveSelf(); }
    // Not simply the opposite of Shown. If only one of the hand and the idle timeline were active,
    // both functions would return false and either check would fail.
    [[nodiscard]] bool Hidden() const { return !hand->ActiveSelf() && !idle->GetSceneObject().ActiveSelf(); }
    void Touch() {
        PointerEventData event;
        // Build adds no PointerDownTrigger to the target, so a touch depends on one having been
        // attached while the pointer was set up.
        target->GetSceneObject().GetComponent<PointerDownTrigger>()->OnPointerDown(event);
    }

    std::shared_ptr<SettingsHelpActionStatusVariable> status;
    LocalBoolVariable* visible = nullptr;
    Collider2D* target = nullptr;
    SceneObject* hand = nullptr;
    TimelinePlayer* idle = nullptr;
    LevelActionHelpPointer* pointer = nullptr;
};

TEST_F(LevelActionHelpPointerTest, DueAndVisibleHintShowsAfterTheDelayAndATouchHidesItForGood) {
    EXPECT_TRUE(Hidden()) << "not due yet";
    status->SetValue(HelpActionStatus::ShouldBeShown);
    visible->SetValue(true);
    // The hint counts as active as soon as it is both due and visible, although the hand itself is
    // still waiting for the delay.
    EXPECT_TRUE(pointer->IsActive().Value());
    // Hidden after 2.9 seconds and shown after 3.1, which puts the delay at about 3 seconds
    // without depending on the exact frame.
    app->RunFor(2.9);
    EXPECT_TRUE(Hidden());
    app->RunFor(0.2);
    EXPECT_TRUE(Shown());

    Touch();
    EXPECT_TRUE(Hidden()) << "hidden at once";
    EXPECT_EQ(status->Value(), HelpActionStatus::ReviewedByUser);

    // The next run of the game reads the status back and never shows the hand.
    status = Status("KoalaHint");
    Build();
    visible->SetValue(true);
    // Longer than the 3.1 seconds after which the hand appeared before, so the stored status is
    // what keeps it hidden.
    app->RunFor(4);
    EXPECT_TRUE(Hidden());
}

TEST_F(LevelActionHelpPointerTest, HintThatStopsBeingVisibleWithinTheDelayNeverAppears) {
    status->SetValue(HelpActionStatus::ShouldBeShown);
    visible->SetValue(true);
    app->RunFor(1);
    // Withdrawn one second into the delay. The further 5 seconds would be ample for a showing that
    // had only been postponed.
    visible->SetValue(false);
    app->RunFor(5);
    EXPECT_TRUE(Hidden());
}

TEST_F(LevelActionHelpPointerTest, DeactivationCancelsTheShowing) {
    status->SetValue(HelpActionStatus::ShouldBeShown);
    visible->SetValue(true);
    app->RunFor(1);
    // The status and the visibility still ask for the hint, so only the disabled component can be
    // what stops it.
    pointer->SetEnabled(false);
    app->RunFor(5);
    EXPECT_TRUE(Hidden());
}

class UIHelpPointerTest : public HelpTest {
  protected:
    // Writes the status before the pointer exists, because the pointer decides on activation
    // whether to show its content. The frame at the end lets it start with all its fields set.
    UIHelpPointer& Make(HelpActionStatus current, bool updateOnClick = true) {
        status = Status("ShopHint");
        status->SetValue(current);
        auto& root = CreateObject("Shop");
        button = &root.CreateChild("ShopButton").AddComponent<Button>();
        content = &root.CreateChild("Highlight");
        auto& pointer = root.AddComponent<UIHelpPointer>();
        pointer.button = button;
        pointer.helpContent = content;
        pointer.state = status;
        pointer.updateStateOnClick = updateOnClick;
        app->RunFrame();
        return pointer;
    }
    std::shared_ptr<SettingsHelpActionStatusVariable> status;
    Button* button = nullptr;
    SceneObject* content = nullptr;
};

TEST_F(UIHelpPointerTest, DueHintShowsUntilTheNextActivationAfterTheClick) {
    auto& pointer = Make(HelpActionStatus::ShouldBeShown);
    EXPECT_TRUE(content->ActiveSelf());
    button->Press();
    EXPECT_EQ(status->Value(), HelpActionStatus::ReviewedByUser);
    EXPECT_TRUE(content->ActiveSelf()) << "stays until the next activation";
    // The click has already stored the new status, but the content is only checked again when the
    // component is switched off and on.
    pointer.SetEnabled(false);
    pointer.SetEnabled(true);
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(UIHelpPointerTest, HintNotDueShowsNothingAndAClickChangesNothing) {
    Make(HelpActionStatus::Initial);
    EXPECT_FALSE(content->ActiveSelf());
    // A click marks a hint as reviewed only if it was due. Otherwise a hint could be used up
    // before it was ever shown.
    button->Press();
    EXPECT_EQ(status->Value(), HelpActionStatus::Initial);
}

TEST_F(UIHelpPointerTest, WithoutUpdateOnClickTheHintStaysDue) {
    Make(HelpActionStatus::ShouldBeShown, false);
    EXPECT_TRUE(content->ActiveSelf());
    // With updateStateOnClick off the click leaves the status alone, so the hint would show again
    // on the next activation.
    button->Press();
    EXPECT_EQ(status->Value(), HelpActionStatus::ShouldBeShown);
}

} // namespace
