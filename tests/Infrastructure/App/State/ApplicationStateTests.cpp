/*
 * Checks that components follow one shared ApplicationStateVariable, and that others write to it.
 * A test wires its components to the variable through their public fields, runs a frame so that
 * they start and subscribe, then changes the state and checks the effect. SetState reaches its
 * listeners at once, so many checks follow it directly; timelines, scene loads and destroyed
 * objects need further frames. The time scale and the audio pause are global, so a test that
 * changes them has to leave them running.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/App/State/ApplicationStateMachine.h"
#include "Infrastructure/App/State/ApplicationStateObject.h"
#include "Infrastructure/App/State/BindActiveToVariable.h"
#include "Infrastructure/App/State/GameRunningStateManager.h"
#include "Infrastructure/App/State/SetApplicationState.h"
#include "Infrastructure/StateMachine.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Hollowpine::Infrastructure::App::State;
using Hollowpine::Infrastructure::StateMachine;

namespace {

class ApplicationStateTest : public ::testing::Test {
protected:
    ApplicationStateTest() {
        variable = Assets::Create<ApplicationStateVariable>("CurrentAppState");
        playing = Assets::Create<ApplicationState>("Playing");
        paused = Assets::Create<ApplicationState>("Paused");
        menu = Assets::Create<ApplicationState>("Menu");
        // The variable reads as playing before a frame has run, so the components' first update
        // sees that state unless a test sets another.
        variable->InitialValue = playing;
    }
    // A timeline player whose timeline lasts `seconds`, counting its playbacks.
    TimelinePlayer& MakeTimeline(const std::string& name, int& plays) {
        // The counter is captured by reference, so it has to stay alive for as long as the
        // timeline can be played.
        auto timeline = std::make_shared<TimelineAsset>(name);
        // At 60 frames a second this is 15 frames; the 30 frames that tests run after a change
        // then last 0.5 s, enough for one timeline to end.
        timeline->SetFixedDuration(0.25);
        auto& player = CreateObject(name).AddComponent<TimelinePlayer>(timeline);
        (void)player.AddPlayedListener([&plays](TimelinePlayer&) { ++plays; });
        return player;
    }
    // Declared first, so the application exists before the constructor body creates the assets and
    // is destroyed after the fixture's pointers to them.
    Application app;
    std::shared_ptr<ApplicationStateVariable> variable;
    ApplicationStatePtr playing, paused, menu;
};

TEST_F(ApplicationStateTest, TheMachineFollowsMappedStatesAndIgnoresUnmappedOnes) {
    auto& root = CreateObject("Screens");
    auto& playingState = root.CreateChild("Playing").AddComponent<LocalApplicationState>();
    playingState.state = playing;
    auto& pausedState = root.CreateChild("Paused").AddComponent<LocalApplicationState>();
    pausedState.state = paused;
    auto& machine = root.AddComponent<StateMachine>();
    machine.initialState = &playingState;
    // This component links the two sides: it listens to the variable and moves the StateMachine on
    // the same object to the child whose LocalApplicationState names the new state.
    root.AddComponent<ApplicationStateMachine>().applicationState = variable;
    app.RunFrame();
    EXPECT_EQ(machine.CurrentState(), &playingState);
    variable->SetState(paused);
    EXPECT_EQ(machine.CurrentState(), &pausedState);
    variable->SetState(menu); // no child stands for it
    // A state without a child leaves the machine where it was, so the paused screen stays active
    // instead of nothing being shown.
    EXPECT_EQ(machine.CurrentState(), &pausedState);
    EXPECT_TRUE(pausedState.GetSceneObject().ActiveSelf());
}

TEST_F(ApplicationStateTest, AnAlreadyShownObjectReplaysNoShowTimelines) {
    int shows = 0;
    auto& show = MakeTimeline("Show", shows);
    auto& object = CreateObject("Hud");
    auto& follower = object.AddComponent<ApplicationStateObject>();
    follower.applicationState = variable;
    // Both states used here are in the list, so going from playing to menu asks for a show of
    // something already visible.
    follower.enabledForStates = {playing, menu};
    follower.showTimelines = {&show};
    // Lets the very first update animate as well, so the count of 0 below comes from the object
    // being visible already, not from animation being off.
    follower.updateWithAnimation = true;
    app.RunFrames(3);
    variable->SetState(menu);
    app.RunFrames(30);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(shows, 0);
}

TEST_F(ApplicationStateTest, TheFirstStateHidesAtOnceWithoutAnimationAndLaterChangesAnimate) {
    int shows = 0, hides = 0;
    auto& show = MakeTimeline("Show", shows);
    auto& hide = MakeTimeline("Hide", hides);
    auto& object = CreateObject("PauseMenu");
    auto& follower = object.AddComponent<ApplicationStateObject>();
    follower.applicationState = variable;
    follower.enabledForStates = {paused};
    follower.showTimelines = {&show};
    follower.hideTimelines = {&hide};
    app.RunFrame();
    EXPECT_FALSE(object.ActiveSelf()) << "hidden on the first frame";
    // updateWithAnimation is left at its default here, and the first update hides the object
    // without playing the hide timeline.
    EXPECT_EQ(hides, 0);
    variable->SetState(paused);
    EXPECT_TRUE(object.ActiveSelf()) << "an inactive object still follows the state";
    app.RunFrames(30);
    EXPECT_EQ(shows, 1);
    variable->SetState(playing);
    // SetState starts the hide timeline, and the object is deactivated when that ends, not before.
    // Deactivating it at once would cut the fade short.
    EXPECT_TRUE(object.ActiveSelf()) << "stays visible while the hide timeline plays";
    app.RunFrames(30);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(object.ActiveSelf());
}

// A pause that comes back while the panel is still fading out (a second pause key
// right after going on): the panel must not vanish with the game paused behind it.
TEST_F(ApplicationStateTest, AShowAskedWhileTheHideTimelinePlaysBringsTheObjectBack) {
    int shows = 0, hides = 0;
    auto& show = MakeTimeline("Show", shows);
    auto& hide = MakeTimeline("Hide", hides);
    auto& object = CreateObject("PauseMenu");
    auto& follower = object.AddComponent<ApplicationStateObject>();
    follower.applicationState = variable;
    follower.enabledForStates = {paused};
    follower.showTimelines = {&show};
    follower.hideTimelines = {&hide};
    app.RunFrame();
    variable->SetState(paused);
    app.RunFrames(30);
    variable->SetState(playing);
    // At 60 frames a second, 3 frames are 0.05 s of the 0.25 s timeline, so the pause returns in
    // the middle of the hiding.
    app.RunFrames(3);
    variable->SetState(paused);
    // Long enough for the rest of the hide and a whole show, about 0.45 s together, so a late
    // deactivation would be noticed.
    app.RunFrames(60);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(object.ActiveSelf()) << "hidden for good although the state wants it shown";
    // One show for the first pause and one for the return.
    EXPECT_EQ(shows, 2) << "comes back through its show timelines";
    // And it still goes when the state leaves again.
    variable->SetState(playing);
    app.RunFrames(30);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(ApplicationStateTest, ASceneLoadDuringPauseResumesTimeAndSound) {
    SceneManager::Register("NextScene", [](Scene& scene) { scene.CreateObject("Content"); });
    auto& object = CreateObject("RunningState");
    auto& manager = object.AddComponent<GameRunningStateManager>();
    manager.applicationState = variable;
    manager.pauseGameState = paused;
    app.RunFrame();
    variable->SetState(paused);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(AudioListener::IsPaused());
    auto load = SceneManager::LoadSceneAsync("NextScene");
    // The load has to finish although the time scale is 0, so waiting for it cannot depend on
    // scaled time.
    ASSERT_TRUE(app.RunUntil([&] { return load->IsDone(); }, 2));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(AudioListener::IsPaused());
    // The load resumes time and sound without touching the state, so the variable still says
    // paused while the game runs.
    EXPECT_EQ(variable->Value(), paused);
    EXPECT_TRUE(manager.IsAlive()) << "the manager survives scene loads";
    // The variable still holds paused; going through menu makes the next line a real change, which
    // must pause again after the load.
    variable->SetState(menu);
    variable->SetState(paused);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    variable->SetState(playing);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

// A level entering its next stage in the pause (the stage before ended on the frame the
// focus went) sets the stage's speed; the game must not run on behind the pause. A scene
// load still resumes for good.
TEST_F(ApplicationStateTest, ThePauseHoldsAgainstASpeedSetMeanwhileUntilASceneLoad) {
    SceneManager::Register("NextScene", [](Scene& scene) { scene.CreateObject("Content"); });
    auto& manager = CreateObject("RunningState").AddComponent<GameRunningStateManager>();
    manager.applicationState = variable;
    manager.pauseGameState = paused;
    app.RunFrame();
    variable->SetState(paused);
    Time::SetTimeScale(1.2f);
    // The pause is put back within this frame, not at the moment the speed is set.
    app.RunFrame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(AudioListener::IsPaused());
    auto load = SceneManager::LoadSceneAsync("NextScene");
    ASSERT_TRUE(app.RunUntil([&] { return load->IsDone(); }, 2));
    // The state is still paused, so these frames would bring the 0 back if the load had not ended
    // the hold.
    app.RunFrames(3);
    // The scale is 1, not 1.2: the speed set during the pause is not kept for later.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(AudioListener::IsPaused());
    variable->SetState(playing);
    Time::SetTimeScale(1.2f);
    app.RunFrames(3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.2f) << "a speed of the running game is its own";
    // Nor does a change between two running states touch it (a level's first frame sets
    // the running state while its story already runs fast).
    variable->SetState(menu);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.2f);
    // The scale is global and would otherwise carry 1.2 into the next test.
    Time::SetTimeScale(1);
}

TEST_F(ApplicationStateTest, BindActiveToVariableShowsTheTargetOnlyInItsState) {
    // The binder sits on an object of its own, so hiding the target leaves its subscription in
    // place and it can show the target again.
    auto& owner = CreateObject("Binder");
    auto& target = CreateObject("Banner");
    auto& binder = owner.AddComponent<BindActiveToVariable>();
    binder.applicationState = variable;
    binder.state = menu;
    binder.target = &target;
    app.RunFrame();
    EXPECT_FALSE(target.ActiveSelf());
    variable->SetState(menu);
    EXPECT_TRUE(target.ActiveSelf());
}

TEST_F(ApplicationStateTest, BindActiveToVariableOnItsOwnObjectHidesItselfAndStopsFollowing) {
    auto& banner = CreateObject("Banner");
    // With no target set, the binder switches the object it sits on.
    auto& binder = banner.AddComponent<BindActiveToVariable>();
    binder.applicationState = variable;
    binder.state = playing;
    app.RunFrame();
    EXPECT_TRUE(banner.ActiveSelf());
    variable->SetState(menu);
    EXPECT_FALSE(banner.ActiveSelf());
    variable->SetState(playing);
    EXPECT_FALSE(banner.ActiveSelf()) << "its subscription went with the deactivation";
    banner.SetActive(true);
    // The frame lets the reactivated binder subscribe again. The state is playing, its own, so it
    // stays visible until menu comes.
    app.RunFrame();
    variable->SetState(menu);
    EXPECT_FALSE(banner.ActiveSelf()) << "reactivated, it follows again";
}

TEST_F(ApplicationStateTest, SetStateWhenTimelineStoppedSetsTheCompleteState) {
    int plays = 0;
    auto& intro = MakeTimeline("Intro", plays);
    auto& setter = CreateObject("Setter").AddComponent<SetStateWhenTimelineStopped>();
    setter.applicationState = variable;
    setter.timeline = &intro;
    setter.completeState = menu;
    // The setter must be listening before the timeline plays. The 0.5 s afterwards outlast its
    // 0.25 s, so the stop falls within them.
    app.RunFrame();
    intro.Play();
    app.RunFor(0.5);
    EXPECT_EQ(variable->Value(), menu);
}

TEST_F(ApplicationStateTest, SetStateOnStartAndOnButtonClickSetTheirState) {
    auto& starter = CreateObject("Starter").AddComponent<SetStateOnStart>();
    starter.applicationState = variable;
    starter.stateToSet = menu;
    auto& button = CreateObject("PauseButton").AddComponent<Button>();
    auto& clicker = CreateObject("Clicker").AddComponent<SetStateOnButtonClick>();
    clicker.button = &button;
    clicker.applicationState = variable;
    clicker.stateToSet = paused;
    // No frame has run yet, so SetStateOnStart has not acted and the initial state still holds.
    EXPECT_EQ(variable->Value(), playing);
    app.RunFrame();
    EXPECT_EQ(variable->Value(), menu);
    button.Press();
    EXPECT_EQ(variable->Value(), paused);
    // Moves the state away from paused, so that the second click has something to change.
    variable->SetState(playing);
    button.Press();
    EXPECT_EQ(variable->Value(), paused) << "every click sets it";
}

TEST_F(ApplicationStateTest, AStateMappedByADestroyedChildChangesNothing) {
    auto& root = CreateObject("Screens");
    auto& playingState = root.CreateChild("Playing").AddComponent<LocalApplicationState>();
    playingState.state = playing;
    auto& menuState = root.CreateChild("Menu").AddComponent<LocalApplicationState>();
    menuState.state = menu;
    auto& machine = root.AddComponent<StateMachine>();
    machine.initialState = &playingState;
    root.AddComponent<ApplicationStateMachine>().applicationState = variable;
    app.RunFrame();
    Destroy(&menuState.GetSceneObject());
    // Lets the destruction take effect before menu is set. The machine then treats menu like a
    // state without a child and stays on playing.
    app.RunFrame();
    variable->SetState(menu);
    EXPECT_EQ(machine.CurrentState(), &playingState);
}

} // namespace
