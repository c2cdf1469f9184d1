#pragma once
// The flat lists of started and updating components the frame loop walks,
// and the queue of objects waiting for their deferred destruction.
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class Object;
class SceneObject;

class ComponentSystem {
public:
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    [[nodiscard]] static std::size_t UpdatingCount();
    static void Reset();

private:
    friend class Component;
    static void AddUpdating(Component& component);
    static void RemoveUpdating(Component& component);
    static void AddPendingStart(Component& component);
    static void RemovePendingStart(Component& component);
};

class DestroyQueue {
public:
    // Deferred to the end of the frame; destroying twice is harmless.
    static void Enqueue(SceneObject& object);
    static void Enqueue(Component& component);
    static void Flush();
    static void Reset();
};

// Destroys a scene object (with its children and components) or a component at
// the end of the frame. Disable and destroy callbacks run then; tasks they let go on
// resume in the next Update phase, and member tasks of the destroyed components stop
// (see Task.h).
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Destroys at once; for the frame loop, scene unloads and tests.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

} // namespace Engine
