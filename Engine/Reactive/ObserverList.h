#pragma once
// The subscriber list behind subjects, properties and commands. It is safe to
// change while it is being walked: a subscriber added during a notification
// does not get that notification, and one removed is skipped and freed after
// the walk.
#include "Engine/Reactive/Disposable.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine::Detail {

template <class TObserver> class ObserverList {
  public:
    struct Entry {
        TObserver observer;
        bool active = true;
    };

    std::shared_ptr<Entry> Add(TObserver observer) {
        auto entry = std::make_shared<Entry>(Entry{std::move(observer), true});
        entries_.push_back(entry);
        return entry;
    }

    void Remove(const Entry* entry) {
        for (auto& item : entries_) {
            if (item.get() == entry) item->active = false;
        }
        Compact();
    }

    void Clear() {
        for (auto& item : entries_)
            item->active = false;
        Compact();
    }

    // Calls notify(observer) for every subscriber present when the walk starts, in
    // subscription order; the walk stops early when notify returns false.
    template <class F> void ForEach(F&& notify) {
        const std::size_t count = entries_.size();
        ++walking_;
        WalkGuard guard{*this};
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = entries_[i].get(); // entries are only erased after the outermost walk
            if (!entry->active) continue;
            if (!notify(entry->observer)) break;
        }
    }

    [[nodiscard]] std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& item : entries_)
            count += item->active ? 1 : 0;
        return count;
    }

  private:
    struct WalkGuard {
        ObserverList& list;
        ~WalkGuard() {
            --list.walking_;
            list.Compact();
        }
    };

    void Compact() {
        if (walking_ > 0) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& item) { return !item->active; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int walking_ = 0;
};

// Disposal of one entry that does nothing once the list's owner is gone.
template <class TState, class TEntry>
Disposable RemoveOnDispose(std::weak_ptr<TState> owner, const std::shared_ptr<TEntry>& entry) {
    return Disposable([owner = std::move(owner), raw = entry.get(), weakEntry = std::weak_ptr<TEntry>(entry)] {
        auto state = owner.lock();
        if (!state || weakEntry.expired()) return;
        state->observers.Remove(raw);
    });
}

} // namespace Engine::Detail
