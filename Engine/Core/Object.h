#pragma once
// The base of scene objects, components and data assets: a name and a liveness
// flag. Owners hold objects by shared_ptr; everyone else holds a Ref<T>.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // False once the object has been destroyed (its memory may still be held).
    [[nodiscard]] bool IsAlive() const { return alive_; }
    [[nodiscard]] std::uint64_t InstanceId() const { return instanceId_; }

protected:
    void MarkDestroyed() { alive_ = false; }
    friend class DestroyQueue;

private:
    std::string name_;
    std::uint64_t instanceId_;
    bool alive_ = true;
};

// A weak handle: reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: an empty reference
    Ref(const std::shared_ptr<T>& object) : ptr_(object) {} // NOLINT: handles are taken implicitly
    Ref(T* object) { // NOLINT
        if (object) ptr_ = std::static_pointer_cast<T>(ToShared(object));
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Lock()) {} // NOLINT

    [[nodiscard]] T* Get() const {
        auto locked = ptr_.lock();
        return locked && locked->IsAlive() ? locked.get() : nullptr;
    }
    [[nodiscard]] std::shared_ptr<T> Lock() const {
        auto locked = ptr_.lock();
        return locked && locked->IsAlive() ? locked : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Same object (destroyed objects compare by identity too).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return !ptr_.owner_before(other.Raw()) && !other.Raw().owner_before(ptr_);
    }
    bool operator==(const T* other) const { return Get() == other; }
    [[nodiscard]] const std::weak_ptr<T>& Raw() const { return ptr_; }
    void Reset() { ptr_.reset(); }

private:
    static std::shared_ptr<Object> ToShared(T* object) {
        return static_cast<Object*>(object)->shared_from_this();
    }
    std::weak_ptr<T> ptr_;
};

template <class T, class U>
[[nodiscard]] Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(std::dynamic_pointer_cast<T>(ref.Lock()));
}

} // namespace Engine
