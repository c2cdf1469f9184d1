#pragma once
// Plays a TimelineAsset on a scene object. Playing builds the timeline's graph
// (a fresh behaviour per clip, copied from its settings, and a mixer per track);
// stopping tears it down, calling the behaviours' stop and destroy callbacks, and
// then raises the stopped notification. Playing players advance in the frame's
// timeline phase (PreLateUpdate, before components' LateUpdate).
//
// A timeline whose end mode is Hold or Loop never stops by itself: whoever awaits
// its stop (TimelinePlayerExtensions::PlayAsync) waits until someone calls Stop().
// Disabling or destroying the player stops it, so awaiting callers go on.
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Timeline/ExposedReference.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelineEvent.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// What happens when playback reaches the timeline's end.
enum class TimelineEndMode { Stop, Hold, Loop };
// Which clock advances the timeline.
enum class TimelineUpdateMode { GameTime, UnscaledGameTime };
enum class TimelinePlayState { Stopped, Playing, Paused };

// A component that wants to hear the signals of the track it is bound to.
class ISignalReceiver {
public:
    virtual ~ISignalReceiver() = default;
    virtual void OnSignal(const std::string& name) = 0;
};

class TimelinePlayer : public Component, public IExposedPropertyTable {
public:
    TimelinePlayer();
    explicit TimelinePlayer(std::shared_ptr<TimelineAsset> timeline);
    ~TimelinePlayer() override;

    // Editor fields.
    TimelineEndMode endMode = TimelineEndMode::Stop;
    TimelineUpdateMode updateMode = TimelineUpdateMode::GameTime;
    // Plays on every activation.
    bool playOnAwake = false;

    // Replacing the timeline stops the one playing.
    void SetTimeline(std::shared_ptr<TimelineAsset> timeline);
    [[nodiscard]] const std::shared_ptr<TimelineAsset>& Timeline() const { return timeline_; }

    // Starts (or resumes) playback from the current time.
    void Play();
    // Keeps the graph and the time; Play() resumes.
    void Pause();
    // Tears the graph down, rewinds to 0 and raises the stopped notification (if it was playing or paused).
    void Stop();
    // Applies the timeline at the current time (building the graph if needed) without advancing it.
    void Evaluate();

    [[nodiscard]] double Time() const { return time_; }
    void SetTime(double time) { time_ = time < 0 ? 0 : time; }
    [[nodiscard]] double Duration() const { return timeline_ ? timeline_->Duration() : 0; }
    [[nodiscard]] TimelinePlayState State() const { return state_; }
    [[nodiscard]] bool IsPlaying() const { return state_ == TimelinePlayState::Playing; }
    [[nodiscard]] bool HasGraph() const { return graph_ != nullptr; }

    // Bindings: by the track itself wins over its exact name, which wins over the
    // longest matching prefix of its name ("Section1" binds "Section1 Transform Track").
    void SetGenericBinding(const TrackAsset& track, Ref<Object> target);
    void SetBinding(const std::string& trackName, Ref<Object> target);
    void SetBindingByPrefix(const std::string& prefix, Ref<Object> target);
    void ClearBindings();
    // The object a track is bound to now (empty when none or destroyed).
    [[nodiscard]] Ref<Object> GetBinding(const TrackAsset& track) const;

    // Exposed references, resolved when the clips' behaviours are created.
    void SetReferenceValue(const std::string& name, Ref<Object> value);
    void ClearReferenceValue(const std::string& name);
    [[nodiscard]] Ref<Object> GetReferenceValue(const std::string& name) const override;

    // Raised after playback has stopped and the graph is gone.
    Disposable AddStoppedListener(std::function<void(TimelinePlayer&)> handler) { return stopped_.Add(std::move(handler)); }
    Disposable AddPlayedListener(std::function<void(TimelinePlayer&)> handler) { return played_.Add(std::move(handler)); }
    // Every signal of every signal track of this player.
    Disposable AddSignalListener(std::function<void(const std::string&)> handler) { return signals_.Add(std::move(handler)); }
    // Called by signal tracks: tells the listeners and the receivers on the bound object.
    void RaiseSignal(const std::string& name, Object* binding);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Graph;
    void BuildGraph();
    void TearDownGraph();
    void EvaluateAt(double time, bool advancing, bool wrapped, double delta);
    void Tick();
    void RefreshBindings();
    [[nodiscard]] Ref<Object> ResolveBinding(const TrackAsset& track) const;

    std::shared_ptr<TimelineAsset> timeline_;
    std::unique_ptr<Graph> graph_;
    double time_ = 0;
    TimelinePlayState state_ = TimelinePlayState::Stopped;
    bool firstPlayedFrame_ = false;
    bool evaluating_ = false;
    bool stopRequested_ = false;
    Disposable tick_;

    std::vector<std::pair<const TrackAsset*, Ref<Object>>> trackBindings_;
    std::map<std::string, Ref<Object>> nameBindings_;
    std::vector<std::pair<std::string, Ref<Object>>> prefixBindings_;
    std::map<std::string, Ref<Object>> references_;

    TimelineEvent<TimelinePlayer&> stopped_;
    TimelineEvent<TimelinePlayer&> played_;
    TimelineEvent<const std::string&> signals_;
};

} // namespace Engine
