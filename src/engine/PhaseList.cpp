/*
 * The component's phase bit guards against listing it twice. Additions outside a walk gather in an
 * unsorted tail that settle merges before the list is searched or walked, while a removal only
 * blanks its entry and leaves the erasing to Prune.
 */
#include "engine/PhaseList.h"

#include <algorithm>

namespace engine {

std::size_t PhaseList::find(std::uint64_t order) const {
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), order,
                                     [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return static_cast<std::size_t>(it - _entries.begin());
}

// Only the tail is sorted, then merged into the sorted front: 1 5 | 4 2 becomes 1 5 | 2 4 and then
// 1 2 4 5.
void PhaseList::settle() {
    if (_sortedEnd == _entries.size()) return;
    const auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    const auto tail = _entries.begin() + static_cast<std::ptrdiff_t>(_sortedEnd);
    std::sort(tail, _entries.end(), byOrder);
    std::inplace_merge(_entries.begin(), tail, _entries.end(), byOrder);
    _sortedEnd = _entries.size();
}

void PhaseList::Add(Component& component) {
    if (component._listedIn & _phase) return;
    component._listedIn |= _phase;
    const Entry entry{component._order, &component};
    if (!_walking) {
        // Outside a walk the order is restored once before the next use, which keeps switching on a
        // whole stage of components cheap.
        const bool inOrder = _sortedEnd == _entries.size() && (_entries.empty() || _entries.back().order < entry.order);
        _entries.push_back(entry);
        if (inOrder) ++_sortedEnd;
        return;
    }
    const std::size_t at = find(entry.order);
    _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
    ++_sortedEnd;
    // An insert at or before the cursor shifts the current entry up by one; without this step the
    // walk would visit it twice.
    if (at <= _cursor) ++_cursor;
}

void PhaseList::Remove(Component& component) {
    if (!(component._listedIn & _phase)) return;
    component._listedIn &= static_cast<std::uint8_t>(~_phase);
    settle();
    const std::size_t at = find(component._order);
    if (at < _entries.size() && _entries[at].component == &component) {
        // Erasing here would shift the entries under a running walk; a blanked one keeps its
        // order, so find still works.
        _entries[at].component = nullptr;
        _stale = true;
    }
}

void PhaseList::Clear() {
    for (const Entry& e : _entries) {
        if (e.component) e.component->_listedIn &= static_cast<std::uint8_t>(~_phase);
    }
    _entries.clear();
    _sortedEnd = 0;
    _stale = false;
}

}  // namespace engine
