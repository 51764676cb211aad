#pragma once
// A node of the object tree: a name, an active flag, a rectangle transform, components and an ordered
// list of children (sibling order is drawing and lookup order). Objects are owned by their parent, roots
// by the world; hold Ref<GameObject> across frames, raw pointers only within a call.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject : public Object {
public:
    // Builds an object's contents (components and children) into a fresh root; used for templates.
    using Builder = std::function<void(GameObject& root)>;

    // Creates an object under parent (a root when null), at the end of the sibling list.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Creates an object and runs builder on it; Awake of everything built runs after the whole tree
    // exists, as when a scene or template is loaded.
    static GameObject* Create(const std::string& name, GameObject* parent, const Builder& builder);
    // Builds a fresh copy of a template object (one created with a builder) under parent, with the
    // template's active flag, transform and builder. Returns null for an object without a builder.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    RectTransform& Transform() { return _transform; }
    const RectTransform& Transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const {
        return _activeVersion == s_hierarchyVersion ? _activeInHierarchy : refreshActiveInHierarchy();
    }
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    // Moves this object to the end of newParent's children (root when null), keeping its local values.
    void SetParent(GameObject* newParent);
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* Child(std::size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name, or a path of names separated by '/'.
    GameObject* Find(const std::string& path) const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->IsDestroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    // Depth-first, this object first; inactive objects are searched only when includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : _children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) out.push_back(typed);
        }
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Calls fn on each live component of type T, in order, as a walk over the whole interface tree does
    // every frame: which components are of the type is looked up once per type and kept until a
    // component is added to this object or destroyed on it, so the walk costs no cast per component.
    template <typename T, typename Fn>
    void ForEachComponentOfType(Fn&& fn) const {
        static_assert(std::is_base_of_v<Component, T>);
        for (std::uint64_t mask = typeMask(typeid(T), &isA<T>); mask; mask &= mask - 1) {
            Component* c = _components[static_cast<std::size_t>(std::countr_zero(mask))].get();
            if (!c->IsDestroyed()) fn(*static_cast<T*>(c));
        }
        for (std::size_t i = kTypeMaskWidth; i < _components.size(); ++i) {
            if (auto* typed = dynamic_cast<T*>(_components[i].get()); typed && !typed->IsDestroyed()) fn(*typed);
        }
    }
    // GetComponent<T>() looked up as ForEachComponentOfType does.
    template <typename T>
    T* FindComponentOfType() const {
        T* found = nullptr;
        ForEachComponentOfType<T>([&found](T& c) {
            if (!found) found = &c;
        });
        return found;
    }

    // Keeps this root object (and its subtree) alive across scene loads.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return _dontDestroyOnLoad; }

    // Null for an object that is no template.
    const Builder* TemplateBuilder() const { return _extras ? _extras->builder.get() : nullptr; }

private:
    friend class World;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> component);
    // Which of the first kTypeMaskWidth components are of a type, one bit each, kept per type until
    // componentsChanged.
    static constexpr std::size_t kTypeMaskWidth = 64;
    template <typename T>
    static bool isA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    std::uint64_t typeMask(const std::type_info& type, bool (*isOfType)(const Component&)) const;
    void componentsChanged() {
        if (_extras) _extras->typeMasks.clear();
    }
    void activeChanged(bool nowActive);
    std::vector<std::unique_ptr<GameObject>>& siblings() const;

    // The frame loop asks every component's object whether it is active in the hierarchy several times
    // a frame; the answer is kept until any object's active flag, parent or life next changes.
    static void hierarchyChanged() { ++s_hierarchyVersion; }
    bool refreshActiveInHierarchy() const;
    GameObject* find(std::string_view path) const;
    inline static std::uint64_t s_hierarchyVersion = 1;

    // A long column holds ten thousand objects: the flags come first, where the base leaves room.
    bool _activeSelf = true;
    bool _dontDestroyOnLoad = false;
    mutable bool _activeInHierarchy = false;
    std::string _name;
    RectTransform _transform{*this};
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::uint64_t _activeVersion = 0;
    struct TypeMask {
        const std::type_info* type;  // by address: comparing type names is what the masks save
        std::uint64_t mask;
    };
    // What only some objects need lives apart, made when first needed: the builder of templates and
    // their clones, and the type masks of the interface walks, which a headless run hardly makes.
    struct Extras {
        // A template's builder, shared with its clones: a clone builds from its original's own builder
        // rather than a copy of it and of everything it holds.
        std::shared_ptr<const Builder> builder;
        std::vector<TypeMask> typeMasks;
    };
    Extras& extras() const;
    mutable std::unique_ptr<Extras> _extras;
};

}  // namespace engine
