/*
 * Follows a change of locale to the objects that react to it. Components are told the current
 * locale when they activate and again at later changes. A state machine built on the same setting
 * switches to the child state whose locale matches, or to the default locale's state. Timing
 * matters throughout: activation needs a frame, the machine needs a second one, and after that
 * changes take effect inside SetSelectedLocale.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Infrastructure/StateMachine.h"
#include "Multiplication/Localization/LocalizationComponent.h"
#include "Multiplication/Localization/LocalizationStateMachine.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::LocalizationSettings;
using Multiplication::Localization::LocalizationComponent;
using Multiplication::Localization::LocalizationState;
using Multiplication::Localization::LocalizationStateMachine;

class RecordingLocalization : public LocalizationComponent {
  public:
    std::vector<std::string> told;

  protected:
    // Overrides the hook the base class calls with a locale, so the list shows both how often and
    // in what order it was called.
    void OnLocalize(const Locale& locale) override { told.push_back(locale.Code()); }
};

class LocaleFollowingTest : public LocalizationTest {
  protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // Gives the tests a known starting locale, which is why "en" comes first in what a
        // component hears.
        LocalizationSettings::SetSelectedLocale(Locale("en"));
    }
    Engine::Application app;
};

TEST_F(LocaleFollowingTest, AComponentIsToldTheLocaleOnActivationAndAtEveryChange) {
    auto& component = Engine::CreateObject("Text").AddComponent<RecordingLocalization>();
    EXPECT_TRUE(component.told.empty()) << "activation waits for the first frame";
    app.RunFrame();
    LocalizationSettings::SetSelectedLocale(Locale("vi"));
    LocalizationSettings::SetSelectedLocale(Locale("vi"));
    LocalizationSettings::SetSelectedLocale(Locale());
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    // Five selections count, the one in SetUp included: "en" arrives on activation, "vi" once
    // because its repeat is no change, the empty locale is passed over, and "de" arrives last.
    EXPECT_EQ(component.told, (std::vector<std::string>{"en", "vi", "de"})) << "never an empty locale";
}

TEST_F(LocaleFollowingTest, AnInactiveComponentHearsNothingAndCatchesUpOnActivation) {
    auto& component = Engine::CreateObject("Text").AddComponent<RecordingLocalization>();
    app.RunFrame();
    component.GetSceneObject().SetActive(false);
    LocalizationSettings::SetSelectedLocale(Locale("fr"));
    LocalizationSettings::SetSelectedLocale(Locale("it"));
    // The component is told during SetActive itself, with no frame in between. It gets the locale
    // of that moment, "it"; the "fr" chosen and replaced while it was inactive is not replayed.
    component.GetSceneObject().SetActive(true);
    EXPECT_EQ(component.told, (std::vector<std::string>{"en", "it"}));
}

TEST_F(LocaleFollowingTest, AComponentActivatedWithoutALocaleWaitsForOne) {
    LocalizationSettings::SetSelectedLocale(Locale());
    auto& component = Engine::CreateObject("Text").AddComponent<RecordingLocalization>();
    app.RunFrame();
    EXPECT_TRUE(component.told.empty());
    // Activation without a locale still leaves the component listening, so the first real locale
    // reaches it directly.
    LocalizationSettings::SetSelectedLocale(Locale("ko"));
    EXPECT_EQ(component.told, std::vector<std::string>{"ko"});
}

// A machine with a state for English, Arabic and Hebrew.
class LocalizationStateMachineTest : public LocaleFollowingTest {
  protected:
    void SetUp() override {
        LocaleFollowingTest::SetUp();
        auto& object = Engine::CreateObject("Layout");
        stateMachine = &object.AddComponent<Infrastructure::StateMachine>();
        // A child carries two components: the State the machine enters and the LocalizationState
        // that says which locale it stands for. Sitting on the same object is what ties them
        // together.
        for (const char* code : {"en", "ar", "he"}) {
            auto& child = Engine::CreateObject(code, &object);
            states.push_back(&child.AddComponent<Infrastructure::State>());
            child.AddComponent<LocalizationState>().locale = Locale(code);
        }
        // The layout starts in English whatever the locale is, so tests can tell the initial state
        // from one chosen by locale.
        stateMachine->initialState = states[0];
        machine = &object.AddComponent<LocalizationStateMachine>();
    }
    // Names the state by its object, which SetUp called after its locale code. Before a state has
    // been entered it gives "none".
    [[nodiscard]] std::string Current() const {
        auto* current = stateMachine->CurrentState();
        return current ? current->GetSceneObject().Name() : "none";
    }

    Infrastructure::StateMachine* stateMachine = nullptr;
    LocalizationStateMachine* machine = nullptr;
    std::vector<Infrastructure::State*> states;
};

TEST_F(LocalizationStateMachineTest, FollowsTheLocaleFromItsSecondFrame) {
    // Set before any frame has run, so "en" after the first frame can come only from initialState.
    // The second frame brings "ar", and later changes need no frame.
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    app.RunFrame();
    EXPECT_EQ(Current(), "en") << "the first frame only waits";
    app.RunFrame();
    EXPECT_EQ(Current(), "ar");
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    EXPECT_EQ(Current(), "he");
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    EXPECT_EQ(Current(), "en");
}

TEST_F(LocalizationStateMachineTest, DiscoversItsStatesInChildOrder) {
    Engine::CreateObject("Not a state", &machine->GetSceneObject());
    const auto& found = machine->States();
    // The object now has four children, and the one without a LocalizationState is passed over
    // without an error.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->Locale(), Locale("en"));
    EXPECT_EQ(found[2]->Locale(), Locale("he"));
}

TEST_F(LocalizationStateMachineTest, ALocaleWithoutAStateShowsTheDefaultLocalesState) {
    machine->defaultLocale = Locale("he");
    // Two frames bring the machine to the point where it follows the setting; before that a change
    // would not move it.
    app.RunFrames(2);
    LocalizationSettings::SetSelectedLocale(Locale("ja"));
    EXPECT_EQ(Current(), "he");
}

TEST_F(LocalizationStateMachineTest, ALocaleWithoutAnyStateIsAnErrorNamingTheLocaleAndTheObject) {
    LogRecorder log;
    app.RunFrames(2);
    // No defaultLocale is assigned here, so nothing stands in for the missing "ja" state. Called
    // directly, the method lets the exception through to the caller.
    EXPECT_THROW(machine->OnLocaleChanged(Locale("ja")), Engine::NotSupportedException);
    bool logged = false;
    for (const auto& line : log.lines)
        logged = logged || (line.level == Engine::LogLevel::Error &&
                            line.message == "Failed to find state for ja locale. Layout");
    EXPECT_TRUE(logged);
    // The search fails before any switch is made, so the layout stays in the state it had.
    EXPECT_EQ(Current(), "en");
    // Through a change of locale the failure is logged and the change still reaches everyone.
    std::vector<std::string> heard;
    // Subscribed after the machine began to listen. Hearing "ja" shows that the machine's
    // exception neither escapes SetSelectedLocale nor cuts off the other subscribers.
    auto later = LocalizationSettings::SelectedLocaleChanged().Subscribe(
        [&](const Locale& locale) { heard.push_back(locale.Code()); });
    LocalizationSettings::SetSelectedLocale(Locale("ja"));
    EXPECT_EQ(heard, std::vector<std::string>{"ja"});
    later.Dispose();
}

TEST_F(LocalizationStateMachineTest, TwoStatesForOneLocaleAreAConfigurationError) {
    auto& child = Engine::CreateObject("ar again", &machine->GetSceneObject());
    child.AddComponent<Infrastructure::State>();
    child.AddComponent<LocalizationState>().locale = Locale("ar");
    // Duplicates are refused outright, since taking the first match would hide the mistake and
    // make the layout depend on child order.
    EXPECT_THROW(machine->OnLocaleChanged(Locale("ar")), Engine::InvalidOperationException);
}

TEST_F(LocalizationStateMachineTest, StopsFollowingWhenDisabledAndDoesNotResumeWhenEnabled) {
    app.RunFrames(2);
    machine->SetEnabled(false);
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    // Enabling again does not renew the subscription: "ar" was missed while disabled, and neither
    // the two frames nor the later "he" moves the layout from "en".
    machine->SetEnabled(true);
    app.RunFrames(2);
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    EXPECT_EQ(Current(), "en");
}

TEST_F(LocalizationStateMachineTest, ADestroyedMachineDoesNothing) {
    app.RunFrame();
    // Destroyed between its waiting frame and the one in which it would begin to follow, so the
    // pending start must not run. The object and its StateMachine remain, which is why the current
    // state can still be read.
    Engine::DestroyImmediate(machine);
    app.RunFrames(2);
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    EXPECT_EQ(Current(), "en");
}

} // namespace
} // namespace Hollowpine::Tests
