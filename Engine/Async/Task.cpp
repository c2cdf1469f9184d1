#include "Engine/Async/Task.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"

#include <functional>
#include <unordered_set>

namespace Engine {
namespace {

struct DetachedFrames {
    std::unordered_set<void*> frames;
    DetachedFrames() { Application::AddTeardownHook([] { DestroyDetachedTasks(); }); }
};

DetachedFrames& Detached() {
    static DetachedFrames detached;
    return detached;
}

std::function<void(std::exception_ptr)>& UnobservedHandler() {
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

} // namespace

namespace AsyncDetail {

void PromiseBase::Bind(const Object& object) {
    keepAlive = object.weak_from_this().lock();
    if (!keepAlive) return; // not owned by anyone yet (a constructor): nothing to hold or check
    if (const auto* component = dynamic_cast<const Component*>(&object); component && component->IsAttached())
        keepOwner = component->GetSceneObject().weak_from_this().lock();
}

void RegisterDetached(std::coroutine_handle<> handle) { Detached().frames.insert(handle.address()); }
void UnregisterDetached(std::coroutine_handle<> handle) { Detached().frames.erase(handle.address()); }

void ReportUnobserved(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return; // a cancelled task that nobody awaited is not a failure
    } catch (const std::exception& failure) {
        Log::Exception(std::string("Unobserved task failure: ") + failure.what());
    } catch (...) {
        Log::Exception("Unobserved task failure of an unknown kind.");
    }
    if (auto& handler = UnobservedHandler()) handler(error);
}

} // namespace AsyncDetail

void SetUnobservedExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    UnobservedHandler() = std::move(handler);
}

void DestroyDetachedTasks() {
    // Destroying a frame may detach the tasks it held: repeat until none is left.
    auto& frames = Detached().frames;
    while (!frames.empty()) {
        void* address = *frames.begin();
        frames.erase(frames.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

std::size_t DetachedTaskCount() { return Detached().frames.size(); }

} // namespace Engine
