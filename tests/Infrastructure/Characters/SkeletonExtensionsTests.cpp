// The helpers that hang on a character's animation events and skins: a sound per event
// held back by its throttle, the log of a character's track entries, the hammer shown
// alone with the default skin switched off, the hammer's effect started and stopped by
// events, and a hand's gesture along a path and back.
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/Characters/HandController.h"
#include "Infrastructure/Characters/SkeletonAnimationListener.h"
#include "Infrastructure/Characters/SkeletonExtensions/HammerEffects.h"
#include "Infrastructure/Characters/SkeletonExtensions/PlayAudioClipForSkeletonEvent.h"
#include "Infrastructure/Characters/SkeletonExtensions/SkeletonHammer.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Hollowpine::Tests {
namespace {

using Engine::Skeletal::SkeletonRenderer;
namespace Characters = Infrastructure::Characters;

// Puts an idling koala in a running app with a null audio backend that records what is played.
// Tests either call a component directly or let the koala's animations raise the events it listens
// to.
class SkeletonEventsTest : public ::testing::Test {
protected:
    SkeletonEventsTest() {
        Engine::AudioDevice::Use(backend);
        renderer = &koala.AddComponent<SkeletonRenderer>();
        renderer->Initialize(SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json"));
        renderer->Play(0, "idle", true);
    }
    // Closes the device in the destructor's body, while the app, the koala and the backend are
    // still alive, as members are destroyed only afterwards.
    ~SkeletonEventsTest() override { Engine::AudioDevice::Close(); }

    // Every event of the character by name, as the runtime tells it.
    std::vector<std::string>& CountEvents() {
        // The listener stays on the state and captures this, so the returned list keeps growing
        // while frames run. A second call would add a second listener and record each event twice.
        renderer->State()->AddListener([this](Engine::Skeletal::AnimationEventType type, Engine::Skeletal::TrackEntry&,
                                              const Engine::Skeletal::Event* event) {
            if (type == Engine::Skeletal::AnimationEventType::Event && event) events.push_back(event->data->name);
        });
        return events;
    }
    [[nodiscard]] std::size_t Plays() const { return backend->Played().size(); }

    // Members are built in this order: the app has to exist before the koala is created, and both
    // before the constructor's body uses them.
    std::shared_ptr<Engine::NullAudioBackend> backend = std::make_shared<Engine::NullAudioBackend>();
    Engine::Application app;
    Engine::SceneObject& koala = Engine::CreateObject("Koala");
    SkeletonRenderer* renderer = nullptr;
    std::vector<std::string> events;
};

// Sets up a sound for the "step" event with a throttle of 0.25 s. The values are set before the
// first frame runs.
class FootstepsTest : public SkeletonEventsTest {
protected:
    FootstepsTest() {
        source = &koala.AddComponent<Engine::AudioSource>();
        steps = &koala.AddComponent<Characters::PlayAudioClipForSkeletonEvent>();
        steps->character = renderer;
        steps->eventName = "step";
        steps->audioSource = source;
        steps->audioClip = Engine::AudioClip::CreateNull("step", 0.1);
        steps->eventThrottleRaiseTimeInSeconds = 0.25f;
    }
    Engine::AudioSource* source = nullptr;
    Characters::PlayAudioClipForSkeletonEvent* steps = nullptr;
};

TEST_F(FootstepsTest, TheFirstEventSoundsAtOnceAndOneWithinTheThrottleDoesNot) {
    app.RunFrame();
    ASSERT_LT(Engine::Time::TimeSinceStart(), 0.25) << "early in the run, where a last play at 0 would hold it back";
    // Called directly instead of through an animation, so the test alone decides when events come.
    EXPECT_TRUE(steps->OnSkeletonEvent());
    // The last time is empty until something has played, so it may be read only after a successful
    // play.
    const double first = *steps->LastEventRaisedTimeInSeconds();
    app.RunFor(0.1);
    EXPECT_FALSE(steps->OnSkeletonEvent()) << "repeated within the throttle";
    // If the refused event at 0.1 s had moved the mark, the next one would come only 0.2 s after
    // it and be refused as well.
    EXPECT_EQ(*steps->LastEventRaisedTimeInSeconds(), first) << "only a play counts as the last one";
    app.RunFor(0.2);
    EXPECT_TRUE(steps->OnSkeletonEvent()) << "0.3 s after the play";
    EXPECT_EQ(Plays(), 2u);
}

TEST_F(FootstepsTest, ThrottleFollowsGameTime) {
    app.RunFrame();
    EXPECT_TRUE(steps->OnSkeletonEvent());
    Engine::Time::SetTimeScale(0.5f);
    app.RunFor(0.4);  // 0.2 s of game time
    EXPECT_FALSE(steps->OnSkeletonEvent());
    Engine::Time::SetTimeScale(1);
    // Brings the game time since the play to 0.2 + 0.1 = 0.3 s, past the 0.25 s throttle.
    app.RunFor(0.1);
    EXPECT_TRUE(steps->OnSkeletonEvent());
}

TEST_F(FootstepsTest, WalkAnimationsStepsPlayTheSoundOthersDoNot) {
    steps->eventThrottleRaiseTimeInSeconds = 0;
    // Counts events of any name, so equal numbers below also mean that the walk raises nothing but
    // steps.
    auto& seen = CountEvents();
    app.RunFrame();
    renderer->Play(0, "walk", true);
    app.RunFor(1.0);
    ASSERT_GE(seen.size(), 2u) << "the walk keys a step every 0.4 s";
    EXPECT_EQ(Plays(), seen.size()) << "one sound per step without a throttle";
    for (const auto& played : backend->Played())
        EXPECT_EQ(played.clip, steps->audioClip);
    renderer->Play(0, "jump", false);
    // Cleared after the switch to the jump, so the steps of the walk do not count against it.
    backend->ClearPlayed();
    app.RunFor(1.0);
    EXPECT_EQ(Plays(), 0u) << "a landing is not a step";
}

TEST_F(FootstepsTest, AQuickWalkPlaysNoTwoStepsWithinTheThrottle) {
    app.RunFrame();
    auto walk = renderer->Play(0, "walk", true);
    // At three times the speed the 0.4 s between steps shrink to 0.13 s. Two intervals make 0.27
    // s, so about every second step can pass the 0.25 s throttle.
    walk->timeScale = 3;  // a step every 0.13 s
    std::vector<double> times;
    renderer->State()->AddListener(
        [&](Engine::Skeletal::AnimationEventType type, Engine::Skeletal::TrackEntry&, const Engine::Skeletal::Event*) {
            // Looks at the last play time on each event and keeps it only when it has changed, so
            // a throttled step adds nothing. The check for an empty time comes before it is read.
            if (type == Engine::Skeletal::AnimationEventType::Event && steps->LastEventRaisedTimeInSeconds() &&
                (times.empty() || times.back() != *steps->LastEventRaisedTimeInSeconds()))
                times.push_back(*steps->LastEventRaisedTimeInSeconds());
        });
    app.RunFor(2.0);
    ASSERT_GE(times.size(), 2u);
    // One collected time per recorded play, so the gaps checked below leave no play out.
    EXPECT_EQ(Plays(), times.size());
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GT(times[i] - times[i - 1], 0.25) << "play " << i;
}

TEST_F(FootstepsTest, AnInactiveCharacterMakesNoSound) {
    app.RunFrame();
    // Only the sound component is switched off; the koala goes on walking and raising steps.
    steps->SetEnabled(false);
    renderer->Play(0, "walk", true);
    app.RunFor(1.0);
    EXPECT_EQ(Plays(), 0u);
    steps->SetEnabled(true);
    app.RunFor(1.0);
    EXPECT_GT(Plays(), 0u) << "listening again once active";
}

// Collects the text of the log lines written while a test runs, for comparison with what the
// animation listener reports.
class ListenerTest : public SkeletonEventsTest {
protected:
    ListenerTest() {
        logId = Engine::Log::AddListener([this](const Engine::LogLine& line) { lines.push_back(line.message); });
    }
    // The log is not part of the fixture and its listener captures this, so it must be removed
    // before the lines go away.
    ~ListenerTest() override { Engine::Log::RemoveListener(logId); }
    // Compares whole lines, so one wrong digit in a time or a duration counts as not logged.
    [[nodiscard]] bool Logged(const std::string& text) const {
        for (const auto& line : lines)
            if (line == text) return true;
        return false;
    }
    Engine::Log::ListenerId logId = 0;
    std::vector<std::string> lines;
};

TEST_F(ListenerTest, LogsTheStagesItsFlagsChoose) {
    auto& listener = koala.AddComponent<Characters::SkeletonAnimationListener>();
    listener.skeletonAnimation = renderer;
    // Switched off before the first frame, so no line about disposal may appear in the first half
    // of the test.
    listener.animationDispose = false;
    app.RunFrame();
    std::ostringstream wave;
    // The expected numbers go through a stream with default formatting, which matches the text to
    // the listener's without fixing the animation's length in the test.
    wave << renderer->GetSkeleton()->Data().FindAnimation("wave")->Duration();
    renderer->Play(1, "wave", false);
    EXPECT_TRUE(Logged("[1]: wave started. TrackTime: 0, Duration: " + wave.str()));
    app.RunFor(0.5);
    // Read before the track is cleared, since the entry is no longer current afterwards.
    const float reached = renderer->State()->GetCurrent(1)->trackTime;
    std::ostringstream time;
    time << reached;
    renderer->State()->ClearTrack(1);
    EXPECT_TRUE(Logged("[1]: wave ended. TrackTime: " + time.str() + ", Duration: " + wave.str()))
        << "with the time the entry had reached";
    for (const auto& line : lines)
        EXPECT_EQ(line.find("disposed"), std::string::npos) << "its flag is off: " << line;
    listener.animationEnd = false;
    lines.clear();
    renderer->Play(1, "wave", false);
    // Takes over track 1 before a frame has run, so the wave is interrupted at track time 0.
    renderer->Play(1, "jump", false);
    EXPECT_TRUE(Logged("[1]: wave interrupted. TrackTime: 0, Duration: " + wave.str()));
    // With animationEnd off, the interruption is still told but the end of the replaced wave is
    // not.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("ended"), std::string::npos) << line;
}

TEST_F(ListenerTest, ARebuiltCharacterIsStillHeard) {
    auto& listener = koala.AddComponent<Characters::SkeletonAnimationListener>();
    listener.skeletonAnimation = renderer;
    app.RunFrame();
    // Loads the character anew under a listener that is already attached, which has to hear the
    // rebuilt one without being set up again.
    renderer->Initialize(SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json"));
    // Drops whatever the rebuild logged. Exactly one line afterwards shows that the start is
    // heard, and not twice.
    lines.clear();
    renderer->Play(2, "wave", true);
    ASSERT_EQ(lines.size(), 1u);
    // A search backwards from position 0 can match only at the start, so this tests the beginning
    // of the line and leaves time and duration open.
    EXPECT_EQ(lines[0].rfind("[2]: wave started.", 0), 0u);
}

TEST(SkeletonAnimationListenerLine, NamesTrackEntryStageTimeAndDuration) {
    Engine::Skeletal::TrackEntry entry;
    entry.trackIndex = 5;
    EXPECT_EQ(Characters::SkeletonAnimationListener::Line(entry, "ended"), "[5]: <none> ended. TrackTime: 0, Duration: 0");
}

class HammerTest : public SkeletonEventsTest {
protected:
    // Finds a skin by name in the data of the loaded koala, so the pointer belongs to the very
    // skeleton the test looks at.
    [[nodiscard]] Characters::SkinPointer Skin(const char* name) const {
        return renderer->GetSkeleton()->Data().FindSkin(name);
    }
};

TEST_F(HammerTest, HammerAloneFollowsTheChoiceWithoutTheDefaultSkin) {
    Engine::ReactiveProperty<Characters::SkinPointer> chosen(Skin("hammer/hammer"));
    auto& hammer = koala.AddComponent<Characters::SkeletonAnimationHammer>();
    hammer.skeletonAnimation = renderer;
    // The hammer follows the observable, so later choices are made through the chosen property and
    // not on the component.
    hammer.category = chosen.AsObservable();
    ASSERT_NE(renderer->PartFor("head"), nullptr) << "the whole koala before the first frame";
    app.RunFrame();
    EXPECT_FALSE(renderer->GetSkeleton()->DefaultSkinFallback());
    EXPECT_NE(renderer->PartFor("hammer"), nullptr);
    EXPECT_EQ(renderer->PartFor("head"), nullptr) << "the koala's own parts are not shown";
    // Checked without running a frame: a new choice takes effect as soon as the value is set.
    chosen.SetValue(Skin("hammer/none"));
    EXPECT_EQ(renderer->PartFor("hammer"), nullptr) << "the empty paw shows nothing";
    // The choice changes while the koala is inactive. Turning it on again must fetch the current
    // value, as no further change follows to announce it.
    koala.SetActive(false);
    chosen.SetValue(Skin("hammer/hammer"));
    koala.SetActive(true);
    EXPECT_NE(renderer->PartFor("hammer"), nullptr) << "the choice made meanwhile arrives on activation";
}

TEST_F(HammerTest, DisabledDefaultSkinShowsOnlyTheGivenSkin) {
    auto& only = koala.AddComponent<Characters::DisableDefaultSkin>();
    only.target = renderer;
    // The crown has no mouth of its own, so a mouth found below could only come from the default
    // skin.
    only.skinAsset = Skin("hat/crown");
    app.RunFrame();
    EXPECT_NE(renderer->PartFor("hat"), nullptr);
    EXPECT_EQ(renderer->PartFor("mouth"), nullptr) << "no default mouth behind the crown";
}

// Starts the effect on "land", which the jump raises, and stops it on "step", which the walk
// raises, so tests steer it by playing animations.
class HammerEffectsTest : public HammerTest {
protected:
    HammerEffectsTest() {
        effects = &koala.AddComponent<Characters::HammerEffects>();
        effects->skeletonAnimation = renderer;
        effects->category = worn.AsObservable();
        effects->startEffectEventName = "land";
        effects->stopEffectEventName = "step";
        // Returns a factory for the given name, which creates a child under the parent handed to
        // it and counts the call in made. The count also shows effects that have since been
        // replaced.
        const auto effect = [this](const char* name) {
            return [this, name](Engine::SceneObject& parent) -> Engine::SceneObject& {
                ++made;
                return parent.CreateChild(name);
            };
        };
        effects->effects = {{"hammer_wood", effect("Sparks")}, {"hammer_gold", effect("Glitter")}};
        app.RunFrame();
    }
    // Playing the jump again starts it from the beginning, so each call brings one more landing.
    void Land() {
        renderer->Play(0, "jump", false);
        app.RunFor(1.0);  // lands at 0.75 s
    }
    // Looks only at the koala's direct children, which is where the factories put the effects.
    [[nodiscard]] int Children(const char* name) const {
        int count = 0;
        for (int i = 0; i < koala.ChildCount(); ++i)
            if (koala.GetChild(i)->Name() == name) ++count;
        return count;
    }

    // Has its value before the constructor's body hands it to the component, so the wooden hammer
    // is worn from the start.
    Engine::ReactiveProperty<std::string> worn{std::string("hammer_wood")};
    Characters::HammerEffects* effects = nullptr;
    int made = 0;
};

TEST_F(HammerEffectsTest, StartEventMakesTheWornHammersEffectAndStopEventEndsIt) {
    Land();
    ASSERT_NE(effects->Effect(), nullptr);
    EXPECT_EQ(effects->Effect()->Name(), "Sparks");
    EXPECT_EQ(effects->Effect()->Parent(), &koala);
    renderer->Play(0, "walk", true);
    // 0.1 s of walking is enough to raise the first step, which ends the effect.
    app.RunFor(0.1);
    EXPECT_EQ(effects->Effect(), nullptr);
    // One more frame runs before the children are counted, so the check covers the object in the
    // scene and not just the component's pointer.
    app.RunFrame();
    EXPECT_EQ(Children("Sparks"), 0);
}

TEST_F(HammerEffectsTest, TheEffectFollowsTheChoiceAndAHammerWithoutOneShowsNone) {
    worn.SetValue("hammer_gold");
    Land();
    ASSERT_NE(effects->Effect(), nullptr);
    EXPECT_EQ(effects->Effect()->Name(), "Glitter");
    // Has no entry among the effects. The landing that follows must still end the glitter, though
    // it has nothing to put in its place.
    worn.SetValue("hammer_none");
    Land();
    EXPECT_EQ(effects->Effect(), nullptr) << "the last one was ended, none begun";
    app.RunFrame();
    EXPECT_EQ(Children("Glitter"), 0);
}

TEST_F(HammerEffectsTest, ASecondStartReplacesTheFirstEffect) {
    Land();
    Land();
    app.RunFrame();
    // Both landings made an effect, so the single child counted below is the second one and the
    // first was removed.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Children("Sparks"), 1) << "never two at once";
}

TEST_F(HammerEffectsTest, InactiveEffectsHearNoEvents) {
    effects->SetEnabled(false);
    Land();
    EXPECT_EQ(made, 0);
    // Landings missed while disabled are not made up for: the count goes from 0 to 1, not to 2.
    effects->SetEnabled(true);
    Land();
    EXPECT_EQ(made, 1);
}

// Gives a hand its own position and angle away from the path, so that following the path and
// coming back can be told apart.
class HandControllerTest : public ::testing::Test {
protected:
    HandControllerTest() {
        path.GetTransform().SetPosition({10, 0, 0});
        along = &path.AddComponent<Hollowpine::Timeline::Tweens::SplinePathComponent>();
        // The points are local to the path object at x = 10, so in the world the path runs from
        // (10, 0) to (10, 100).
        along->path = Engine::SplinePath({{0, 0, 0}, {0, 100, 0}});
        hand.GetTransform().SetPosition({5, 5, 0});
        hand.GetTransform().SetEulerAngles({0, 0, 30});
        controller = &hand.AddComponent<Characters::HandController>();
        controller->spline = along;
        controller->target = &hand;
        app.RunFrame();
    }
    Engine::Application app;
    Engine::SceneObject& path = Engine::CreateObject("Path");
    Engine::SceneObject& hand = Engine::CreateObject("Hand");
    Hollowpine::Timeline::Tweens::SplinePathComponent* along = nullptr;
    Characters::HandController* controller = nullptr;
};

TEST_F(HandControllerTest, GoesAlongTheWholePathInTwoSecondsFacingItAndComesBack) {
    controller->DoAction();
    EXPECT_EQ(controller->InitialPosition(), (Engine::Vector3{5, 5, 0}));
    // Half of the two seconds gives y = 50 on the 100 long path. The wider tolerance there leaves
    // room for where the frames fall.
    app.RunFor(1.0);
    EXPECT_NEAR(hand.GetTransform().Position().x, 10, 1e-3f) << "on the path, in the world";
    EXPECT_NEAR(hand.GetTransform().Position().y, 50, 1.5f) << "evenly, half way at half time";
    EXPECT_NEAR(hand.GetTransform().EulerAngles().z, 90, 1e-2f) << "facing up the path";
    // 2.1 s in all, just past the end, when position and angle must both be back at their start.
    app.RunFor(1.1);
    EXPECT_FALSE(controller->Moving());
    EXPECT_EQ(hand.GetTransform().Position(), (Engine::Vector3{5, 5, 0}));
    EXPECT_NEAR(hand.GetTransform().EulerAngles().z, 30, 1e-3f);
}

TEST_F(HandControllerTest, AnUprightHandKeepsItsAngleAndAStopPutsItBack) {
    // Without facing, the angle stays at the hand's own 30 degrees instead of turning to the
    // path's 90.
    controller->faceAlongPath = false;
    controller->DoAction();
    app.RunFor(0.5);
    EXPECT_NEAR(hand.GetTransform().EulerAngles().z, 30, 1e-3f);
    EXPECT_GT(hand.GetTransform().Position().y, 5);
    // The position is checked with no frame in between, so the stop itself has to put the hand
    // back.
    controller->Stop();
    EXPECT_EQ(hand.GetTransform().Position(), (Engine::Vector3{5, 5, 0}));
}

TEST_F(HandControllerTest, AGestureAgainStartsFromWhereTheHandStood) {
    controller->DoAction();
    app.RunFor(0.5);
    // A quarter of the way along, the hand is near (10, 25). Taking that as the new start would
    // leave it there after the second gesture.
    controller->DoAction();
    EXPECT_EQ(controller->InitialPosition(), (Engine::Vector3{5, 5, 0})) << "not a point on the way";
    app.RunFor(2.1);
    EXPECT_EQ(hand.GetTransform().Position(), (Engine::Vector3{5, 5, 0}));
}

TEST_F(HandControllerTest, FollowsGameTime) {
    // With game time standing still, DoAction alone moves the hand to the start of the path, and
    // 0.5 s of frames add nothing.
    Engine::Time::SetTimeScale(0);
    controller->DoAction();
    app.RunFor(0.5);
    EXPECT_EQ(hand.GetTransform().Position(), (Engine::Vector3{10, 0, 0})) << "at the path's start, not moving";
    // The scale is set through a static call and not on the fixture's app, so it is put back to
    // normal for whatever runs next.
    Engine::Time::SetTimeScale(1);
}

} // namespace
} // namespace Hollowpine::Tests
