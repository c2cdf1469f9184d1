/*
 * Holds the work waiting for each frame phase and runs it when the frame loop calls RunSystems and
 * RunContinuations. A phase keeps one-shot continuations, pollers that stay until they report
 * done, and systems sorted by order. Actions from other threads enter through a separate list with
 * its own mutex, which the Update phase empties first; the phase lists themselves take no lock and
 * belong to the main thread. Coroutine handles go through Resume, which runs them at once, queues
 * them behind the running one or posts them to Update.
 */
#include "Engine/Core/PlayerLoop.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

// One queued item: the Post overloads fill either the action or the handle and leave the other
// empty.
struct Continuation {
    std::function<void()> action;
    std::coroutine_handle<> handle;
    void Run() const {
        if (handle) PlayerLoop::Resume(handle);
        else if (action) action();
    }
};

// Marks a resumption in progress on this thread and collects the handles that arrive meanwhile.
struct Trampoline {
    bool active = false;
    std::vector<std::coroutine_handle<>> pending;
};
thread_local Trampoline trampoline;

struct System {
    std::uint64_t id;
    int order;
    std::function<void()> tick;
    // Set on disposal, so that a RunSystems pass working on its own copy of the list skips the
    // system.
    bool removed = false;
};

struct Poller {
    std::function<bool()> poll;
    bool wakesItself = false;
};

struct Phase {
    std::vector<Continuation> queue;
    std::vector<Poller> pollers;
    std::vector<std::shared_ptr<System>> systems;
};

struct LoopState {
    std::array<Phase, PlayerLoopTimingCount> phases;
    std::uint64_t nextSystemId = 1;
};

struct CrossThreadQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};
CrossThreadQueue& CrossThread() {
    static CrossThreadQueue queue;
    return queue;
}

LoopState& State() {
    static LoopState state;
    return state;
}

Phase& PhaseOf(PlayerLoopTiming timing) { return State().phases[static_cast<std::size_t>(timing)]; }

void RunGuarded(const char* what, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        Log::Exception(std::string(what) + " failed: " + error.what());
    }
}

} // namespace

void PlayerLoop::Resume(std::coroutine_handle<> handle) {
    if (!handle) return;
    // Tested before the trampoline: a handle that arrives during a resumption and inside a
    // DeferResumptions scope must wait for Update, not run when the current coroutine suspends.
    if (deferring_ > 0) {
        Post(PlayerLoopTiming::Update, handle);
        return;
    }
    if (trampoline.active) {
        trampoline.pending.push_back(handle);
        return;
    }
    trampoline.active = true;
    struct Exit {
        ~Exit() { trampoline.active = false; }
    } exit;
    handle.resume();
    // Resumed in order of arrival; each may queue more.
    for (std::size_t i = 0; i < trampoline.pending.size(); ++i) {
        // The handle is copied out and the loop goes by index because a resumed coroutine may push
        // to pending and reallocate it. If A queues B and B queues C, the size is read again after
        // B, so C runs in this same loop.
        const auto next = trampoline.pending[i];
        next.resume();
    }
    trampoline.pending.clear();
}

bool PlayerLoop::IsResuming() { return trampoline.active; }

void PlayerLoop::ResumeAfterCurrent(std::coroutine_handle<> handle) { Resume(handle); }

void PlayerLoop::Post(PlayerLoopTiming timing, std::function<void()> action) {
    PhaseOf(timing).queue.push_back({std::move(action), {}});
}

void PlayerLoop::Post(PlayerLoopTiming timing, std::coroutine_handle<> handle) {
    PhaseOf(timing).queue.push_back({{}, handle});
}

void PlayerLoop::PostFromAnyThread(std::function<void()> action) {
    auto& queue = CrossThread();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
    // The wake follows the push, so a loop that wakes up finds the action in the list.
    FrameRequests::WakeFromAnyThread();
}

void PlayerLoop::AddPoller(PlayerLoopTiming timing, std::function<bool()> poll, bool wakesItself) {
    PhaseOf(timing).pollers.push_back({std::move(poll), wakesItself});
    // Asks for the frame in which the poller is first called; without it a still screen could
    // sleep on.
    if (!wakesItself) FrameRequests::RequestFrame();
}

