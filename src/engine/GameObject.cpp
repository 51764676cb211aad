/*
 * Builds, copies and rearranges the object tree and passes activity changes down to components.
 * Each object is owned by its parent's child list or by the world's root list, so moving it means
 * moving its unique_ptr between lists. Whether an object is active in the hierarchy is cached
 * against a global version number: a change to a flag or parent must raise that number before
 * anyone asks again. Type masks are a second cache, cleared when a component is attached.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* raw = object.get();
    raw->_parent = parent;  // a new object changes no other's answer, and has none kept yet
    (parent ? parent->_children : World::Get()._roots).push_back(std::move(object));
    return raw;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent, const Builder& builder) {
    // Opened before the root is created, so that the scope covers the root and everything the
    // builder adds.
    World::BuildScope scope;
    GameObject* root = Create(name, parent);
    if (builder) {
        root->extras().builder = std::make_shared<const Builder>(builder);
        builder(*root);
    }
    return root;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    const Builder* builder = original.TemplateBuilder();
    if (!builder) return nullptr;
    World::BuildScope scope;
    GameObject* clone = Create(original.Name() + "(Clone)", parent);
    clone->extras().builder = original._extras->builder;
    clone->_activeSelf = original._activeSelf;
    clone->_activeVersion = 0;  // the clone's own answer, should it have been asked already
    (*builder)(*clone);
    // Copied after the builder has run, so the original's present values win over those the
    // builder set. Components and children come from the builder alone; later changes to the
    // original's are not carried over.
    const RectTransform& from = original._transform;
    RectTransform& to = clone->_transform;
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    to.sizeDelta = from.sizeDelta;
    to.pivot = from.pivot;
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    return clone;
}

bool GameObject::refreshActiveInHierarchy() const {
    // Asking the parent climbs until an ancestor has a current answer, and each object on the way
    // stores its own.
    _activeInHierarchy = _activeSelf && !IsDestroyed() && (!_parent || _parent->ActiveInHierarchy());
    _activeVersion = s_hierarchyVersion;
    return _activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent the flag changes but the effective state does not, so no component
    // is told.
    const bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _activeSelf = active;
    hierarchyChanged();
    if (parentActive) activeChanged(active);
}

void GameObject::activeChanged(bool nowActive) {
    World& world = World::Get();
    // The closing build scope wakes what was built, but the frame loop must hear at once of started
    // components that are back on.
    const bool building = world._buildDepth > 0;
    // Walked by index with the size read afresh, because OnDisable may add components and so
    // reallocate the vector.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c.IsDestroyed()) continue;
        if (nowActive) {
            if (!building) world.wake(c);
            world.enlist(c);
        } else if (!building) {
            c.StopAllRoutines();
            if (c._enableCalled) {
                // Cleared before the call, so that a nested deactivation from OnDisable does not
                // call it twice.
                c._enableCalled = false;
                c.OnDisable();
            }
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject& child = *_children[i];
        // A child switched off by its own flag was inactive before and stays so; its whole subtree
        // is skipped.
        if (child._activeSelf) child.activeChanged(nowActive);
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
    return _parent ? _parent->_children : World::Get()._roots;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == _parent) {
        SetAsLastSibling();
        return;
    }
    for (const GameObject* p = newParent; p; p = p->_parent) {
        if (p == this) return;  // a node cannot move below itself
    }
    // Must be asked before the move, to compare with the answer under the new parent.
    const bool wasActive = ActiveInHierarchy();
    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Takes ownership out of the list first; erasing the entry while it still owned the object
    // would destroy it. siblings() follows _parent, so it names the old list above and the new one
    // after the assignment.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    _parent = newParent;
    hierarchyChanged();
    siblings().push_back(std::move(self));
    const bool nowActive = ActiveInHierarchy();
    if (_activeSelf && wasActive != nowActive) activeChanged(nowActive);
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& list = siblings();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = siblings();
    const int from = SiblingIndex();
    // Out-of-range positions go to the nearest end. The index is the final position: moving b to 2
    // in a, b, c, d first leaves a, c, d and then gives a, c, b, d.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == index) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size()) - 1); }

GameObject* GameObject::Find(const std::string& path) const { return find(path); }

// On views of the path: clips look up their tracks' objects by path every frame they play.
GameObject* GameObject::find(std::string_view path) const {
    // For "panel/title" the head is "panel" and the search goes on below it with "title". If one
    // "panel" lacks the rest, the next sibling of that name is tried.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->Name() != head || child->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return child.get();
        if (GameObject* found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // The cached masks no longer cover the new component, so they go before the world hears of it.
    componentsChanged();
    World::Get().registerComponent(raw);
}

std::uint64_t GameObject::typeMask(const std::type_info& type, bool (*isOfType)(const Component&)) const {
    std::vector<TypeMask>& masks = extras().typeMasks;
    for (const TypeMask& known : masks) {
        if (known.type == &type) return known.mask;
    }
    std::uint64_t mask = 0;
    // Matches at positions 0 and 2 give the mask 5. Components from position 64 on have no bit,
    // and ForEachComponentOfType casts those one by one. A destroyed component may still have its
    // bit, so callers check IsDestroyed.
    for (std::size_t i = 0; i < std::min(_components.size(), kTypeMaskWidth); ++i) {
        if (isOfType(*_components[i])) mask |= std::uint64_t{1} << i;
    }
    masks.push_back({&type, mask});
    return mask;
}

GameObject::Extras& GameObject::extras() const {
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

void GameObject::DontDestroyOnLoad() {
    // The flag is set on the topmost ancestor, so calling this on a child keeps the whole tree it
    // belongs to.
    GameObject* root = this;
    while (root->_parent) root = root->_parent;
    root->_dontDestroyOnLoad = true;
}

}  // namespace engine
