#pragma once
// Switches a state machine's state: every frame it starts from the machine's
// current state, every clip with a weight above 0 overrides it (the last in track
// order wins), and ChangeState is asked for the result (a request for the current
// state is refused quietly). Nothing is restored when a clip or the timeline ends.
#include "Engine/Timeline/ExposedReference.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/PostPlaybackState.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"

namespace Hollowpine::Timeline::Variables {

class SetStateSettings : public Engine::ClipBehaviour {
public:
    Engine::ExposedReference<Infrastructure::State> State;
    // The state resolved for this playback.
    Engine::Ref<Infrastructure::State> resolvedState;
};

class SetStateClip : public SettingsClip<SetStateSettings, Engine::ClipCaps::None> {
protected:
    void Resolve(SetStateSettings& behaviour, const Engine::IExposedPropertyTable& resolver) override {
        behaviour.resolvedState = behaviour.State.Resolve(resolver);
    }
};

class SetStateMixer : public TimelineClipMixer<Infrastructure::StateMachine> {
public:
    using TimelineClipMixer::TimelineClipMixer;
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        Infrastructure::StateMachine* machine = Target();
        Infrastructure::State* state = machine->CurrentState();
        for (const auto& input : inputs)
            if (input.weight > 0)
                if (auto* settings = input.As<SetStateSettings>())
                    if (auto* wanted = settings->resolvedState.Get()) state = wanted;
        if (state) machine->ChangeState(state);
    }
};

class SetStateTrack : public MixerTrack<SetStateClip, SetStateMixer> {
public:
    using MixerTrack::MixerTrack;
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

protected:
    void Configure(SetStateMixer& mixer) override { mixer.postPlaybackState = postPlaybackState; }
};

} // namespace Hollowpine::Timeline::Variables
