/*
 * Runs a TimelinePlayer inside a real Application and watches it through journals, listeners and
 * the objects it drives. Playing or evaluating builds a graph of behaviours from the timeline,
 * frames advance and apply it, and stopping tears it down again. Tests that call RunFor or
 * RunFrames exercise the frame loop, while those that use SetTime and Evaluate sample chosen
 * moments without it. Clip pointers lead into the timeline asset, so the timeline must stay alive
 * for as long as a test reads them.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Timeline/ActivationTrack.h"
#include "Engine/Timeline/SignalTrack.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/Timeline/TransformPositionTrack.h"
#include "TimelineTestSupport.h"

#include <gtest/gtest.h>

using namespace Engine;
using TimelineTests::RecordingBehaviour;
using TimelineTests::RecordingClip;

namespace {

// Gives each test its own application with one object carrying the player under test.
class TimelinePlayerTest : public ::testing::Test {
protected:
    TimelinePlayerTest() : object(CreateObject("Director")), player(object.AddComponent<TimelinePlayer>()) {}
    // One second of 60 frames.
    std::shared_ptr<TimelineAsset> OneSecondTimeline(RecordingClip*& clip) {
        auto timeline = std::make_shared<TimelineAsset>("OneSecond");
        // The clip belongs to the timeline; the caller only gets a pointer to it, valid while the
        // returned timeline is held by someone, usually the player.
        clip = &timeline->AddTrack<TrackAsset>("Recorder").AddClip<RecordingClip>(0, 1);
        return timeline;
    }
    // Has to stay declared before the two references: members are initialised in declaration
    // order, so the application exists by the time CreateObject runs.
    Application app;
    SceneObject& object;
    TimelinePlayer& player;
};

// 0.5 s and then 0.6 s pass the one-second end by 0.1 s, which must bring exactly one notification
// and put the time back to 0.
TEST_F(TimelinePlayerTest, PlaysToTheEndThenTearsDownAndTellsOnce) {
    RecordingClip* clip = nullptr;
    player.SetTimeline(OneSecondTimeline(clip));
    int stops = 0;
    bool graphGoneWhenTold = false;
    (void)player.AddStoppedListener([&](TimelinePlayer& stopped) {
        ++stops;
        // Sampled inside the callback, because a check after the run could not tell whether the
        // graph went before or after the listeners were told.
        graphGoneWhenTold = !stopped.HasGraph();
    });
    player.Play();
    EXPECT_EQ(clip->journal->Count("GraphStart"), 1);
    app.RunFor(0.5);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.5, 1e-6);
    app.RunFor(0.6);
    EXPECT_EQ(player.State(), TimelinePlayState::Stopped);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(graphGoneWhenTold);
    EXPECT_DOUBLE_EQ(player.Time(), 0);
    const auto& entries = clip->journal->entries;
    // Guards the indexing from the back below; ASSERT ends the test here instead of reading out of
    // range.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[entries.size() - 3], "Pause") << "the last frame is inside the clip";
    EXPECT_EQ(entries[entries.size() - 2], "GraphStop");
    EXPECT_EQ(entries.back(), "Destroy");
}

// Stop destroys the first behaviour and the second Play makes another, so two starts stand against
// one destroy: the second graph is still alive when the journal is read. The two resolved entries
// show that CreateBehaviour ran once per graph.
TEST_F(TimelinePlayerTest, EveryPlaybackBuildsFreshBehaviours) {
    RecordingClip* clip = nullptr;
    player.SetTimeline(OneSecondTimeline(clip));
    player.Play();
    player.Stop();
    player.Play();
    EXPECT_EQ(clip->journal->Count("GraphStart"), 2);
    EXPECT_EQ(clip->journal->Count("Destroy"), 1);
    EXPECT_EQ(clip->resolved.size(), 2u);
}

// One end mode with the state and time expected a quarter of a second after the timeline's end.
struct EndModeCase {
    const char* name;
    TimelineEndMode mode;
    TimelinePlayState stateAfter;
    double timeAfter;
};

class TimelineEndModes : public TimelinePlayerTest, public ::testing::WithParamInterface<EndModeCase> {};

// The run lasts 75 frames, 1.25 s of a 1 s timeline. Stop goes back to 0, Hold stays at 1 and
// still counts as Playing, and Loop carries the excess over: 1.25 - 1 = 0.25. Only the mode that
// ends in Stopped may notify the listener.
TEST_P(TimelineEndModes, DecideWhatHappensAtTheEnd) {
    RecordingClip* clip = nullptr;
    player.SetTimeline(OneSecondTimeline(clip));
    player.endMode = GetParam().mode;
    int stops = 0;
    // Released before `stops` goes: a player still playing is stopped when the world is torn down.
    Disposable listener = player.AddStoppedListener([&](TimelinePlayer&) { ++stops; });
    player.Play();
    app.RunFrames(60 + 15); // 1.25 s
    EXPECT_EQ(player.State(), GetParam().stateAfter);
    EXPECT_NEAR(player.Time(), GetParam().timeAfter, 1e-6);
    EXPECT_EQ(stops, GetParam().stateAfter == TimelinePlayState::Stopped ? 1 : 0);
    listener.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Timeline, TimelineEndModes,
                         ::testing::Values(EndModeCase{"Stop", TimelineEndMode::Stop, TimelinePlayState::Stopped, 0},
                                           EndModeCase{"Hold", TimelineEndMode::Hold, TimelinePlayState::Playing, 1},
                                           EndModeCase{"Loop", TimelineEndMode::Loop, TimelinePlayState::Playing, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both players share one timeline asset but keep their own clocks. With the time scale at 0, 30
// frames add nothing to the player on the default update mode and 0.5 s to the unscaled one.
TEST_F(TimelinePlayerTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    RecordingClip* clip = nullptr;
    player.SetTimeline(OneSecondTimeline(clip));
    auto& other = CreateObject("Other").AddComponent<TimelinePlayer>();
    other.SetTimeline(player.Timeline());
    other.updateMode = TimelineUpdateMode::UnscaledGameTime;
    player.Play();
    other.Play();
    Time::SetTimeScale(0);
    app.RunFrames(30);
    // The scale is set through a static call rather than on the fixture, so it is put back before
    // the test ends.
    Time::SetTimeScale(1);
    EXPECT_DOUBLE_EQ(player.Time(), 0);
    EXPECT_NEAR(other.Time(), 0.5, 1e-6);
}

// Twelve frames are 0.2 s. Time must stand still during the paused twelve and then go on from the
// paused value. The single GraphStart shows that Play after Pause reuses the graph, unlike Play
// after Stop.
TEST_F(TimelinePlayerTest, PauseKeepsTimeAndGraphAndPlayResumes) {
    RecordingClip* clip = nullptr;
    player.SetTimeline(OneSecondTimeline(clip));
    player.Play();
    app.RunFrames(12);
    player.Pause();
    const double paused = player.Time();
    app.RunFrames(12);
    EXPECT_DOUBLE_EQ(player.Time(), paused);
    EXPECT_TRUE(player.HasGraph());
    player.Play();
    app.RunFrames(12);
    EXPECT_NEAR(player.Time(), paused + 0.2, 1e-6);
    EXPECT_EQ(clip->journal->Count("GraphStart"), 1);
}

// The first track matches three bindings: by track (d), by full name (c) and by the prefix
// "Section1" (a); the binding by track wins. The Hat track matches both prefixes and takes the
// longer one, b, although the shorter was set first. A track that matches nothing gets an empty
// binding.
TEST_F(TimelinePlayerTest, BindingsGoByTrackThenNameThenLongestPrefix) {
    auto timeline = std::make_shared<TimelineAsset>("Bindings");
    auto& exact = timeline->AddTrack<TrackAsset>("Section1 Transform Track");
    auto& prefixed = timeline->AddTrack<TrackAsset>("Section1 Koala Track");
    auto& longer = timeline->AddTrack<TrackAsset>("Section1 Koala Hat Track");
    auto& unbound = timeline->AddTrack<TrackAsset>("Other");
    player.SetTimeline(timeline);
    auto& a = CreateObject("A");
    auto& b = CreateObject("B");
    auto& c = CreateObject("C");
    auto& d = CreateObject("D");
    player.SetBindingByPrefix("Section1", &a);
    player.SetBindingByPrefix("Section1 Koala Hat", &b);
    player.SetBinding("Section1 Transform Track", &c);
    player.SetGenericBinding(exact, &d);
    EXPECT_EQ(player.GetBinding(exact).Get(), &d);
    EXPECT_EQ(player.GetBinding(prefixed).Get(), &a);
    EXPECT_EQ(player.GetBinding(longer).Get(), &b);
    EXPECT_FALSE(player.GetBinding(unbound));
}

// The first Evaluate builds a graph without Play and resolves "target" to the first object.
// Changing the reference has no effect on that living graph; it takes Stop and a new build to pick
// up the second object, hence two entries and not three.
TEST_F(TimelinePlayerTest, ExposedReferencesResolveWhenTheGraphIsBuilt) {
    RecordingClip* clip = nullptr;
    player.SetTimeline(OneSecondTimeline(clip));
    auto& first = CreateObject("First");
    auto& second = CreateObject("Second");
    player.SetReferenceValue("target", &first);
    player.Evaluate();
    player.SetReferenceValue("target", &second);
    player.Evaluate(); // same graph: nothing is resolved again
    player.Stop();
    player.Play();
    ASSERT_EQ(clip->resolved.size(), 2u);
    EXPECT_EQ(clip->resolved[0], &first);
    EXPECT_EQ(clip->resolved[1], &second);
}

TEST_F(TimelinePlayerTest, ActivationTrackKeepsTheObjectActiveOnlyInsideClips) {
    auto timeline = std::make_shared<TimelineAsset>("Activation");
    timeline->AddTrack<ActivationTrack>("Show").AddActiveClip(0.5, 0.5);
    // The clip ends at 1, so a fixed length of 2 is needed for 1.5 to lie past the clip but still
    // inside the timeline.
    timeline->SetFixedDuration(2);
    player.SetTimeline(timeline);
    auto& target = CreateObject("Target");
    player.SetBinding("Show", &target);
    for (auto [time, active] : {std::pair{0.25, false}, {0.6, true}, {1.5, false}}) {
        player.SetTime(time);
        player.Evaluate();
        EXPECT_EQ(target.ActiveSelf(), active) << "at " << time;
    }
}

TEST_F(TimelinePlayerTest, PositionKeysAreLinearOrEased) {
    auto timeline = std::make_shared<TimelineAsset>("Move");
    auto& clip = timeline->AddTrack<TransformPositionTrack>("Move").AddClip<TransformPositionClip>(0, 2);
    clip.AddKey(0, {0, 0}).AddKey(1, {10, 0}).AddKey(2, {10, 20}, Ease::InQuad);
    player.SetTimeline(timeline);
    auto& target = CreateObject("Target");
    player.SetBinding("Move", &target);
    for (auto [time, expected] : {std::pair{0.5, Vector3{5, 0}}, {1.5, Vector3{10, 5}}, {2.0, Vector3{10, 20}}}) {
        player.SetTime(time);
        player.Evaluate();
        EXPECT_NEAR(target.GetTransform().LocalPosition().x, expected.x, 1e-4) << "at " << time;
        EXPECT_NEAR(target.GetTransform().LocalPosition().y, expected.y, 1e-4) << "at " << time;
    }
}

// Evaluating by hand at time 0 stands right on "Begin" and must stay silent. Played 0.75 s, the
// timeline passes both signals; one more second ends at 0.75 of the second lap and passes both
// again. The fixed duration sets the lap to 1 s.
TEST_F(TimelinePlayerTest, SignalsFireOnceWhenPlaybackReachesThemAndOnEveryLap) {
    auto timeline = std::make_shared<TimelineAsset>("Signals");
    timeline->AddTrack<SignalTrack>("Signals").AddSignal(0, "Begin").AddSignal(0.5, "Middle");
    timeline->SetFixedDuration(1);
    player.SetTimeline(timeline);
    player.endMode = TimelineEndMode::Loop;
    std::vector<std::string> heard;
    (void)player.AddSignalListener([&](const std::string& name) { heard.push_back(name); });
    player.Evaluate();
    EXPECT_TRUE(heard.empty()) << "evaluating by hand fires nothing";
    player.Play();
    app.RunFor(0.75);
    EXPECT_EQ(heard, (std::vector<std::string>{"Begin", "Middle"}));
    app.RunFor(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Begin", "Middle", "Begin", "Middle"}));
}

// Hears signals as a component on the object bound to the signal track, the other route besides a
// listener on the player.
class SignalCounter final : public Component, public ISignalReceiver {
public:
    void OnSignal(const std::string& name) override { received.push_back(name); }
    std::vector<std::string> received;
};

// The listener stops the player while the frame that raised the signal is still being worked
// through. The receiver must still hear the signal exactly once, and the recorder clip, active in
// that same frame, must be destroyed once and not again when the frame finishes.
TEST_F(TimelinePlayerTest, StoppingFromASignalFinishesTheFrameSafely) {
    auto timeline = std::make_shared<TimelineAsset>("Skip");
    timeline->AddTrack<SignalTrack>("Signals").AddSignal(0.1, "Skip");
    RecordingClip& clip = timeline->AddTrack<TrackAsset>("Recorder").AddClip<RecordingClip>(0, 1);
    player.SetTimeline(timeline);
    auto& receiver = CreateObject("Receiver").AddComponent<SignalCounter>();
    player.SetBinding("Signals", &receiver.GetSceneObject());
    (void)player.AddSignalListener([this](const std::string&) { player.Stop(); });
    player.Play();
    app.RunFor(0.2);
    EXPECT_EQ(player.State(), TimelinePlayState::Stopped);
    EXPECT_EQ(receiver.received, std::vector<std::string>{"Skip"});
    EXPECT_EQ(clip.journal->Count("Destroy"), 1);
}

// Reads what the timeline applied this frame from LateUpdate.
class LateReader final : public Component {
public:
    // Must be set before the first frame runs, since LateUpdate dereferences it unchecked.
    SceneObject* target = nullptr;
    std::vector<float> seen;

protected:
    void LateUpdate() override { seen.push_back(target->GetTransform().LocalPosition().x); }
};

// The move covers 60 units in 60 frames, one per frame. Reading 1 and 2 shows that each frame's
// position was already in place; applied after LateUpdate, the values would lag one frame behind.
TEST_F(TimelinePlayerTest, TimelinesApplyBeforeLateUpdate) {
    auto timeline = std::make_shared<TimelineAsset>("Move");
    timeline->AddTrack<TransformPositionTrack>("Move").AddClip<TransformPositionClip>(0, 1).AddKey(0, {0, 0}).AddKey(1, {60, 0});
    player.SetTimeline(timeline);
    auto& target = CreateObject("Target");
    player.SetBinding("Move", &target);
    auto& reader = CreateObject("Reader").AddComponent<LateReader>();
    reader.target = &target;
    player.Play();
    app.RunFrames(2);
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_NEAR(reader.seen[0], 1, 1e-3);
    EXPECT_NEAR(reader.seen[1], 2, 1e-3);
}

TEST_F(TimelinePlayerTest, DestroyingAPlayingPlayerStopsIt) {
    RecordingClip* clip = nullptr;
    // Held here: the destroyed player drops its reference, and the clip is read afterwards.
    const auto timeline = OneSecondTimeline(clip);
    player.SetTimeline(timeline);
    int stops = 0;
    (void)player.AddStoppedListener([&](TimelinePlayer&) { ++stops; });
    player.Play();
    app.RunFrames(3);
    Destroy(&object);
    // The checks wait for one more frame, by which the destruction must have been carried out. The
    // fixture's object and player must not be used from here on.
    app.RunFrame();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(clip->journal->Count("Destroy"), 1);
}

} // namespace
