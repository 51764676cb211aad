#pragma once
// Base of everything that lives in the world (objects and components), and the weak handle that other
// objects keep to it: a Ref reads as null once its target has been destroyed.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment of destruction (which is deferred to the end of the frame).
    bool IsDestroyed() const { return _destroyed; }

protected:
    friend class World;
    template <typename T>
    friend class Ref;
    void markDestroyed() {
        _destroyed = true;
        _alive.reset();
    }

private:
    // What a Ref watches. Most objects are never held by one, so the token is made for the first Ref;
    // a destroyed object has none, and a Ref made then reads as null from the start.
    const std::shared_ptr<char>& aliveToken() const {
        if (!_alive && !_destroyed) _alive = std::make_shared<char>(0);
        return _alive;
    }
    mutable std::shared_ptr<char> _alive;
    bool _destroyed = false;
};

// Weak handle: transient pointers are fine inside one call; anything kept across frames is a Ref.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _alive = static_cast<const Object*>(target)->aliveToken();
    }

    T* get() const { return _alive.expired() ? nullptr : _target; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* _target = nullptr;
    std::weak_ptr<char> _alive;
};

}  // namespace engine
