/*
 * Runs work in the loop's Update phase, either every frame or once after a delay. A delayed action
 * is a per-frame system that checks the clock until it is due, then removes itself and runs. Its
 * state is shared between the tick, which owns it, and the returned handle, which only observes
 * it.
 */
#include "Infrastructure/App/Variables/Bindings/UpdatePhaseScheduler.h"

#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"

#include <memory>
#include <utility>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

UpdatePhaseScheduler& UpdatePhaseScheduler::Instance() {
    static UpdatePhaseScheduler scheduler;
    return scheduler;
}

double UpdatePhaseScheduler::Now() const { return Engine::Time::UnscaledTime(); }

Engine::Disposable UpdatePhaseScheduler::ScheduleAfter(double seconds, std::function<void()> action) {
    struct Pending {
        Engine::Disposable system;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    // At time 10.0 a delay of 0.5 is due at 10.5 and runs on the first tick at or after that; a
    // delay of zero or less is due at the first tick.
    const double due = Now() + seconds;
    // The loop owns the tick (and so the action); the handle only removes it.
    pending->system = Engine::PlayerLoop::AddSystem(Engine::PlayerLoopTiming::Update,
                                                    [keep = pending, due, action = std::move(action)]() mutable {
                                                        if (keep->done || UpdatePhaseScheduler::Instance().Now() < due)
                                                            return;
                                                        // Marked before anything else so the action cannot
                                                        // run twice. It is moved into a local because
                                                        // removing the system may destroy this lambda and
                                                        // its captures, and it runs last so it can schedule
                                                        // new work.
                                                        keep->done = true;
                                                        auto run = std::move(action);
                                                        keep->system.Dispose();
                                                        run();
                                                    });
    std::weak_ptr<Pending> weak = pending;
    return Engine::Disposable([weak] {
        if (auto alive = weak.lock()) {
            alive->done = true;
            alive->system.Dispose();
        }
    });
}

Engine::Disposable UpdatePhaseScheduler::EveryFrame(std::function<void()> action) {
    return Engine::PlayerLoop::AddSystem(Engine::PlayerLoopTiming::Update, std::move(action));
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
