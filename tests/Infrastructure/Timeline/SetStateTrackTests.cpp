/*
 * Plays tracks that write to a state machine and to a bool variable, and checks what remains once
 * a clip has ended. The first test lets the frame loop drive the player, the second sets times by
 * hand and evaluates without running frames. Both bind the scene object that carries the
 * component, not the component itself.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Timeline/Variables/LocalBoolVariableTrack.h"
#include "Infrastructure/Timeline/Variables/SetStateTrack.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Hollowpine::Timeline::Variables;
using Hollowpine::Infrastructure::State;
using Hollowpine::Infrastructure::StateMachine;

namespace {

TEST(SetStateTrack, AClipThatEndsLeavesTheMachineInItsState) {
    Application app;
    auto& machineObject = CreateObject("Machine");
    auto& idle = machineObject.CreateChild("Idle").AddComponent<State>();
    auto& wave = machineObject.CreateChild("Wave").AddComponent<State>();
    auto& machine = machineObject.AddComponent<StateMachine>();
    machine.initialState = &idle;
    // One frame brings the machine into its initial state, so the later change to wave can be put
    // down to the timeline.
    app.RunFrame();
    ASSERT_EQ(machine.CurrentState(), &idle);

    auto timeline = std::make_shared<TimelineAsset>("Greeting");
    // The clip spans 0.25 to 0.5 s. It names its state by an exposed name, which SetReferenceValue
    // on the player connects to the real State.
    timeline->AddTrack<SetStateTrack>("States").AddClip(0.25, 0.25).settings.State.exposedName = "wave";
    auto& player = CreateObject("Director").AddComponent<TimelinePlayer>(timeline);
    player.SetBinding("States", &machineObject);
    player.SetReferenceValue("wave", &wave);
    player.Play();
    app.RunFor(0.2);
    EXPECT_EQ(machine.CurrentState(), &idle);
    app.RunFor(0.2);
    EXPECT_EQ(machine.CurrentState(), &wave);
    app.RunFor(0.5);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(machine.CurrentState(), &wave);
}

TEST(LocalBoolVariableTrack, TheLastClipWithWeightWinsOverThePresentValue) {
    Application app;
    auto& object = CreateObject("Flags");
    auto& flag = object.AddComponent<Hollowpine::Infrastructure::Variables::LocalBoolVariable>();
    auto timeline = std::make_shared<TimelineAsset>("Flags");
    auto& track = timeline->AddTrack<LocalBoolVariableTrack>("Flag");
    track.AddClip(0, 2).settings.value = true;
    // Lies over the first clip from 1 to 1.5 s.
    track.AddClip(1, 0.5).settings.value = false;
    timeline->SetFixedDuration(3);
    auto& player = object.AddComponent<TimelinePlayer>(timeline);
    player.SetBinding("Flag", &object);
    // At 0.5 and 1.75 s the first clip is alone and gives true; at 1.25 s both apply and the later
    // one gives false. At 2.5 s no clip applies, so the true from the step before stays.
    for (auto [time, expected] : {std::pair{0.5, true}, {1.25, false}, {1.75, true}, {2.5, true}}) {
        player.SetTime(time);
        player.Evaluate();
        EXPECT_EQ(flag.Value(), expected) << "at " << time;
    }
}

} // namespace
