#pragma once
// A fixed sequence of elements with a current position that steps forward and backward, wrapping
// around at both ends; a picker shows the current element and steps to its neighbours.

#include <cstddef>
#include <mutex>
#include <vector>

#include "base/errors/Exception.h"

namespace Vexlings::Game::ApiProxy {

template <class T>
class NavigableCollection {
public:
    // The position starts at the last element equal to `selectedElement`, or at 0 when none is.
    NavigableCollection(std::vector<T> elements, const T& selectedElement) : _elements(std::move(elements)) {
        for (std::size_t i = _elements.size(); i-- > 0;) {
            if (_elements[i] == selectedElement) {
                _currentIndex = i;
                break;
            }
        }
    }

    // ArgumentOutOfRangeException for an empty collection, as for Next and Previous.
    T Current() const {
        std::lock_guard lock(_mutex);
        return At(_currentIndex);
    }
    T Next() {
        std::lock_guard lock(_mutex);
        EnsureNotEmpty();
        _currentIndex = (_currentIndex + 1) % _elements.size();
        return At(_currentIndex);
    }
    T Previous() {
        std::lock_guard lock(_mutex);
        EnsureNotEmpty();
        _currentIndex = _currentIndex == 0 ? _elements.size() - 1 : _currentIndex - 1;
        return At(_currentIndex);
    }

    const std::vector<T>& Elements() const noexcept { return _elements; }
    std::size_t CurrentIndex() const {
        std::lock_guard lock(_mutex);
        return _currentIndex;
    }

private:
    void EnsureNotEmpty() const {
        if (_elements.empty()) throw vx::ArgumentOutOfRangeException("index", "The collection has no elements.");
    }
    const T& At(std::size_t index) const {
        EnsureNotEmpty();
        return _elements[index];
    }

    const std::vector<T> _elements;
    std::size_t _currentIndex = 0;
    mutable std::mutex _mutex;
};

} // namespace Vexlings::Game::ApiProxy
