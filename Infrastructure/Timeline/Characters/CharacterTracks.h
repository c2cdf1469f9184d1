#pragma once
// The tracks through which cut-scenes direct their characters: which animation plays
// (its time set from the clip every frame, so scrubbing shows the right pose), which
// skins are worn, where the character looks, and walks between two markers.
#include "Engine/Timeline/ExposedReference.h"
#include "Infrastructure/Characters/LookAtTargetController.h"
#include "Infrastructure/Characters/Movement/SplineMovementController.h"
#include "Infrastructure/Characters/Movement/WalkController.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"
#include "Infrastructure/Characters/Skins/SkinableObject.h"
#include "Infrastructure/Characters/TimelineSkeletonAnimation.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/PostPlaybackState.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"
#include "Infrastructure/State.h"

#include <memory>
#include <vector>

namespace Hollowpine::Timeline::Characters {

// Skeletal animation: the clips' animations on one track of the character's state.
class SkeletonAnimationClipSettings : public Engine::ClipBehaviour {
public:
    Infrastructure::Characters::SkeletonAnimationSettings animation;
};

class SkeletonAnimationClip : public SettingsClip<SkeletonAnimationClipSettings, Engine::ClipCaps::None> {};

class SkeletonAnimationMixer : public TimelineClipMixer<Infrastructure::Characters::TimelineSkeletonAnimation> {
public:
    using TimelineClipMixer::TimelineClipMixer;
    int TrackIndex = 10;
    PostPlaybackState postPlaybackState = PostPlaybackState::Revert;
    ~SkeletonAnimationMixer() override;
    void OnPlayableDestroy() override;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame) override;

private:
    std::shared_ptr<Engine::Skeletal::TrackEntry> trackEntry;
    bool firstFrameHappened = false;
};

class SkeletonAnimationTrack : public MixerTrack<SkeletonAnimationClip, SkeletonAnimationMixer> {
public:
    using MixerTrack::MixerTrack;
    int trackIndex = 10;
    PostPlaybackState postPlaybackState = PostPlaybackState::Revert;

protected:
    void Configure(SkeletonAnimationMixer& mixer) override {
        mixer.TrackIndex = trackIndex;
        mixer.postPlaybackState = postPlaybackState;
    }
};

// Skins: a clip's skin is put on once its weight reaches 1 and taken off as it falls.
class SkeletonSkinSettings : public Engine::ClipBehaviour {
public:
    Infrastructure::Characters::SkinPointer skin;
};

class SkeletonSkinClip : public SettingsClip<SkeletonSkinSettings, Engine::ClipCaps::Blending> {};

class SkeletonSkinMixer : public TimelineClipMixer<Infrastructure::Characters::SkinableObject> {
public:
    using TimelineClipMixer::TimelineClipMixer;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame) override;

private:
    std::vector<float> lastInputWeights;
};

class SkeletonSkinTrack : public MixerTrack<SkeletonSkinClip, SkeletonSkinMixer> {
public:
    using MixerTrack::MixerTrack;
};

// Gaze: the last clip with a weight above 0 names the target; between clips, none.
class LookAtTargetSettings : public Engine::ClipBehaviour {
public:
    Engine::ExposedReference<Engine::SceneObject> Target;
    Engine::Ref<Engine::SceneObject> resolvedTarget;
};

class LookAtTargetClip : public SettingsClip<LookAtTargetSettings, Engine::ClipCaps::None> {
protected:
    void Resolve(LookAtTargetSettings& behaviour, const Engine::IExposedPropertyTable& resolver) override {
        behaviour.resolvedTarget = behaviour.Target.Resolve(resolver);
    }
};

class LookAtTargetMixer : public TimelineClipMixer<Infrastructure::Characters::LookAtTargetController> {
public:
    using TimelineClipMixer::TimelineClipMixer;
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;
    void OnGraphStop() override;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame) override;

private:
    Engine::Ref<Engine::SceneObject> initialTarget;
    bool firstFrameHappened = false;
};

class LookAtTargetTrack : public MixerTrack<LookAtTargetClip, LookAtTargetMixer> {
public:
    using MixerTrack::MixerTrack;
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

protected:
    void Configure(LookAtTargetMixer& mixer) override { mixer.postPlaybackState = postPlaybackState; }
};

// A walk from one marker to another over the clip's length.
class CharacterPositionSettings : public Engine::ClipBehaviour {
public:
    Engine::ExposedReference<Engine::SceneObject> startLocation;
    Engine::ExposedReference<Engine::SceneObject> endLocation;
    // A facing state entered once the walk has begun (walking backwards, say); none: the
    // walker faces the way it goes.
    Engine::ExposedReference<Infrastructure::State> direction;
    Engine::Ref<Engine::SceneObject> resolvedStart;
    Engine::Ref<Engine::SceneObject> resolvedEnd;
    Engine::Ref<Infrastructure::State> resolvedDirection;
};

class CharacterPositionClip : public SettingsClip<CharacterPositionSettings, Engine::ClipCaps::Blending> {
protected:
    void Resolve(CharacterPositionSettings& behaviour, const Engine::IExposedPropertyTable& resolver) override {
        behaviour.resolvedStart = behaviour.startLocation.Resolve(resolver);
        behaviour.resolvedEnd = behaviour.endLocation.Resolve(resolver);
        behaviour.resolvedDirection = behaviour.direction.Resolve(resolver);
    }
};

class CharacterPositionMixer : public TimelineClipMixer<Infrastructure::Characters::Movement::WalkController> {
public:
    using TimelineClipMixer::TimelineClipMixer;
    void OnPlayableDestroy() override;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame) override;

private:
    std::vector<float> lastInputWeights;
};

class CharacterPositionTrack : public MixerTrack<CharacterPositionClip, CharacterPositionMixer> {
public:
    using MixerTrack::MixerTrack;
};

// A walk along a path, from one fraction of its length to another over the clip's length.
class CharacterPathPositionSettings : public Engine::ClipBehaviour {
public:
    Engine::ExposedReference<Tweens::SplinePathComponent> spline;
    float startLocation = 0;
    float endLocation = 1;
    bool faceDirection = false;
    // A facing state entered once the walk has begun; none: the walker's own.
    Engine::ExposedReference<Infrastructure::State> direction;
    Engine::Ref<Tweens::SplinePathComponent> resolvedSpline;
    Engine::Ref<Infrastructure::State> resolvedDirection;
};

class CharacterPathPositionClip : public SettingsClip<CharacterPathPositionSettings, Engine::ClipCaps::Blending> {
protected:
    void Resolve(CharacterPathPositionSettings& behaviour, const Engine::IExposedPropertyTable& resolver) override {
        behaviour.resolvedSpline = behaviour.spline.Resolve(resolver);
        behaviour.resolvedDirection = behaviour.direction.Resolve(resolver);
    }
};

class CharacterPathPositionMixer
    : public TimelineClipMixer<Infrastructure::Characters::Movement::SplineWithCycleMovementController> {
public:
    using TimelineClipMixer::TimelineClipMixer;
    void OnPlayableDestroy() override;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame) override;

private:
    std::vector<float> lastInputWeights;
};

class CharacterPathPositionTrack : public MixerTrack<CharacterPathPositionClip, CharacterPathPositionMixer> {
public:
    using MixerTrack::MixerTrack;
};

} // namespace Hollowpine::Timeline::Characters
