#pragma once
// The phases of a frame and the queues of work waiting for them.
//   Initialization  time advances
//   EarlyUpdate     input is dispatched
//   (Start)         components' first-frame calls
//   FixedUpdate, PreUpdate
//   Update          continuations, components' Update, then Update systems (tweens)
//   PreLateUpdate   systems (timelines, skeletons), components' LateUpdate, continuations
//   PostLateUpdate  render, then continuations
//   LastPostLateUpdate continuations ("end of frame")
// then deferred destruction and scene activation.
#include "Engine/Reactive/Disposable.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

enum class PlayerLoopTiming {
    Initialization,
    EarlyUpdate,
    FixedUpdate,
    PreUpdate,
    Update,
    PreLateUpdate,
    PostLateUpdate,
    LastPostLateUpdate,
};
inline constexpr int PlayerLoopTimingCount = 8;

class PlayerLoop {
public:
    // Runs the action once, at the next time the phase is processed (a phase that is
    // being processed runs it in the next frame).
    static void Post(PlayerLoopTiming timing, std::function<void()> action);
    static void Post(PlayerLoopTiming timing, std::coroutine_handle<> handle);
    // The one call that other threads may make: runs the action on the main thread
    // at the start of the next Update phase (services deliver their results this way).
    static void PostFromAnyThread(std::function<void()> action);
    // Calls poll every frame in the phase until it returns true. A poller that is not done
    // asks for the next frame, unless it says when it is due itself (wakesItself: a timed
    // wait calls FrameRequests::WakeAfter, a wait for a cancellation needs no frame).
    static void AddPoller(PlayerLoopTiming timing, std::function<bool()> poll, bool wakesItself = false);
    // A system that ticks every frame in the phase, ordered by `order` (lower first).
    static Disposable AddSystem(PlayerLoopTiming timing, std::function<void()> tick, int order = 0);

    // Resumes a coroutine without nesting: inside another resumption it is queued
    // and resumed as soon as the outer one returns, so long chains of completing
    // tasks never deepen the stack. Inside a DeferResumptions scope it waits for
    // the next Update phase instead.
    static void Resume(std::coroutine_handle<> handle);
    // While one is alive, resumptions go to the next Update phase. Destruction runs
    // inside one: a task that a disable or destroy callback completes (a timeline
    // stopped, a token cancelled) goes on once the tree is whole again, never in the
    // middle of the teardown.
    class DeferResumptions {
    public:
        DeferResumptions() { ++deferring_; }
        ~DeferResumptions() { --deferring_; }
        DeferResumptions(const DeferResumptions&) = delete;
        DeferResumptions& operator=(const DeferResumptions&) = delete;
    };
    [[nodiscard]] static bool IsDeferringResumptions() { return deferring_ > 0; }
    // Whether a resumption is under way (a completing task then queues its awaiter).
    [[nodiscard]] static bool IsResuming();
    // Queues a handle for the resumption under way (or resumes it when none is).
    static void ResumeAfterCurrent(std::coroutine_handle<> handle);

    // The phase being processed now, and whether any is.
    [[nodiscard]] static PlayerLoopTiming CurrentTiming() { return current_; }
    [[nodiscard]] static bool IsInPhase() { return inPhase_; }

    // Frame loop only: processes one phase (systems first, or continuations first for Update).
    static void RunSystems(PlayerLoopTiming timing);
    static void RunContinuations(PlayerLoopTiming timing);
    static void Reset();
    [[nodiscard]] static std::size_t PendingCount();
    // Whether work was posted for a coming phase (the next frame must run).
    [[nodiscard]] static bool HasQueuedWork();

private:
    static inline PlayerLoopTiming current_ = PlayerLoopTiming::Initialization;
    static inline bool inPhase_ = false;
    static inline int deferring_ = 0;
};

} // namespace Engine
