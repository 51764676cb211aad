#pragma once
// Base of everything that lives in the world (objects and components), and the weak handle that other
// objects keep to it: a Ref reads as null once its target has been destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    explicit Object(std::string name = {}) : _name(std::move(name)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // True from the moment of destruction (which is deferred to the end of the frame).
    bool IsDestroyed() const { return !_alive; }

protected:
    friend class World;
    template <typename T>
    friend class Ref;
    void markDestroyed() { _alive.reset(); }

private:
    std::string _name;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

// Weak handle: transient pointers are fine inside one call; anything kept across frames is a Ref.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _alive = static_cast<const Object*>(target)->_alive;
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