Disposable PlayerLoop::AddSystem(PlayerLoopTiming timing, std::function<void()> tick, int order) {
    auto& phase = PhaseOf(timing);
    auto system = std::make_shared<System>(System{State().nextSystemId++, order, std::move(tick)});
    // upper_bound puts a system after those of equal order: with orders 0, 0, 5 a new 0 goes in at
    // index 2, so equals tick in the order they were added.
    auto it = std::upper_bound(phase.systems.begin(), phase.systems.end(), order,
                               [](int o, const std::shared_ptr<System>& s) { return o < s->order; });
    phase.systems.insert(it, system);
    // The Disposable holds only a weak pointer, so it does nothing when Reset has already dropped
    // the system.
    std::weak_ptr<System> weak = system;
    return Disposable([timing, weak] {
        auto alive = weak.lock();
        if (!alive) return;
        alive->removed = true;
        std::erase(PhaseOf(timing).systems, alive);
    });
}

void PlayerLoop::RunSystems(PlayerLoopTiming timing) {
    current_ = timing;
    inPhase_ = true;
    auto systems = PhaseOf(timing).systems; // a system may remove itself or add others
    for (auto& system : systems)
        if (!system->removed) RunGuarded("A frame system", system->tick);
    inPhase_ = false;
}

void PlayerLoop::RunContinuations(PlayerLoopTiming timing) {
    current_ = timing;
    inPhase_ = true;
    auto& phase = PhaseOf(timing);
    if (timing == PlayerLoopTiming::Update) {
        std::vector<std::function<void()>> fromOtherThreads;
        {
            auto& cross = CrossThread();
            std::lock_guard lock(cross.mutex);
            // Swapping keeps the lock short and lets an action call PostFromAnyThread itself
            // without deadlock; what it posts waits for the next Update.
            fromOtherThreads.swap(cross.actions);
        }
        for (auto& action : fromOtherThreads) RunGuarded("Work from another thread", action);
    }
    // Work posted while this runs waits for the next frame.
    auto queue = std::move(phase.queue);
    phase.queue.clear();
    for (auto& continuation : queue) {
        try {
            continuation.Run();
        } catch (const std::exception& error) {
            Log::Exception(std::string("A continuation failed: ") + error.what());
        }
    }
    auto pollers = std::move(phase.pollers);
    phase.pollers.clear();
    std::vector<Poller> keep;
    keep.reserve(pollers.size());
    for (auto& poller : pollers) {
        // Stays true when poll throws, so a failing poller is logged once and dropped instead of
        // failing every frame.
        bool done = true;
        try {
            done = poller.poll();
        } catch (const std::exception& error) {
            Log::Exception(std::string("A waiting task failed: ") + error.what());
        }
        if (done) continue;
        // Asked again on each pass, since a frame request lapses after the frame it was made in.
        if (!poller.wakesItself) FrameRequests::RequestFrame();
        keep.push_back(std::move(poller));
    }
    // Pollers added while polling go after the kept ones.
    for (auto& added : phase.pollers) keep.push_back(std::move(added));
    phase.pollers = std::move(keep);
    inPhase_ = false;
}

void PlayerLoop::Reset() {
    {
        std::lock_guard lock(CrossThread().mutex);
        CrossThread().actions.clear();
    }
    for (auto& phase : State().phases) {
        phase.queue.clear();
        phase.pollers.clear();
        phase.systems.clear();
    }
    inPhase_ = false;
}

// Pollers are left out because they request frames or wakes themselves; only one-shot work counts
// here.
bool PlayerLoop::HasQueuedWork() {
    for (auto& phase : State().phases)
        if (!phase.queue.empty()) return true;
    std::lock_guard lock(CrossThread().mutex);
    return !CrossThread().actions.empty();
}

// Counts continuations and pollers, but not systems or actions still in the cross-thread list.
std::size_t PlayerLoop::PendingCount() {
    std::size_t count = 0;
    for (auto& phase : State().phases) count += phase.queue.size() + phase.pollers.size();
    return count;
}

} // namespace Engine
