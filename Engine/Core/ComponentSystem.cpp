/*
 * Holds the lists behind the Start, Update and LateUpdate passes and the queue of deferred
 * destruction. Components join and leave the lists as they are enabled and disabled, each
 * remembering its slot so that removal needs no search. Destroy only queues an object; Flush later
 * passes it to DestroyImmediate, whose callbacks may change the lists or queue more.
 */
#include "Engine/Core/ComponentSystem.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {
namespace {

// A list that tolerates removal and addition while it is walked: removed slots
// become null and are compacted when no walk is under way.
class SlotList {
public:
    std::ptrdiff_t Add(Component* component) {
        items_.push_back(component);
        return static_cast<std::ptrdiff_t>(items_.size() - 1);
    }
    // A slot of -1 is ignored. Callers set their slot to -1 afterwards, because removing the same
    // slot twice would count its hole twice and make Count too low.
    void Remove(std::ptrdiff_t slot) {
        if (slot >= 0 && static_cast<std::size_t>(slot) < items_.size()) {
            items_[static_cast<std::size_t>(slot)] = nullptr;
            ++holes_;
        }
    }
    template <class F>
    void Walk(F&& visit) {
        ++walking_;
        // Components added during the walk wait for the next frame.
        const std::size_t count = items_.size();
        // Goes by index because an Add during the walk may reallocate the vector.
        for (std::size_t i = 0; i < count; ++i)
            if (auto* component = items_[i]) visit(*component);
        --walking_;
        Compact();
    }
    [[nodiscard]] std::size_t Count() const { return items_.size() - holes_; }
    void Clear() {
        items_.clear();
        holes_ = 0;
    }
    // Reassigns slots after compaction.
    template <class SetSlot>
    void SetSlotFixer(SetSlot fixer) { fixer_ = fixer; }

private:
    void Compact() {
        // Waits until a quarter of the slots are holes, so single removals stay cheap: of 100
        // slots, 24 holes are left alone and 25 are compacted. Moving items during a walk would
        // make it skip some.
        if (walking_ || holes_ == 0 || holes_ * 4 < items_.size()) return;
        std::size_t write = 0;
        for (std::size_t read = 0; read < items_.size(); ++read) {
            if (!items_[read]) continue;
            items_[write] = items_[read];
            // The component must learn its new slot, or its later removal would clear another
            // component's entry.
            fixer_(*items_[write], static_cast<std::ptrdiff_t>(write));
            ++write;
        }
        items_.resize(write);
        holes_ = 0;
    }
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
    int walking_ = 0;
    void (*fixer_)(Component&, std::ptrdiff_t) = nullptr;
};

struct Lists {
    SlotList updating;
    SlotList pendingStart;
};

} // namespace

// Outside the unnamed namespace because Component names it as a friend, which gives it access to
// the private slot fields.
struct ComponentSlots {
    static void SetUpdate(Component& c, std::ptrdiff_t slot);
    static void SetStart(Component& c, std::ptrdiff_t slot);
};

namespace {
Lists& State() {
    static Lists lists = [] {
        Lists l;
        l.updating.SetSlotFixer(&ComponentSlots::SetUpdate);
        l.pendingStart.SetSlotFixer(&ComponentSlots::SetStart);
        return l;
    }();
    return lists;
}

// The weak pointer tells whether the object still exists; the raw pointer beside it, one of the
// two being null, is used only after that check.
struct PendingDestroy {
    std::weak_ptr<Object> object;
    SceneObject* sceneObject;
    Component* component;
};
std::vector<PendingDestroy>& DestroyList() {
    static std::vector<PendingDestroy> list;
    return list;
}
} // namespace

void ComponentSlots::SetUpdate(Component& c, std::ptrdiff_t slot) { c.updateSlot_ = slot; }
void ComponentSlots::SetStart(Component& c, std::ptrdiff_t slot) { c.startSlot_ = slot; }

void ComponentSystem::AddUpdating(Component& component) {
    if (component.updateSlot_ < 0) component.updateSlot_ = State().updating.Add(&component);
}
void ComponentSystem::RemoveUpdating(Component& component) {
    State().updating.Remove(component.updateSlot_);
    component.updateSlot_ = -1;
}
void ComponentSystem::AddPendingStart(Component& component) {
    if (component.startSlot_ < 0) component.startSlot_ = State().pendingStart.Add(&component);
}
void ComponentSystem::RemovePendingStart(Component& component) {
    State().pendingStart.Remove(component.startSlot_);
    component.startSlot_ = -1;
}

void ComponentSystem::RunStart() {
    // Starting may enable further components: they start in this same pass when
    // added before it ends, as long as the list keeps growing.
    auto& pending = State().pendingStart;
    while (pending.Count() > 0) {
        std::vector<Component*> batch;
        pending.Walk([&batch](Component& c) { batch.push_back(&c); });
        for (auto* c : batch) {
            // Slots are given up before any Start runs, so a callback that enables components adds
            // them to a fresh list for the next round of the loop.
            pending.Remove(c->startSlot_);
            c->startSlot_ = -1;
        }
        pending.Walk([](Component&) {}); // compact
        // An earlier Start in the batch may have disabled this one; it is queued again when next
        // enabled.
        for (auto* c : batch)
            if (c->IsAlive() && c->enabledCalled_) c->RunStart();
    }
}

void ComponentSystem::RunUpdate() {
    State().updating.Walk([](Component& c) {
        // A component enabled after this frame's Start pass is already listed, but waits until it
        // has started.
        if (c.started_) c.Update();
    });
}

void ComponentSystem::RunLateUpdate() {
    State().updating.Walk([](Component& c) {
        if (c.started_) c.LateUpdate();
    });
}

std::size_t ComponentSystem::UpdatingCount() { return State().updating.Count(); }

void ComponentSystem::Reset() {
    State().updating.Clear();
    State().pendingStart.Clear();
}

void DestroyQueue::Enqueue(SceneObject& object) {
    DestroyList().push_back({object.weak_from_this(), &object, nullptr});
}
void DestroyQueue::Enqueue(Component& component) {
    DestroyList().push_back({component.weak_from_this(), nullptr, &component});
}

void DestroyQueue::Flush() {
    // Destruction callbacks may destroy more: keep going until the queue is empty.
    auto& list = DestroyList();
    while (!list.empty()) {
        // Taken out of the queue so that callbacks can enqueue without disturbing this loop.
        auto batch = std::move(list);
        list.clear();
        for (auto& entry : batch) {
            auto alive = entry.object.lock();
            // An object queued twice, or destroyed along with its parent, is skipped here.
            if (!alive || !alive->IsAlive()) continue;
            if (entry.sceneObject) DestroyImmediate(entry.sceneObject);
            else DestroyImmediate(entry.component);
        }
    }
}

void DestroyQueue::Reset() { DestroyList().clear(); }

void Destroy(SceneObject* object) {
    if (object && object->IsAlive()) DestroyQueue::Enqueue(*object);
}
void Destroy(Component* component) {
    if (component && component->IsAlive()) DestroyQueue::Enqueue(*component);
}
void DestroyImmediate(SceneObject* object) {
    if (object && object->IsAlive()) object->DestroyNow();
}
void DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive()) return;
    // Holds the component until the function ends, since detaching may drop the last other
    // reference. The callbacks run before the detach, so they can still reach their scene object.
    auto keep = component->shared_from_this();
    PlayerLoop::DeferResumptions deferred;
    component->RunOnDestroy();
    component->GetSceneObject().DetachComponent(*component);
}

} // namespace Engine
