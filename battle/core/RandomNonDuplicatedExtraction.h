#pragma once
// Draws the items of a fixed set at random so that no item comes back before every item has been
// drawn once; then the whole set is back. With consistent generation, while a battle runs, the
// draws come from the match's seeded generator, so two devices simulating the same match draw the
// same items. Not synchronised: main thread only.

#include <algorithm>
#include <cstddef>
#include "base/errors/SourceLocation.h"
#include <utility>
#include <vector>

#include "base/errors/Exception.h"

namespace Vexlings::Models::Extensions {

namespace random_extraction_detail {
// A uniform index in [0, count): from the match's generator (one draw, written to the match log)
// when `consistent` is set and a battle controller exists, else from the device's own generator.
int DrawIndex(int count, bool consistent, const vx::SourceLocation& caller);
} // namespace random_extraction_detail

template <class T>
class RandomNonDuplicatedExtraction {
public:
    explicit RandomNonDuplicatedExtraction(std::vector<T> items, bool useConsistentRandomGeneration = false)
        : _availableItems(std::move(items)), _useConsistentRandomGeneration(useConsistentRandomGeneration) {
        ResetRemainingItems();
    }

    // Every item again, in the set's order.
    void ResetRemainingItems() { _remainingItems = _availableItems; }

    // One item not drawn since the last refill; an empty remaining list is refilled first. An
    // empty set fails: there is no item at index 0.
    T GetRandomItem(vx::SourceLocation caller = vx::SourceLocation::current()) {
        if (_remainingItems.empty()) ResetRemainingItems();
        const int count = static_cast<int>(_remainingItems.size());
        if (count == 0)
            throw vx::ArgumentOutOfRangeException(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        const int index = random_extraction_detail::DrawIndex(count, _useConsistentRandomGeneration, caller);
        T item = _remainingItems[static_cast<std::size_t>(index)];
        _remainingItems.erase(_remainingItems.begin() + index);
        return item;
    }

    // Takes the first occurrence of `item` out of the current round; the next refill brings it back.
    void RemoveItem(const T& item) {
        const auto found = std::find(_remainingItems.begin(), _remainingItems.end(), item);
        if (found != _remainingItems.end()) _remainingItems.erase(found);
    }

    const std::vector<T>& RemainingItems() const noexcept { return _remainingItems; }

private:
    std::vector<T> _availableItems;
    std::vector<T> _remainingItems;
    bool _useConsistentRandomGeneration;
};

} // namespace Vexlings::Models::Extensions
