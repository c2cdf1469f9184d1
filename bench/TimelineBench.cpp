// The cost of timelines per frame: 200 looping timelines of 10 tracks each (two
// cross-fading clips per track, every track bound to a widget or transform), first
// as whole frames of the loop, then as bare evaluations of every player.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/ActivationTrack.h"
#include "Engine/Timeline/SignalTrack.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/Timeline/TransformPositionTrack.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageColorTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageFillAmountTweenTrack.h"
#include "Infrastructure/Timeline/Text/TextColorTweenTrack.h"
#include "Infrastructure/Timeline/Tweens/RotationTransformTweenTrack.h"
#include "Infrastructure/Timeline/Tweens/ScaleTransformTweenTrack.h"
#include "Infrastructure/Timeline/Variables/FloatVariableTweenTrack.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine::Timeline;
using Tweens::ValueSource;

// Must equal the number of tracks MakeTimeline adds, since it only scales the item counts and
// nothing checks it.
constexpr int TracksPerTimeline = 10;

// A template because the alpha and fill clips have different settings types that share these four
// fields. Both ends are set to CustomValue so that the numbers passed here are the ones named as
// the source.
template <class Settings> void CustomRange(Settings& settings, float from, float to, Engine::TweenType type) {
    settings.From = settings.To = ValueSource::CustomValue;
    settings.FromValue = from;
    settings.ToValue = to;
    settings.tweenType = type;
}

// Ten tracks, each with two clips overlapping by half a second, over two seconds.
std::shared_ptr<Engine::TimelineAsset> MakeTimeline() {
    auto timeline = std::make_shared<Engine::TimelineAsset>("Bench");
    auto& alpha = timeline->AddTrack<CanvasGroup::CanvasGroupAlphaTweenTrack>("Alpha");
    // The arguments are start and length: this clip runs from 0 to 1.25 s and the next from 0.75
    // to 2 s. Between 0.75 and 1.25 s both are active and have to be blended.
    CustomRange(alpha.AddClip(0, 1.25).settings, 0, 1, Engine::TweenType::Deceleration);
    CustomRange(alpha.AddClip(0.75, 1.25).settings, 1, 0, Engine::TweenType::Harmonic);
    auto& fill = timeline->AddTrack<Image::ImageFillAmountTweenTrack>("Fill");
    CustomRange(fill.AddClip(0, 1.25).settings, 0, 1, Engine::TweenType::Linear);
    CustomRange(fill.AddClip(0.75, 1.25).settings, 1, 0, Engine::TweenType::Linear);
    auto& color = timeline->AddTrack<Image::ImageColorTweenTrack>("Color");
    // The color, text color, scale, rotation and variable clips meet at 1 s instead of
    // overlapping. Where the first clip's end value is also the second's start value, as with
    // black here, the animation passes the seam without a jump.
    color.AddClip(0, 1).settings.to = Engine::Color::Black();
    color.AddClip(1, 1).settings.from = Engine::Color::Black();
    auto& textColor = timeline->AddTrack<Text::TextColorTweenTrack>("TextColor");
    textColor.AddClip(0, 1).settings.to = Text::Color32{10, 43, 170, 255};
    textColor.AddClip(1, 1).settings.from = Text::Color32{10, 43, 170, 255};
    auto& scale = timeline->AddTrack<Tweens::ScaleTransformTweenTrack>("Scale");
    scale.AddClip(0, 1).settings.to = {1.2f, 1.2f, 1};
    scale.AddClip(1, 1).settings.from = {1.2f, 1.2f, 1};
    auto& rotation = timeline->AddTrack<Tweens::RotationTransformTweenTrack>("Rotation");
    rotation.AddClip(0, 1).settings.to = {0, 0, 20};
    rotation.AddClip(1, 1).settings.from = {0, 0, 20};
    auto& position = timeline->AddTrack<Engine::TransformPositionTrack>("Position");
    // Key times count from the start of the clip, not of the timeline. In the second clip, keys 0
    // and 1.25 therefore fall at 0.75 and 2 s, and the widget moves to x = 100 and back.
    position.AddClip<Engine::TransformPositionClip>(0, 1.25)
        .AddKey(0, {0, 0, 0})
        .AddKey(1.25, {100, 0, 0}, Engine::Ease::OutQuad);
    position.AddClip<Engine::TransformPositionClip>(0.75, 1.25)
        .AddKey(0, {100, 0, 0})
        .AddKey(1.25, {0, 0, 0}, Engine::Ease::InOutSine);
    auto& variable = timeline->AddTrack<Variables::FloatVariableTweenTrack>("Variable");
    variable.AddClip(0, 1);
    variable.AddClip(1, 1).settings.From = 1;
    auto& activation = timeline->AddTrack<Engine::ActivationTrack>("Activation");
    // Active from 0 to 0.9 s and from 1.1 to 2 s. The gap of 0.2 s makes the bound object switch
    // off and on within each loop.
    activation.AddActiveClip(0, 0.9);
    activation.AddActiveClip(1.1, 0.9);
    timeline->AddTrack<Engine::SignalTrack>("Signals").AddSignal(0.5, "half").AddSignal(1.5, "again");
    // EvaluateTimelines wraps its time at this same 2 s, so change both together.
    timeline->SetFixedDuration(2);
    return timeline;
}

