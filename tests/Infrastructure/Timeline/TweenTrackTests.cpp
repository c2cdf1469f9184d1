/*
 * Drives tween tracks over fake scene components and checks the values they leave behind. A test
 * adds a track and its clips to the fixture's timeline, binds the track's name to a target, moves
 * the time, then reads the component. Most tests jump to an exact time with EvaluateAt, while
 * others play through application frames, where the frame step limits precision. Two parameterised
 * suites run one check over several track types or settings. The binding name must equal the name
 * given to AddTrack, since that string alone links them.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageColorTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageFillAmountTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageSourceTrack.h"
#include "Infrastructure/Timeline/Text/TextDisplayTrack.h"
#include "Infrastructure/Timeline/Tweens/RotationTransformTweenTrack.h"
#include "Infrastructure/Timeline/Tweens/ScaleTransformTweenTrack.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"
#include "Infrastructure/Timeline/Variables/FloatVariableTweenTrack.h"
#include "TimelineFakes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace Hollowpine::Timeline;
using namespace TimelineFakes;

namespace {

using AlphaTrack = CanvasGroup::CanvasGroupAlphaTweenTrackFor<FakeCanvasGroup>;
using FillTrack = Image::ImageFillAmountTweenTrackFor<FakeImage>;
using ColorTrack = Image::ImageColorTweenTrackFor<FakeImage>;
using SourceTrack = Image::ImageSourceTrackFor<FakeImage>;
using DisplayTrack = Text::TextDisplayTrackFor<FakeText>;
using Tweens::ValueSource;

// Gives both ends of a clip explicit values, so the result does not depend on what the component
// held before. It is a template because the alpha and fill tracks have their own settings types
// with the same four fields.
template <class Settings>
void Custom(Settings& settings, float from, float to) {
    settings.From = ValueSource::CustomValue;
    settings.FromValue = from;
    settings.To = ValueSource::CustomValue;
    settings.ToValue = to;
}

// Members are initialised in declaration order, so the application exists before CreateObject is
// called for the target and the director, and is destroyed after the other members. The two
// references point into the scene and own nothing.
class TweenTrackTest : public ::testing::Test {
protected:
    TweenTrackTest()
        : timeline(std::make_shared<TimelineAsset>("Tweens")), target(CreateObject("Target")),
          player(CreateObject("Director").AddComponent<TimelinePlayer>()) {
        player.SetTimeline(timeline);
    }
    // Applies the timeline at exactly this time without running a frame, so weights and values can
    // be worked out by hand. Times may skip ahead, as the fill amount test does on purpose.
    void EvaluateAt(double time) {
        player.SetTime(time);
        player.Evaluate();
    }
    Application app;
    std::shared_ptr<TimelineAsset> timeline;
    SceneObject& target;
    TimelinePlayer& player;
};

// The example from TimelineAsset.h: a track with two clips and their settings.
TEST_F(TweenTrackTest, ATimelineIsBuiltInAFewLines) {
    auto& fade = timeline->AddTrack<AlphaTrack>("Panel Fade");
    auto& in = fade.AddClip(0.0, 0.5);
    // FromValue is not set and defaults to 0. With the custom source the fade starts there and not
    // at the present alpha of 0.3, which would give 0.65 halfway instead of 0.5.
    in.settings.From = ValueSource::CustomValue;
    in.settings.To = ValueSource::CustomValue;
    in.settings.ToValue = 1;
    auto& out = fade.AddClip(1.5, 0.5);
    out.settings.From = ValueSource::CustomValue;
    out.settings.FromValue = 1;
    out.settings.To = ValueSource::CustomValue; // ToValue 0
    player.SetBinding("Panel Fade", &target);
    auto& group = target.AddComponent<FakeCanvasGroup>();
    group.alpha = 0.3f;

    player.Play();
    app.RunFor(0.25);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3);
    // The time is now 1.25, well past the clip's end at 0.5. No frame has to land on that end, so
    // the alpha may stop just short of 1: a step of 1/60 s in a 0.5 s clip moves it by 1/30, which
    // is the tolerance.
    app.RunFor(1.0);
    const float afterFadeIn = group.alpha;
    EXPECT_NEAR(afterFadeIn, 1.0f, 1.0f / 30) << "the last frame inside the clip";
    app.RunFor(0.2);
    EXPECT_FLOAT_EQ(group.alpha, afterFadeIn) << "between the clips the alpha keeps its value";
    // 0.25 + 1.0 + 0.2 + 0.3 = 1.75, the middle of the second clip [1.5, 2.0], so the alpha is
    // halfway from 1 to 0.
    app.RunFor(0.3);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    // Passes the timeline's end at 2.0. The player stops by itself, and the tight tolerance
    // demands the value of the end itself, not of the last frame before it.
    app.RunFor(0.5);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(group.alpha, 0.0f, 1e-3);
}

TEST_F(TweenTrackTest, OverlappingCanvasGroupClipsBlendByWeight) {
    auto& track = timeline->AddTrack<AlphaTrack>("Fade");
    Custom(track.AddClip(0, 2).settings, 0, 1);   // at 1.75: weight 0.25, value 0.875
    Custom(track.AddClip(1, 2).settings, 0.2f, 0.6f); // at 1.75: weight 0.75, value 0.35
    auto& group = target.AddComponent<FakeCanvasGroup>();
    player.SetBinding("Fade", &target);
    EvaluateAt(1.75);
    // The clips [0, 2] and [1, 3] share one second, and 1.75 lies three quarters into it. The
    // weights add up to 1, so the present alpha has no share: 0.21875 + 0.2625 = 0.48125.
    EXPECT_NEAR(group.alpha, 0.25f * 0.875f + 0.75f * 0.35f, 1e-5);
}

TEST_F(TweenTrackTest, APartlyWeightedCanvasGroupClipMixesWithThePresentAlpha) {
    auto& track = timeline->AddTrack<AlphaTrack>("Fade");
    Custom(track.AddClip(0, 2).settings, 0, 1);
    // LastClip must be called before the next AddClip, or the ease would go to the other clip. The
    // one-second ease-out runs from 1 to 2, which leaves half the weight at 1.5.
    track.LastClip().SetEase(0, 1); // at 1.5: weight 0.5, value 0.75
    // Lies outside the evaluated time. Its weight of 0 must keep its value of 0 from pulling the
    // result down.
    Custom(track.AddClip(3, 1).settings, 0, 0); // weight 0
    auto& group = target.AddComponent<FakeCanvasGroup>();
    group.alpha = 0.8f;
    player.SetBinding("Fade", &target);
    EvaluateAt(1.5);
    // The weight missing from 1 is filled by the alpha the group already had: 0.375 + 0.4 = 0.775.
    EXPECT_NEAR(group.alpha, 0.5f * 0.75f + 0.5f * 0.8f, 1e-5);
}

TEST_F(TweenTrackTest, CurrentValueEndsAreCapturedAfreshOnEveryPlayback) {
    auto& track = timeline->AddTrack<AlphaTrack>("Fade");
    auto& clip = track.AddClip(0, 1);
    // Only the end is custom. From keeps its default, CurrentValue, so the start has to be read
    // from the group during playback.
    clip.settings.To = ValueSource::CustomValue; // from the current alpha to 0
    auto& group = target.AddComponent<FakeCanvasGroup>();
    player.SetBinding("Fade", &target);
    // The second round tells a fresh capture from a kept one: 0.9 must give 0.45, while a start
    // remembered from the first round would give 0.3.
    for (float start : {0.6f, 0.9f}) {
        group.alpha = start;
        EvaluateAt(0.5);
        EXPECT_NEAR(group.alpha, start / 2, 1e-5);
        // Ends the playback, so the next evaluation begins a new one and reads the start value
        // again.
        player.Stop();
    }
    EXPECT_EQ(clip.settings.From, ValueSource::CurrentValue) << "the authored settings are untouched";
    EXPECT_FLOAT_EQ(clip.settings.FromValue, 0);
}

TEST_F(TweenTrackTest, FillAmountLandsOnTheEndValueWhenAFrameJumpsPastTheClip) {
    auto& fill = timeline->AddTrack<FillTrack>("Fill");
    Custom(fill.AddClip(0, 1).settings, 0, 1);
    auto& alpha = timeline->AddTrack<AlphaTrack>("Alpha");
    Custom(alpha.AddClip(0, 1).settings, 0, 1);
    // Both clips end at 1. The longer duration keeps 1.5 and 2.0 inside the timeline, so these
    // evaluations test what happens after a clip and not after the timeline.
    timeline->SetFixedDuration(3);
    auto& image = target.AddComponent<FakeImage>();
    auto& group = target.AddComponent<FakeCanvasGroup>();
    player.SetBinding("Fill", &target);
    player.SetBinding("Alpha", &target);
    EvaluateAt(0.9);
    // Jumps from 0.9 over the clip end at 1. The fill track still writes its end value, while the
    // alpha track writes nothing and stays at 0.9.
    EvaluateAt(1.5);
    EXPECT_FLOAT_EQ(image.fill, 1.0f);
    EXPECT_NEAR(group.alpha, 0.9f, 1e-5) << "without the end hold the value stays where the last frame left it";
    EvaluateAt(2.0);
    EXPECT_FLOAT_EQ(image.fill, 1.0f);
}

TEST_F(TweenTrackTest, ACustomCurveThatIsNotNormalisedLogsAndShowsTheStartValue) {
    auto& track = timeline->AddTrack<AlphaTrack>("Fade");
    auto& settings = track.AddClip(0, 1).settings;
    Custom(settings, 0.2f, 1);
    settings.tweenType = TweenType::Custom;
    // The curve ends at 1,2 instead of 1,1. Used as it is, it would give 1 at half time and so an
    // alpha of 1; the start value 0.2 shows that it was rejected.
    settings.customCurve = AnimationCurve::Linear(0, 0, 1, 2);
    auto& group = target.AddComponent<FakeCanvasGroup>();
    player.SetBinding("Fade", &target);
    // Created just before the evaluation, so the single expected line comes from that evaluation
    // and not from the set-up.
    LogRecorder log;
    EvaluateAt(0.5);
    EXPECT_FLOAT_EQ(group.alpha, 0.2f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].message, "Custom Curve is not normalized.  Curve must start at 0,0 and end at 1,1.");
}

TEST_F(TweenTrackTest, ATrackWithoutABoundTargetDoesNothingQuietly) {
    // This track is never bound. The group added to the target below must therefore keep its alpha
    // of 1, even though it would suit the track.
    Custom(timeline->AddTrack<AlphaTrack>("Fade").AddClip(0, 1).settings, 0, 1);
    Custom(timeline->AddTrack<FillTrack>("Fill").AddClip(0, 1).settings, 0, 1);
    timeline->AddTrack<Tweens::ScaleTransformTweenTrack>("Scale").AddClip(0, 1).settings.to = {2, 2, 2};
    auto& group = target.AddComponent<FakeCanvasGroup>();
    player.SetBinding("Fill", &target); // bound, but the object has no image
    LogRecorder log;
    player.Play();
    app.RunFrames(90);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

// Clips below full weight do not apply for the full-weight-only members.
struct FullWeightCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(TimelineAsset&)> build;      // one track "Track", one clip [0, 2] with ease-in 1
    std::function<bool(SceneObject&)> changed;     // whether the target moved from its start
};

class FullWeightOnly : public TweenTrackTest, public ::testing::WithParamInterface<FullWeightCase> {};

TEST_P(FullWeightOnly, AClipAtWeight099DoesNotApply) {
    // The image and the variable are added for every case, although each case reads at most one of
    // them. This keeps the set-up the same for all track types.
    target.AddComponent<FakeImage>();
    auto& variable = target.AddComponent<Hollowpine::Infrastructure::Variables::LocalFloatVariable>();
    variable.runtimeInitialValue = 0.5f;
    GetParam().build(*timeline);
    // The ease is set here for all cases, so a build function must leave its track as the last
    // one, with the tested clip first. It must also name it "Track" for the binding to find it.
    timeline->Tracks().back()->Clip(0).SetEase(1, 0);
    player.SetBinding("Track", &target);
    EvaluateAt(0.99);
    EXPECT_FALSE(GetParam().changed(target)) << "weight 0.99";
    // The ease-in ends at 1 and the clip at 2, so the weight is full here. This second check
    // proves that the track works at all and that the first did not pass for lack of any effect.
    EvaluateAt(1.5);
    EXPECT_TRUE(GetParam().changed(target)) << "weight 1";
}

INSTANTIATE_TEST_SUITE_P(
    Timeline, FullWeightOnly,
    ::testing::Values(
        FullWeightCase{"ImageColor",
                       [](TimelineAsset& t) {
                           t.AddTrack<ColorTrack>("Track").AddClip(0, 2).settings.to = Color::Black();
                       },
                       [](SceneObject& o) { return o.GetComponent<FakeImage>()->color != Color::White(); }},
        FullWeightCase{"Scale",
                       [](TimelineAsset& t) {
                           t.AddTrack<Tweens::ScaleTransformTweenTrack>("Track").AddClip(0, 2).settings.to = {3, 3, 3};
                       },
                       [](SceneObject& o) { return o.GetTransform().LocalScale() != Vector3::One(); }},
        FullWeightCase{"Rotation",
                       [](TimelineAsset& t) {
                           t.AddTrack<Tweens::RotationTransformTweenTrack>("Track").AddClip(0, 2).settings.to = {0, 0, 90};
                       },
                       [](SceneObject& o) { return std::fabs(o.GetTransform().EulerAngles().z) > 1e-3f; }},
        FullWeightCase{"Spline",
                       [](TimelineAsset& t) {
                           // Both path points lie away from the origin, so any position on the
                           // path differs from the target's start, whatever the progress. The clip
                           // holds a plain pointer to the component, which lives in the scene.
                           auto& path = CreateObject("Path").AddComponent<Tweens::SplinePathComponent>();
                           path.path.SetPoints({{5, 5, 0}, {10, 5, 0}});
                           t.AddTrack<Tweens::SplineTweenTrack>("Track").AddClip(0, 2).settings.Spline.defaultValue = &path;
                       },
                       [](SceneObject& o) { return o.GetTransform().Position() != Vector3{}; }},
        FullWeightCase{"FloatVariable",
                       [](TimelineAsset& t) {
                           // No end values are given, so the case relies on the default settings
                           // leading away from 0.5 by the time 1.5.
                           t.AddTrack<Variables::FloatVariableTweenTrack>("Track").AddClip(0, 2);
                       },
                       [](SceneObject& o) {
                           return o.GetComponent<Hollowpine::Infrastructure::Variables::LocalFloatVariable>()->Value() != 0.5f;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected childAngle is the local z angle after a parent tilt of 30 degrees. Without the flag
// it cancels the tilt (30 - 30 = 0); with the flag it has the same sign as the tilt.
struct ChildAlignmentCase {
    const char* name;
    bool reverted;
    float childAngle;
};

class RotationChildren : public TweenTrackTest, public ::testing::WithParamInterface<ChildAlignmentCase> {};

TEST_P(RotationChildren, CounterRotateToStayLevel) {
    auto& settings = timeline->AddTrack<Tweens::RotationTransformTweenTrack>("Tilt").AddClip(0, 1).settings;
    settings.to = {0, 0, 30};
    settings.isInRevertedXAxis = GetParam().reverted;
    auto& left = target.CreateChild("Left");
    auto& right = target.CreateChild("Right");
    player.SetBinding("Tilt", &target);
    EvaluateAt(1.0);
    EXPECT_NEAR(target.GetTransform().EulerAngles().z, 30, 1e-3);
    // Two children show that the turn reaches more than the first one. Comparing with -30 and not
    // 330 relies on signed local angles.
    for (auto* child : {&left, &right}) EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, GetParam().childAngle, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Timeline, RotationChildren,
                         ::testing::Values(ChildAlignmentCase{"Negated", false, -30}, ChildAlignmentCase{"RevertedXAxis", true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTrackTest, ImageSourceShowsTheStrongestClipAndRevertsOnlyWhenAsked) {
    for (auto post : {PostPlaybackState::LeaveAsIs, PostPlaybackState::Revert}) {
        auto local = std::make_shared<TimelineAsset>("Pictures");
        auto& track = local->AddTrack<SourceTrack>("Picture");
        track.postPlaybackState = post;
        track.AddClip(0, 1).settings.ImageSource = "happy";
        track.AddClip(1, 1).settings.ImageSource = "sad";
        player.SetTimeline(local);
        // The second round meets the image left by the first, so it is reused, and its sprite is
        // set back to "default" before the new timeline touches it.
        auto& image = target.GetOrAddComponent<FakeImage>();
        image.sprite = "default";
        player.SetBinding("Picture", &target);
        EvaluateAt(0.5);
        EXPECT_EQ(image.sprite, "happy");
        EvaluateAt(1.5);
        EXPECT_EQ(image.sprite, "sad");
        player.Stop();
        // Revert brings back the sprite from before the playback, not the one from before the last
        // clip, which would be "happy".
        EXPECT_EQ(image.sprite, post == PostPlaybackState::Revert ? "default" : "sad");
    }
}

TEST_F(TweenTrackTest, TextDisplayShowsClipTextsAndAdoptsOutsideChanges) {
    auto& track = timeline->AddTrack<DisplayTrack>("Caption");
    track.postPlaybackState = PostPlaybackState::Revert;
    track.AddClip(0, 1).settings.text = "Hello";
    // Leaves one second after the clip in which no text is shown by the track but the playback
    // still runs.
    timeline->SetFixedDuration(2);
    auto& text = target.AddComponent<FakeText>();
    player.SetBinding("Caption", &text); // a text component itself is the target
    EvaluateAt(0.5);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(text.color, (Color{0.03921569f, 0.1686275f, 0.6666667f, 1.0f}));
    EvaluateAt(1.5);
    EXPECT_EQ(text.text, "authored");
    // Changed while no clip is active. The evaluation at 1.6 lets the track notice this and take
    // it as the text to restore, so Stop does not bring back "authored".
    text.SetText("changed by the game");
    EvaluateAt(1.6);
    player.Stop();
    EXPECT_EQ(text.text, "changed by the game");
    // Only the text was changed from outside, so the colour still reverts to the one from before
    // the playback.
    EXPECT_EQ(text.color, Color::Black());
}

} // namespace
