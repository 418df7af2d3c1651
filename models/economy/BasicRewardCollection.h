#pragma once
// A compact list of rewards of one cause: parallel lists of types and contents. Enumerating it
// gives Reward objects; the JSON form is an object ("_types", "_contents", "Cause"), never an array.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "models/economy/Reward.h"
#include "models/economy/RewardCause.h"
#include "models/economy/RewardType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class BasicRewardCollection {
public:
    // Left out of the JSON form when it is SpecialOffer; a missing member reads as SpecialOffer.
    RewardCause Cause = RewardCause::SpecialOffer;

    // The rewards: one per type, with the content of the same index (0 when the contents are
    // shorter) and the collection's cause.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Reward;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Reward;

        Iterator() = default;
        Iterator(const BasicRewardCollection* collection, std::size_t index) : _collection(collection), _index(index) {}
        Reward operator*() const;
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const Iterator& other) const noexcept { return _index == other._index; }

    private:
        const BasicRewardCollection* _collection = nullptr;
        std::size_t _index = 0;
    };

    void Add(RewardType type, std::int32_t content);

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _types.size()); }
    std::size_t size() const noexcept { return _types.size(); }

    static const TypeDescriptor& Describe();

private:
    std::vector<RewardType> _types;
    std::vector<std::int32_t> _contents;
};

} // namespace Vexlings::Models
