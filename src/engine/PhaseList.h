#pragma once
// The components that take part in one phase of the frame loop, in creation order. A walk over tens of
// thousands of components that mostly do nothing in a phase is what made a long column of stages
// expensive, so the world lists here only the components that may act in the phase, and drops the ones
// that stopped belonging (switched off, started, or found not to use the phase) after the frame. The
// world keeps the list complete: whatever may act in the phase is in it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {

class PhaseList {
public:
    explicit PhaseList(std::uint8_t phase) : _phase(phase) {}

    // Lists a component not listed yet. During a walk it takes its place at once, so that the walk still
    // meets it when it lies ahead, as it would have in a walk over every component.
    void Add(Component& component);
    // Forgets a destroyed component, whose memory is about to go.
    void Remove(Component& component);

    // Calls visit on the listed components created before `createdBefore`, in creation order; visit
    // answers whether the component still belongs to the phase.
    template <typename Visit>
    void Walk(std::uint64_t createdBefore, Visit&& visit) {
        settle();
        _walking = true;
        for (_cursor = 0; _cursor < _entries.size() && _entries[_cursor].order < createdBefore; ++_cursor) {
            Component* c = _entries[_cursor].component;
            if (c && !visit(*c)) _stale = true;
        }
        _walking = false;
    }

    // Drops the components a walk found out of the phase, or that a destroy removed, when there are any.
    template <typename Belongs>
    void Prune(Belongs&& belongs) {
        if (!_stale) return;
        _stale = false;
        settle();
        std::erase_if(_entries, [&](const Entry& e) {
            if (!e.component) return true;
            if (belongs(*e.component)) return false;
            e.component->_listedIn &= static_cast<std::uint8_t>(~_phase);
            return true;
        });
        _sortedEnd = _entries.size();
    }

    // Calls visit on every listed component, in no particular order, for as long as it answers true;
    // answers whether it always did.
    template <typename Visit>
    bool AllOf(Visit&& visit) const {
        for (const Entry& e : _entries) {
            if (e.component && !visit(*e.component)) return false;
        }
        return true;
    }

    void Clear();
    // Nothing may act in the phase (a listed component that no longer would still counts until pruned).
    bool Empty() const { return _entries.empty(); }

private:
    struct Entry {
        std::uint64_t order;  // kept past a remove, so that the list stays searchable
        Component* component;
    };
    void settle();
    std::size_t find(std::uint64_t order) const;

    std::vector<Entry> _entries;
    std::uint8_t _phase;
    std::size_t _sortedEnd = 0;  // entries added outside a walk wait behind this point for their place
    bool _stale = false;
    bool _walking = false;
    std::size_t _cursor = 0;
};

}  // namespace engine
