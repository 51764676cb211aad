#pragma once
// Draws other objects' subtrees a second time, at this object's place in the drawing order and inside
// its rectangle (and whatever clips this object), each at its own world position. For a thing that
// crosses from one clipped area into another, like a box sliding out of the stage column's scroll view
// onto the lift: the part inside its own clip is drawn where it lives, the part over this rectangle is
// drawn here, so the two areas must not overlap. Pointer hits see the same. Sources must lie outside
// this object's subtree; portals met inside a source drawn here are not followed.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

class DrawPortal : public Component {
public:
    // Adding a source twice keeps it once; a destroyed source drops out by itself.
    void Add(GameObject& source);
    void Remove(const GameObject& source);
    bool Shows(const GameObject& source) const;
    // The living sources, in the order they were added.
    std::vector<GameObject*> Sources() const;

private:
    std::vector<Ref<GameObject>> _sources;
};

}  // namespace engine
