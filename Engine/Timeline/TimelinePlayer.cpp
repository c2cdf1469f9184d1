/*
 * Plays a timeline by building a graph of behaviours and mixers from its unmuted tracks and
 * evaluating that graph at a point in time. While playing, a PreLateUpdate system calls Tick,
 * which advances the time, applies the end mode and hands over to EvaluateAt; Evaluate takes the
 * same path without advancing. The graph is built on first need, survives a pause and is torn down
 * by Stop. Bindings are resolved into the graph and refreshed when they change, whereas a stop
 * requested during an evaluation waits until that evaluation is over.
 */
#include "Engine/Timeline/TimelinePlayer.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

#include <cmath>

namespace Engine {

// Within a track, behaviours, inputs and includeEnd share one index per clip. The inputs and asset
// are raw pointers into the timeline, so its tracks and clips must stay in place while the graph
// lives.
struct TimelinePlayer::Graph {
    struct Track {
        TrackAsset* asset = nullptr;
        std::unique_ptr<TrackMixer> mixer;
        std::vector<std::unique_ptr<ClipBehaviour>> behaviours;
        std::vector<ClipInput> inputs;
        std::vector<bool> includeEnd;
        Ref<Object> binding;
    };
    std::vector<Track> tracks;
    double previousTime = 0;
    bool evaluated = false;
};

TimelinePlayer::TimelinePlayer() = default;
TimelinePlayer::TimelinePlayer(std::shared_ptr<TimelineAsset> timeline) : timeline_(std::move(timeline)) {}
TimelinePlayer::~TimelinePlayer() {
    tick_.Dispose();
    // No callbacks from a destructor: the behaviours are simply released.
}

void TimelinePlayer::SetTimeline(std::shared_ptr<TimelineAsset> timeline) {
    if (timeline == timeline_) return;
    Stop();
    // The graph points into the old timeline, so it has to go before that timeline is released.
    // This does nothing if Stop has already torn it down.
    TearDownGraph();
    timeline_ = std::move(timeline);
}

// Resuming from a pause keeps the graph and the time, but still counts as a first played frame.
// Nothing is evaluated here; that begins with the next tick.
void TimelinePlayer::Play() {
    if (!timeline_ || state_ == TimelinePlayState::Playing) return;
    if (!graph_) BuildGraph();
    state_ = TimelinePlayState::Playing;
    firstPlayedFrame_ = true;
    stopRequested_ = false;
    Ref<TimelinePlayer> self(this);
    tick_.Dispose();
    tick_ = PlayerLoop::AddSystem(PlayerLoopTiming::PreLateUpdate, [self] {
        if (auto* player = self.Get()) player->Tick();
    });
    played_.Raise(*this);
}

void TimelinePlayer::Pause() {
    if (state_ != TimelinePlayState::Playing) return;
    state_ = TimelinePlayState::Paused;
    tick_.Dispose();
}

void TimelinePlayer::Stop() {
    if (evaluating_) {
        // A behaviour asked for it: finish this evaluation first.
        stopRequested_ = true;
        return;
    }
    // A paused player counts as running. A stopped one may still own a graph built by Evaluate,
    // which is torn down below without raising the event.
    const bool wasRunning = state_ != TimelinePlayState::Stopped;
    tick_.Dispose();
    state_ = TimelinePlayState::Stopped;
    stopRequested_ = false;
    // Comes before the time is reset, so the teardown callbacks still see where playback ended.
    TearDownGraph();
    time_ = 0;
    if (wasRunning) stopped_.Raise(*this);
}

void TimelinePlayer::Evaluate() {
    if (!timeline_) return;
    EvaluateAt(time_, false, false, 0);
}

void TimelinePlayer::Tick() {
    if (state_ != TimelinePlayState::Playing || !timeline_) return;
    // A timeline held at its end shows the same frame from then on.
    if (endMode != TimelineEndMode::Hold || time_ < Duration()) FrameRequests::RequestFrame();
    const double delta =
        updateMode == TimelineUpdateMode::GameTime ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    const double duration = Duration();
    double next = time_ + delta;
    // Landing exactly on the duration already counts as reaching the end.
    if (next < duration) {
        time_ = next;
        EvaluateAt(time_, true, false, delta);
        return;
    }
    switch (endMode) {
        case TimelineEndMode::Stop:
            // Clamped so that the last frame is shown at the exact end, however far the step
            // overshot.
            time_ = duration;
            EvaluateAt(time_, true, false, delta);
            Stop();
            return;
        case TimelineEndMode::Hold:
            // The state stays Playing, so the end is evaluated again on every tick until Pause or
            // Stop.
            time_ = duration;
            EvaluateAt(time_, true, false, delta);
            return;
        case TimelineEndMode::Loop:
            // With a duration of 2, a step from 1.9 by 0.3 lands at 0.2. A step spanning several
            // laps still gives one wrapped evaluation. A zero duration stays at 0, since fmod by
            // zero gives NaN.
            time_ = duration > 0 ? std::fmod(next, duration) : 0;
            EvaluateAt(time_, true, duration > 0, delta);
            return;
    }
}

void TimelinePlayer::BuildGraph() {
    graph_ = std::make_unique<Graph>();
    for (const auto& track : timeline_->Tracks()) {
        // Read only at build time, so muting a track takes effect with the next graph.
        if (track->muted) continue;
        track->UpdateBlends();
        Graph::Track built;
        built.asset = track.get();
        std::vector<const TimelineClip*> clips;
        for (const auto& clip : track->Clips()) clips.push_back(&clip);
        built.mixer = track->CreateTrackMixer(clips);
        for (const auto* clip : clips) {
            // The player acts as the table in which clips look up their exposed names.
            built.behaviours.push_back(clip->asset->CreateBehaviour(*this));
            ClipInput input;
            input.clip = clip;
            input.behaviour = built.behaviours.back().get();
            input.duration = clip->LocalDuration();
            built.inputs.push_back(input);
            // With clips at 0 to 1 and 1 to 2, time 1 belongs to the second alone. Without a
            // follower, the first is still active at 1, so its final value is reached.
            bool nextStartsAtEnd = false;
            for (const auto* other : clips)
                if (other != clip && other->start == clip->End()) nextStartsAtEnd = true;
            built.includeEnd.push_back(!nextStartsAtEnd);
        }
        built.binding = ResolveBinding(*track);
        graph_->tracks.push_back(std::move(built));
    }
    // A separate pass, so that every track is built before the first OnGraphStart runs.
    for (auto& track : graph_->tracks) {
        for (auto& behaviour : track.behaviours)
            if (behaviour) behaviour->OnGraphStart();
        if (track.mixer) track.mixer->OnGraphStart();
    }
}

void TimelinePlayer::TearDownGraph() {
    if (!graph_) return;
    auto graph = std::move(graph_); // callbacks may look at the player: it has no graph any more
    FrameData frame;
    frame.time = frame.previousTime = time_;
    frame.duration = Duration();
    frame.player = this;
    // Clips still active get their pause first, which pairs it with the earlier OnBehaviourPlay.
    // Each later step covers all tracks before the next begins, so no OnPlayableDestroy comes
    // before another track's OnGraphStop.
    for (auto& track : graph->tracks)
        for (auto& input : track.inputs)
            if (input.active && input.behaviour) input.behaviour->OnBehaviourPause(frame);
    for (auto& track : graph->tracks) {
        for (auto& behaviour : track.behaviours)
            if (behaviour) behaviour->OnGraphStop();
        if (track.mixer) track.mixer->OnGraphStop();
    }
    for (auto& track : graph->tracks) {
        for (auto& behaviour : track.behaviours)
            if (behaviour) behaviour->OnPlayableDestroy();
        if (track.mixer) track.mixer->OnPlayableDestroy();
    }
}

void TimelinePlayer::EvaluateAt(double time, bool advancing, bool wrapped, double delta) {
    if (!graph_) BuildGraph();
    Graph& graph = *graph_;
    FrameData frame;
    frame.time = time;
    // The first evaluation of a graph has no predecessor, so it reports an empty time span.
    frame.previousTime = graph.evaluated ? graph.previousTime : time;
    frame.deltaTime = delta;
    frame.isPlaying = advancing;
    frame.firstPlayedFrame = advancing && firstPlayedFrame_;
    frame.wrapped = wrapped;
    frame.duration = Duration();
    frame.player = this;
    if (advancing) firstPlayedFrame_ = false;

    // Clears the flag on an exception as well; left set, it would make every later Stop wait.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    };
    {
        Guard guard(evaluating_);
        for (auto& track : graph.tracks) {
            Object* binding = track.binding.Get();
            for (std::size_t i = 0; i < track.inputs.size(); ++i) {
                ClipInput& input = track.inputs[i];
                const TimelineClip& clip = *input.clip;
                const bool includeEnd = track.includeEnd[i];
                const bool wasActive = input.active;
                // Comparing the old and new state finds the clip's edges. A clip lying wholly
                // between two evaluations, say 1.00 to 1.01 when they fall at 0.99 and 1.02, gets
                // neither play nor pause.
                input.active = clip.Contains(time, includeEnd);
                input.weight = clip.WeightAt(time, includeEnd);
                input.localTime = clip.ToLocalTime(time);
                // The mixer still receives the time and weight of a clip without a behaviour.
                if (!input.behaviour) continue;
                if (input.active && !wasActive) input.behaviour->OnBehaviourPlay(frame);
                if (!input.active && wasActive) input.behaviour->OnBehaviourPause(frame);
                if (input.active) input.behaviour->ProcessFrame(input, frame, binding);
            }
            if (track.mixer) track.mixer->ProcessFrame(track.inputs, frame, binding);
        }
    }
    graph.previousTime = time;
    graph.evaluated = true;
    // Must follow the guard's scope, or Stop would only record the request again.
    if (stopRequested_) Stop();
}

void TimelinePlayer::RaiseSignal(const std::string& name, Object* binding) {
    // A binding that is itself a receiver is the only one told; a scene object passes the signal
    // to all its receiver components. The player's listeners hear it last, even with a null
    // binding.
    if (auto* receiver = dynamic_cast<ISignalReceiver*>(binding)) {
        receiver->OnSignal(name);
    } else if (auto* object = dynamic_cast<SceneObject*>(binding)) {
        for (auto* found : object->GetComponents<ISignalReceiver>()) found->OnSignal(name);
    }
    signals_.Raise(name);
}

void TimelinePlayer::SetGenericBinding(const TrackAsset& track, Ref<Object> target) {
    std::erase_if(trackBindings_, [&track](const auto& entry) { return entry.first == &track; });
    trackBindings_.emplace_back(&track, std::move(target));
    RefreshBindings();
}

void TimelinePlayer::SetBinding(const std::string& trackName, Ref<Object> target) {
    nameBindings_[trackName] = std::move(target);
    RefreshBindings();
}

void TimelinePlayer::SetBindingByPrefix(const std::string& prefix, Ref<Object> target) {
    std::erase_if(prefixBindings_, [&prefix](const auto& entry) { return entry.first == prefix; });
    prefixBindings_.emplace_back(prefix, std::move(target));
    RefreshBindings();
}

void TimelinePlayer::ClearBindings() {
    trackBindings_.clear();
    nameBindings_.clear();
    prefixBindings_.clear();
    RefreshBindings();
}

Ref<Object> TimelinePlayer::GetBinding(const TrackAsset& track) const {
    auto found = ResolveBinding(track);
    return found ? found : Ref<Object>();
}

// The track itself wins over its name, and its name over the longest matching prefix: for "Panel
// Fade In", "Panel Fade" beats "Panel". An empty target at a stronger level still hides the weaker
// ones.
Ref<Object> TimelinePlayer::ResolveBinding(const TrackAsset& track) const {
    for (const auto& [bound, target] : trackBindings_)
        if (bound == &track) return target;
    if (auto it = nameBindings_.find(track.Name()); it != nameBindings_.end()) return it->second;
    const std::pair<std::string, Ref<Object>>* best = nullptr;
    for (const auto& entry : prefixBindings_)
        if (track.Name().starts_with(entry.first) && (!best || entry.first.size() > best->first.size())) best = &entry;
    return best ? best->second : Ref<Object>();
}

void TimelinePlayer::RefreshBindings() {
    if (!graph_) return;
    for (auto& track : graph_->tracks) track.binding = ResolveBinding(*track.asset);
}

void TimelinePlayer::SetReferenceValue(const std::string& name, Ref<Object> value) { references_[name] = std::move(value); }
void TimelinePlayer::ClearReferenceValue(const std::string& name) { references_.erase(name); }
// An unknown name gives an empty reference, which lets ExposedReference fall back to its default.
Ref<Object> TimelinePlayer::GetReferenceValue(const std::string& name) const {
    auto it = references_.find(name);
    return it == references_.end() ? Ref<Object>() : it->second;
}

// Applies on every enable, and since OnDisable stops the player, playback then restarts from 0.
void TimelinePlayer::OnEnable() {
    if (playOnAwake) Play();
}

void TimelinePlayer::OnDisable() { Stop(); }

// The teardown callbacks run here, as the destructor makes none.
void TimelinePlayer::OnDestroy() { Stop(); }

} // namespace Engine
