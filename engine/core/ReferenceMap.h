#pragma once
// Original -> copy map of one Instantiate call, used by components to point their references to
// objects of the copied tree at the copies. The same walk over a component's references also lets go
// of destroyed targets once the component itself is gone, which is what frees cycles of references
// between destroyed components (a toggle and its group, a listener and the view it listens to).

#include "base/types/ObjectRef.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace Engine {

class ReferenceMap {
public:
    // A map that maps nothing and drops every reference whose target is destroyed.
    static ReferenceMap DroppingDestroyed() {
        ReferenceMap map;
        map._dropDestroyed = true;
        return map;
    }

    // A copy adds every object and component of the tree before any reference is remapped, so the
    // pairs are kept in one array and ordered once at the first look-up instead of a tree node per
    // copied object. A later addition orders them again.
    void Add(const vx::Object* original, vx::Object* copy) {
        _pairs.emplace_back(original, copy);
        _ordered = false;
    }
    // The copy of `original`, or null when it lies outside the copied tree; the one added last when
    // an original was added twice.
    vx::Object* Find(const vx::Object* original) const {
        if (!_ordered) {
            std::stable_sort(_pairs.begin(), _pairs.end(),
                             [](const Pair& a, const Pair& b) { return std::less<>{}(a.first, b.first); });
            _ordered = true;
        }
        const auto after = std::upper_bound(_pairs.begin(), _pairs.end(), original,
                                            [](const vx::Object* key, const Pair& pair) { return std::less<>{}(key, pair.first); });
        return after == _pairs.begin() || std::prev(after)->first != original ? nullptr : std::prev(after)->second;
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
    using Pair = std::pair<const vx::Object*, vx::Object*>;
    mutable std::vector<Pair> _pairs;
    mutable bool _ordered = true;
    bool _dropDestroyed = false;
};

} // namespace Engine
