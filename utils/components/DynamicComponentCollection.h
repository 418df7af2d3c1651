#pragma once
// An ordered set of parts (the conditions of a mission tracker, the parts of its display) addressed
// by the interfaces each part implements: act on all that implement one, or check them all or any.
// Parts are held by reference: ObjectRef for engine objects, shared_ptr for anything else.

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace Assets::Vexlings::Scripts::Utils {

template <class T>
class DynamicComponentCollection {
public:
    using Element = std::conditional_t<std::is_base_of_v<vx::Object, T>, vx::ObjectRef<T>, std::shared_ptr<T>>;

    // Walks the elements in insertion order; adding to the collection during the walk makes the next
    // step fail.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = const Element*;
        using reference = const Element&;

        Iterator() = default;
        reference operator*() const {
            _owner->CheckUnchanged(_version);
            return _owner->_elements[_index];
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            _owner->CheckUnchanged(_version);
            ++_index;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._index == b._index; }

    private:
        friend class DynamicComponentCollection;
        Iterator(const DynamicComponentCollection* owner, std::size_t index)
            : _owner(owner), _index(index), _version(owner->_version) {}

        const DynamicComponentCollection* _owner = nullptr;
        std::size_t _index = 0;
        std::uint64_t _version = 0;
    };

    DynamicComponentCollection() = default;

    // Appends the element unless it is missing or already present.
    void Add(Element element) {
        if (IsMissing(element)) return;
        for (const auto& present : _elements)
            if (present == element) return;
        _elements.push_back(std::move(element));
        ++_version;
    }

    Iterator begin() const { return Iterator(this, 0); }
    // The end of the walk as the collection is now: a walk that outlives an Add fails before it.
    Iterator end() const { return Iterator(this, _elements.size()); }
    std::size_t size() const { return _elements.size(); }

    // Calls `action` with every element that implements TInterface, in order.
    template <class TInterface>
    void PerformOnAllConditions(const std::function<void(TInterface&)>& action) const {
        Walk<TInterface>([&](TInterface& element) {
            action(element);
            return true;
        });
    }

    // False at the first element implementing TInterface whose check is false (later ones are not
    // asked); true otherwise, also when none implements it.
    template <class TInterface>
    bool CheckAllConditionsAreSatisfied(const std::function<bool(TInterface&)>& checkToPerform) const {
        return Walk<TInterface>([&](TInterface& element) { return checkToPerform(element); });
    }

    // True at the first element implementing TInterface whose check is true (later ones are not
    // asked); false otherwise, also when none implements it.
    template <class TInterface>
    bool CheckAtLeastAConditionIsSatisfied(const std::function<bool(TInterface&)>& checkToPerform) const {
        return !Walk<TInterface>([&](TInterface& element) { return !checkToPerform(element); });
    }

private:
    static bool IsMissing(const Element& element) {
        if constexpr (std::is_base_of_v<vx::Object, T>) return vx::IsNullOrFakeNull(element);
        else return element == nullptr;
    }

    void CheckUnchanged(std::uint64_t version) const {
        if (version != _version)
            throw vx::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    }

    // Visits the elements implementing TInterface until `visit` returns false; false when stopped.
    template <class TInterface, class F>
    bool Walk(F&& visit) const {
        const std::uint64_t version = _version;
        for (std::size_t i = 0; i < _elements.size(); ++i) {
            CheckUnchanged(version);
            auto* element = dynamic_cast<TInterface*>(_elements[i].get());
            if (element == nullptr) continue;
            if (!visit(*element)) return false;
            CheckUnchanged(version);
        }
        return true;
    }

    std::vector<Element> _elements;
    std::uint64_t _version = 0;
};

} // namespace Assets::Vexlings::Scripts::Utils
