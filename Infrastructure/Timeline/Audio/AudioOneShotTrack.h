#pragma once
// Plays sounds once on the bound audio source. Each clip's behaviour unmutes the
// source and plays its sound the first time the timeline is inside the clip, and
// never again in that playback; with turnOffSourceOnCompletion the source is muted
// and stopped once the clip's duration (game time) has passed.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Timeline/TrackAsset.h"

#include <memory>

namespace Hollowpine::Timeline::Audio {

class AudioOneShotBehaviour : public Engine::ClipBehaviour {
public:
    std::shared_ptr<Engine::AudioClip> clip;
    bool turnOffSourceOnCompletion = false;
    bool played = false;

    void ProcessFrame(const Engine::ClipInput& input, const Engine::FrameData& frame, Engine::Object* binding) override;
};

class AudioOneShotClip : public Engine::ClipAsset {
public:
    std::shared_ptr<Engine::AudioClip> clip;
    bool turnOffSourceOnCompletion = false;

    [[nodiscard]] std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::IExposedPropertyTable&) override;
};

// The clips' behaviours do the work: the track has no mixer.
class AudioOneShotTrack : public Engine::TrackAsset {
public:
    using Engine::TrackAsset::TrackAsset;
    using Engine::TrackAsset::AddClip;
    AudioOneShotClip& AddClip(double start, double duration) { return TrackAsset::AddClip<AudioOneShotClip>(start, duration); }
};

} // namespace Hollowpine::Timeline::Audio
