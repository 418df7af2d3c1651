#pragma once
// Original -> copy map of one Instantiate call, used by components to point their references to
// objects of the copied tree at the copies. The same walk over a component's references also lets go
// of destroyed targets once the component itself is gone, which is what frees cycles of references
// between destroyed components (a toggle and its group, a listener and the view it listens to).

#include "base/types/ObjectRef.h"

#include <map>

namespace Engine {

class ReferenceMap {
public:
    // A map that maps nothing and drops every reference whose target is destroyed.
    static ReferenceMap DroppingDestroyed() {
        ReferenceMap map;
        map._dropDestroyed = true;
        return map;
    }

    void Add(const vx::Object* original, vx::Object* copy) { _map[original] = copy; }
    // The copy of `original`, or null when it lies outside the copied tree.
    vx::Object* Find(const vx::Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }
    // Points `ref` at the copy of its target when the target was copied; leaves it otherwise.
    template <class T>
    void Remap(vx::ObjectRef<T>& ref) const {
        if (_dropDestroyed) {
            if (ref.has_value() && !ref.alive()) ref.reset();
            return;
        }
        if (vx::Object* copy = Find(ref.get())) ref = vx::ObjectRef<T>(dynamic_cast<T*>(copy));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (_dropDestroyed) return; // plain pointers hold nothing alive
        if (vx::Object* copy = Find(ptr)) ptr = dynamic_cast<T*>(copy);
    }

private:
    std::map<const vx::Object*, vx::Object*> _map;
    bool _dropDestroyed = false;
};

} // namespace Engine