// One animated widget with everything the ten tracks need, and its playing player.
Engine::TimelinePlayer& MakeAnimatedWidget(Engine::SceneObject& root, int index,
                                           const std::shared_ptr<Engine::TimelineAsset>& timeline) {
    auto& widget = root.CreateChild("Widget " + std::to_string(index));
    widget.AddComponent<Engine::CanvasGroup>();
    widget.AddComponent<Engine::Image>();
    widget.AddComponent<Hollowpine::Infrastructure::Variables::LocalFloatVariable>();
    widget.CreateChild("Child");
    auto& label = widget.CreateChild("Label").AddComponent<Engine::Text>();
    auto& flag = widget.CreateChild("Flag");
    // All players share the one timeline asset; bindings and time are set on each player
    // separately.
    auto& player = widget.AddComponent<Engine::TimelinePlayer>(timeline);
    player.endMode = Engine::TimelineEndMode::Loop;
    // Bindings go by track name, so these strings must match the names given to AddTrack in
    // MakeTimeline.
    for (const char* track : {"Alpha", "Fill", "Color", "Scale", "Rotation", "Position", "Variable", "Signals"})
        player.SetBinding(track, &widget);
    // The label is a separate child because this track needs the Text component, which the widget
    // itself lacks.
    player.SetBinding("TextColor", &label);
    // Bound to a child of its own so that switching it off does not deactivate the widget that
    // carries the player.
    player.SetBinding("Activation", &flag);
    // With 200 widgets the start times run from 0 to 1.99 s, just inside the 2 s loop, so the
    // players don't all reach a clip boundary in the same frame.
    player.SetTime(0.01 * index); // spread over the loop
    player.Play();
    return player;
}

struct Scene200 {
    Engine::Application app;
    // Plain pointers that own nothing; the players are components of the widgets under Root.
    std::vector<Engine::TimelinePlayer*> players;

    // The number of widgets comes from the benchmark argument, whatever the type's name says.
    explicit Scene200(int count) {
        auto timeline = MakeTimeline();
        auto& root = Engine::CreateObject("Root");
        for (int i = 0; i < count; ++i)
            players.push_back(&MakeAnimatedWidget(root, i, timeline));
        app.RunFrames(2); // graphs built, first frames done
    }
};

// Whole frames of the loop (fixed 1/60 s step), timelines included.
void FrameWithTimelines(benchmark::State& state) {
    Scene200 scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.app.RunFrame();
    // An item is one track in one frame, so 200 timelines count as 2,000 items per frame.
    state.SetItemsProcessed(state.iterations() * state.range(0) * TracksPerTimeline);
    state.counters["timelines"] = static_cast<double>(state.range(0));
}

// The same frame's timeline work alone: every player evaluated at a new time.
void EvaluateTimelines(benchmark::State& state) {
    Scene200 scene(static_cast<int>(state.range(0)));
    double time = 0;
    for (auto _ : state) {
        time += 1.0 / 60;
        // The step is far shorter than the loop, so one subtraction is enough to keep time in the
        // range from 0 up to 2.
        if (time >= 2) time -= 2;
        for (auto* player : scene.players) {
            // Gives every player the same time, which replaces the spread set in
            // MakeAnimatedWidget. No application frame runs in this loop, so evaluation has to be
            // called by hand.
            player->SetTime(time);
            player->Evaluate();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * TracksPerTimeline);
    state.counters["timelines"] = static_cast<double>(state.range(0));
}

// The argument arrives as state.range(0) and sets both the scene size and the item count.
BENCHMARK(FrameWithTimelines)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(EvaluateTimelines)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
