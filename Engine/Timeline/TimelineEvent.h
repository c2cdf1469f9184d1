#pragma once
// A list of handlers that a player raises (stopped, played, signals). Adding a
// handler returns the Disposable that removes it; disposing it after the player is
// gone does nothing. Handlers added or removed while the event is raised take
// effect from the next raise (a removed one is not called again).
#include "Engine/Reactive/Disposable.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class TimelineEvent {
public:
    using Handler = std::function<void(Args...)>;

    TimelineEvent() : state_(std::make_shared<State>()) {}
    TimelineEvent(const TimelineEvent&) = delete;
    TimelineEvent& operator=(const TimelineEvent&) = delete;

    Disposable Add(Handler handler) {
        const std::uint64_t id = state_->nextId++;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Disposable([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->handlers, [id](const Entry& entry) { return entry.id == id; });
        });
    }

    void Raise(Args... args) {
        auto state = state_; // a handler may destroy the owner
        auto snapshot = state->handlers;
        for (const auto& entry : snapshot) {
            const bool stillThere = std::any_of(state->handlers.begin(), state->handlers.end(),
                                                [&entry](const Entry& e) { return e.id == entry.id; });
            if (stillThere) (*entry.handler)(args...);
        }
    }

    [[nodiscard]] std::size_t Count() const { return state_->handlers.size(); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<State> state_;
};

} // namespace Engine
