/*
 * Turns clip weights and clip times into calls on a character's components, frame by frame.
 * Animation and both kinds of walk act only at full weight, while gaze takes any weight above 0.
 * The skin and walk mixers compare each input with its weight in the previous frame: a fall ends
 * the effect, reaching 1 begins it. The first loop must therefore read the old weights before the
 * second overwrites them. When playback ends, animation and gaze follow postPlaybackState, and
 * walks are stopped.
 */
#include "Infrastructure/Timeline/Characters/CharacterTracks.h"

#include "Engine/Skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace Hollowpine::Timeline::Characters {

SkeletonAnimationMixer::~SkeletonAnimationMixer() = default;

void SkeletonAnimationMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) {
    auto* manager = Target();
    auto* state = manager->AnimationState();
    if (!state) return;
    for (const auto& input : inputs) {
        if (input.weight < 1) continue;
        auto* settings = input.As<SkeletonAnimationClipSettings>();
        if (!settings) continue;
        const auto& wanted = settings->animation;
        auto entry = state->GetCurrent(TrackIndex);
        // The same name is not enough: an entry the manager does not report as driven is replaced
        // by a new one.
        const bool playing = entry && !entry->IsEmptyAnimation() && entry->animation->Name() == wanted.AnimationName &&
                             manager->IsDriven(entry.get());
        if (!playing) {
            // No animation named: the track fades to nothing (an empty entry never matches,
            // so this repeats in every frame of such a clip).
            entry = wanted.AnimationName.empty() ? manager->SetEmptyAnimation(TrackIndex, wanted.MixDuration)
                                                 : manager->SetAnimation(TrackIndex, wanted);
        }
        if (!entry) continue;
        // The clip's own clock drives the animation and the fade into it.
        entry->trackTime = static_cast<float>(input.localTime);
        entry->mixTime = static_cast<float>(input.localTime);
        // Empty entries are not remembered, so trackEntry stays the last named animation, the one
        // OnPlayableDestroy hands to StopAnimation.
        if (!entry->IsEmptyAnimation()) trackEntry = entry;
    }
    firstFrameHappened = true;
}

void SkeletonAnimationMixer::OnPlayableDestroy() {
    firstFrameHappened = false;
    if (postPlaybackState == PostPlaybackState::LeaveAsIs) return;
    if (auto* manager = Target()) manager->StopAnimation(trackEntry, 0, 0.05f);
    trackEntry = nullptr;
}

// Weights of 0.4, 1, 1, 0.6 in successive frames give nothing, AddSkin, nothing, RemoveSkin; a
// further fall to 0.2 calls RemoveSkin again.
void SkeletonSkinMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) {
    auto* target = Target();
    if (lastInputWeights.size() < inputs.size()) lastInputWeights.resize(inputs.size(), 0.0f);
    // Removal comes first: when two clips with the same skin meet in one frame, removing last
    // would take off the skin just added.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (lastInputWeights[i] > inputs[i].weight)
            if (auto* settings = inputs[i].As<SkeletonSkinSettings>()) target->RemoveSkin(settings->skin);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const float last = lastInputWeights[i];
        lastInputWeights[i] = inputs[i].weight;
        if (inputs[i].weight >= 1 && last < 1)
            if (auto* settings = inputs[i].As<SkeletonSkinSettings>()) target->AddSkin(settings->skin);
    }
}

void LookAtTargetMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) {
    auto* controller = Target();
    if (!firstFrameHappened) {
        initialTarget = controller->LookAtTarget();
        firstFrameHappened = true;
    }
    // Starts empty in every frame, so a winning clip without a resolved target clears the gaze
    // even if an earlier clip has one.
    Engine::SceneObject* wanted = nullptr;
    for (const auto& input : inputs)
        if (input.weight > 0)
            if (auto* settings = input.As<LookAtTargetSettings>()) wanted = settings->resolvedTarget.Get();
    controller->SetLookAtTarget(wanted);
}

void LookAtTargetMixer::OnGraphStop() {
    if (!firstFrameHappened) return;
    // Cleared before the LeaveAsIs check, so the next run captures its own starting target in
    // either case.
    firstFrameHappened = false;
    if (postPlaybackState == PostPlaybackState::LeaveAsIs) return;
    if (auto* controller = Target()) controller->SetLookAtTarget(initialTarget.Get());
}

void CharacterPositionMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) {
    auto* walker = Target();
    if (lastInputWeights.size() < inputs.size()) lastInputWeights.resize(inputs.size(), 0.0f);
    // Both clips of a handover share one walker, so a stop made after the start would end the new
    // walk.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (lastInputWeights[i] > inputs[i].weight) walker->StopCurrentTransition();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const float last = lastInputWeights[i];
        lastInputWeights[i] = inputs[i].weight;
        if (inputs[i].weight < 1) continue;
        auto* settings = inputs[i].As<CharacterPositionSettings>();
        if (!settings) continue;
        walker->Duration = static_cast<float>(inputs[i].duration);
        walker->From = settings->resolvedStart;
        walker->To = settings->resolvedEnd;
        // From, To and Duration are in place before OnStart. A weight going 1, 0.8, 1 stops the
        // walk and starts it again here.
        if (last < 1) {
            walker->OnStart();
            if (settings->resolvedStart && settings->resolvedDirection) settings->resolvedDirection->Set();
        }
        walker->UpdateCurrentTransition(static_cast<float>(inputs[i].localTime));
    }
}

// Mix stops a walk only when it sees a weight fall, so a playback destroyed in mid-clip needs this
// stop.
void CharacterPositionMixer::OnPlayableDestroy() {
    if (auto* walker = Target()) walker->StopCurrentTransition();
}

void CharacterPathPositionMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) {
    auto* walker = Target();
    if (lastInputWeights.size() < inputs.size()) lastInputWeights.resize(inputs.size(), 0.0f);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (lastInputWeights[i] > inputs[i].weight) walker->StopCurrentTransition();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const float last = lastInputWeights[i];
        lastInputWeights[i] = inputs[i].weight;
        if (inputs[i].weight < 1) continue;
        auto* settings = inputs[i].As<CharacterPathPositionSettings>();
        if (!settings) continue;
        // The path, its ends and the duration are handed over only here, so later changes wait for
        // the next start; faceDirection is read every frame.
        if (last < 1) {
            walker->StartTransition(settings->resolvedSpline.Get(), settings->startLocation, settings->endLocation,
                                    static_cast<float>(inputs[i].duration));
            if (settings->resolvedDirection) settings->resolvedDirection->Set();
        }
        walker->UpdateCurrentTransition(static_cast<float>(inputs[i].localTime), settings->faceDirection);
    }
}

void CharacterPathPositionMixer::OnPlayableDestroy() {
    if (auto* walker = Target()) walker->StopCurrentTransition();
}

} // namespace Hollowpine::Timeline::Characters
