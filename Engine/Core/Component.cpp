/*
 * Turns changes of a component's enabled flag and its object's active state into lifecycle
 * callbacks. Refresh compares the wanted state with the flags of what already ran and calls the
 * Run methods, which set their flag before the callback, so a callback that throws or re-enters is
 * not repeated.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Log.h"

#include <exception>
#include <string>

namespace Engine {
namespace {

// A callback that throws is logged and does not stop the frame.
template <class F>
void Guarded(const Component& component, const char* callback, F&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        Log::Exception(std::string(callback) + " of " + component.Name() + " failed: " + error.what());
    }
}

} // namespace

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy() && IsAlive(); }

void Component::Refresh() {
    if (!IsAlive() || !owner_) return;
    if (owner_->ActiveInHierarchy()) {
        RunAwake();
        // Tested anew because Awake may have disabled or destroyed this component, deactivated its
        // object, or already caused OnEnable through a nested Refresh.
        if (enabled_ && !enabledCalled_ && IsAlive() && owner_->ActiveInHierarchy()) RunOnEnable();
        else if (!enabled_ && enabledCalled_) RunOnDisable();
    } else if (enabledCalled_) {
        RunOnDisable();
    }
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    if (Name().empty()) SetName(owner_->Name());
    Guarded(*this, "Awake", [this] { Awake(); });
}

void Component::RunOnEnable() {
    enabledCalled_ = true;
    SceneChanges::HierarchyChanged();
    // A component enabled again after its Start joins only the updating list. Both lists are
    // joined before OnEnable, so a component that disables itself there is taken off them again.
    if (!started_) ComponentSystem::AddPendingStart(*this);
    ComponentSystem::AddUpdating(*this);
    Guarded(*this, "OnEnable", [this] { OnEnable(); });
}

void Component::RunOnDisable() {
    enabledCalled_ = false;
    SceneChanges::HierarchyChanged();
    ComponentSystem::RemoveUpdating(*this);
    ComponentSystem::RemovePendingStart(*this);
    Guarded(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Guarded(*this, "Start", [this] { Start(); });
}

void Component::RunOnDestroy() {
    // OnDisable comes before OnDestroy, and the component counts as alive until both have
    // returned.
    if (enabledCalled_) RunOnDisable();
    if (awoken_ && !destroyCalled_) {
        destroyCalled_ = true;
        Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
    }
    MarkDestroyed();
}

} // namespace Engine
