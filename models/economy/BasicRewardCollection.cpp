/*
 * Stores rewards as two lists matched by index and builds a Reward only when an iterator is
 * dereferenced. Add keeps the lists level, while Describe registers each list separately, so the
 * read path also copes with fewer contents than types.
 */
#include "models/economy/BasicRewardCollection.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

// Precondition: the index is below the number of types, so end() must not be dereferenced.
Reward BasicRewardCollection::Iterator::operator*() const {
    const auto& contents = _collection->_contents;
    // With types Coins, Crate and contents 50, index 0 gives 50 and index 1 gives 0.
    const std::int32_t content = _index < contents.size() ? contents[_index] : 0;
    return Reward(_collection->_types[_index], _collection->Cause, content, std::nullopt, {});
}

void BasicRewardCollection::Add(RewardType type, std::int32_t content) {
    _types.push_back(type);
    _contents.push_back(content);
}

const TypeDescriptor& BasicRewardCollection::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<BasicRewardCollection>("BasicRewardCollection")
                                                 .Field("_types", &BasicRewardCollection::_types)
                                                 .Field("_contents", &BasicRewardCollection::_contents)
                                                 .Field("Cause", &BasicRewardCollection::Cause, RewardCause::SpecialOffer)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
