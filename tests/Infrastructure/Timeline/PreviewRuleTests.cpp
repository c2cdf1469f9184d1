// A timeline previewed without a running game puts back what some tracks changed
// when its graph stops; the running game keeps the last values unless a track's
// post-playback state says Revert.
#include "Engine/Core/Application.h"
#include "Engine/Timeline/TrackAsset.h"
#include "Infrastructure/Timeline/Image/ImageSourceTrack.h"
#include "Infrastructure/Timeline/Text/TextDisplayTrack.h"
#include "Infrastructure/Timeline/Variables/FloatVariableTweenTrack.h"
#include "Infrastructure/Timeline/Variables/LocalBoolVariableTrack.h"
#include "TimelineFakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Timeline;
using namespace TimelineFakes;

namespace {

// Answers each name with an empty reference. That is enough here because the clips under test
// carry plain values and look up no scene objects.
class NoReferences final : public IExposedPropertyTable {
  public:
    [[nodiscard]] Ref<Object> GetReferenceValue(const std::string&) const override { return {}; }
};

// One track's graph driven by hand, the way a tool scrubs a timeline without the
// frame loop (and, when no Application exists, without a running game).
class HandDrivenGraph {
  public:
    // The inputs keep raw pointers to the clips inside the track, so the track must outlive the
    // graph and its clips must be added before the graph is built.
    explicit HandDrivenGraph(TrackAsset& track) {
        std::vector<const TimelineClip*> clips;
        for (const auto& clip : track.Clips())
            clips.push_back(&clip);
        mixer_ = track.CreateTrackMixer(clips);
        for (const auto* clip : clips) {
            // The temporary table lives just for this call. The behaviour is owned by behaviours_,
            // and the raw pointer stored in the input stays valid when that vector grows, since
            // moving a unique_ptr does not move its object.
            behaviours_.push_back(clip->asset->CreateBehaviour(NoReferences{}));
            ClipInput input;
            input.clip = clip;
            input.behaviour = behaviours_.back().get();
            input.duration = clip->LocalDuration();
            inputs_.push_back(input);
        }
        // Comes after the inputs are gathered and before the first EvaluateAt, so the mixer is
        // started before it processes a frame.
        mixer_->OnGraphStart();
    }
    // Refreshes the state of each clip for the given time, then hands all of them to the mixer in
    // one call. Clips outside the time are passed too, marked by active and weight.
    void EvaluateAt(double time, Object* binding) {
        for (auto& input : inputs_) {
            input.active = input.clip->Contains(time, true);
            input.weight = input.clip->WeightAt(time, true);
            input.localTime = input.clip->ToLocalTime(time);
        }
        FrameData frame;
        frame.time = time;
        mixer_->ProcessFrame(inputs_, frame, binding);
    }
    // The graph is stopped before the mixer is told of its destruction. The tests look for
    // restored values after this call, so it ends the use of the graph.
    void Stop() {
        mixer_->OnGraphStop();
        mixer_->OnPlayableDestroy();
    }

  private:
    std::unique_ptr<TrackMixer> mixer_;
    std::vector<std::unique_ptr<ClipBehaviour>> behaviours_;
    std::vector<ClipInput> inputs_;
};

// The parameter: whether the game is running (an Application exists).
class PreviewRule : public ::testing::TestWithParam<bool> {
  protected:
    PreviewRule() {
        // Runs in the constructor, so the Application is there before the test body makes a
        // variable or a graph. In the preview variant the optional stays empty.
        if (GetParam()) app.emplace();
    }
    [[nodiscard]] bool Running() const { return GetParam(); }
    std::optional<Application> app;
};

TEST_P(PreviewRule, AGlobalFloatVariableGetsItsCapturedValueBackOnlyInAPreview) {
    auto variable = std::make_shared<Hollowpine::Infrastructure::Variables::GlobalFloatVariable>();
    // 0.25 differs from the tween's start of 0 and from its middle of 0.5, so a restored value
    // cannot be mistaken for a tweened one.
    variable->InitialValue = 0.25f;
    Variables::GlobalFloatVariableTweenTrack track;
    track.AddClip(0, 1); // 0 to 1
    HandDrivenGraph graph(track);
    graph.EvaluateAt(0.5, variable.get());
    EXPECT_FLOAT_EQ(variable->Value(), 0.5f);
    graph.Stop();
    EXPECT_FLOAT_EQ(variable->Value(), Running() ? 0.5f : 0.25f);
}

TEST_P(PreviewRule, ALocalBoolVariableIsResetOnlyInAPreview) {
    auto flag = std::make_shared<Hollowpine::Infrastructure::Variables::LocalBoolVariable>();
    // Both initial values are false, so the result of the reset does not depend on which of them
    // is used.
    flag->runtimeInitialValue = false;
    flag->editTimeInitialValue = false;
    Variables::LocalBoolVariableTrack track;
    track.AddClip(0, 1).settings.value = true;
    HandDrivenGraph graph(track);
    graph.EvaluateAt(0.5, flag.get());
    EXPECT_TRUE(flag->Value());
    graph.Stop();
    // The clip wrote true: the running game keeps it, and the preview falls back to false. The
    // expected value therefore equals Running().
    EXPECT_EQ(flag->Value(), Running());
}

TEST_P(PreviewRule, AnImageSourceLeftAsIsKeepsItsPictureOnlyInTheRunningGame) {
    auto image = std::make_shared<FakeImage>();
    Image::ImageSourceTrackFor<FakeImage> track; // LeaveAsIs
    track.AddClip(0, 1).settings.ImageSource = "happy";
    HandDrivenGraph graph(track);
    graph.EvaluateAt(0.5, image.get());
    EXPECT_EQ(image->sprite, "happy");
    graph.Stop();
    EXPECT_EQ(image->sprite, Running() ? "happy" : "default");
}

TEST_P(PreviewRule, ATextDisplayLeftAsIsKeepsItsTextOnlyInTheRunningGame) {
    auto text = std::make_shared<FakeText>();
    Text::TextDisplayTrackFor<FakeText> track; // LeaveAsIs
    track.AddClip(0, 1).settings.text = "Hello";
    HandDrivenGraph graph(track);
    graph.EvaluateAt(0.5, text.get());
    EXPECT_EQ(text->text, "Hello");
    graph.Stop();
    EXPECT_EQ(text->text, Running() ? "Hello" : "authored");
    // Black is the colour FakeText starts with. The preview must bring it back along with the
    // text, while the running game must still show the clip's colour, which is not black.
    EXPECT_EQ(text->color == Color::Black(), !Running());
}

// The generator turns the bool into a readable test name: false becomes Preview and true becomes
// RunningGame.
INSTANTIATE_TEST_SUITE_P(Timeline, PreviewRule, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("RunningGame") : std::string("Preview");
});

} // namespace
