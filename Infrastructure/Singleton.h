#pragma once
// One lazily created component per type, on its own scene object named after the
// type with " (singleton)" appended, kept across scene loads. Instance is the only
// way to it: a T placed in a scene by hand is a different object.
#include "Engine/Core/SceneObject.h"

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace Hollowpine::Infrastructure {

namespace SingletonDetail {
// The type's name without its namespaces, such as "RateUsComponent".
[[nodiscard]] std::string SimpleTypeName(const std::type_info& type);
// Forgets the instance when a run of the application ends (registered once per type).
void OnRunEnd(void (*forget)());
} // namespace SingletonDetail

template <class T>
class Singleton : public Engine::Component {
public:
    // Created on first access, exactly once per run, also under concurrent first access.
    [[nodiscard]] static T& Instance() {
        std::lock_guard lock(Mutex());
        auto& instance = LazyInstance();
        if (!instance) instance = CreateSingleton();
        return *instance;
    }

private:
    static std::shared_ptr<T> CreateSingleton() {
        static std::once_flag hookRegistered;
        std::call_once(hookRegistered, [] { SingletonDetail::OnRunEnd(&Forget); });
        auto& object = Engine::CreateObject(SingletonDetail::SimpleTypeName(typeid(T)) + " (singleton)");
        T& component = object.AddComponent<T>();
        object.MarkPersistent();
        return std::static_pointer_cast<T>(component.shared_from_this());
    }
    static void Forget() {
        std::lock_guard lock(Mutex());
        LazyInstance().reset();
    }
    static std::shared_ptr<T>& LazyInstance() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }
};

} // namespace Hollowpine::Infrastructure
