#pragma once
// An entity connection over a list of records held in memory, for filling a cache without a
// server or files.

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "data/ICachedEntityConnection.h"

namespace Vexlings::Models::Caching {

template <class T>
class FakeCachedEntityConnection : public ICachedEntityConnection {
public:
    explicit FakeCachedEntityConnection(std::vector<std::shared_ptr<T>> records) : _records(std::move(records)) {}

    const CacheEntityType& EntityType() const override { return CacheEntityType::Of<T>(); }
    vx::TimeSpan ExpiresIn() const override { return _expiresIn; }
    void SetExpiresIn(vx::TimeSpan expiresIn) { _expiresIn = expiresIn; }
    CacheRetrieval RetrievalPolicy() const override { return _retrievalPolicy; }
    void SetRetrievalPolicy(CacheRetrieval retrievalPolicy) { _retrievalPolicy = retrievalPolicy; }

    // The records whose id is asked for, in record order.
    EntityList ObtainEntities(const std::vector<std::int32_t>& ids) override {
        std::lock_guard guard(_recordsLock);
        EntityList entities;
        for (const auto& record : _records)
            if (std::find(ids.begin(), ids.end(), record->Id()) != ids.end()) entities.push_back(record);
        return entities;
    }
    EntityList ObtainAllEntities() override {
        std::lock_guard guard(_recordsLock);
        return EntityList(_records.begin(), _records.end());
    }

protected:
    std::mutex _recordsLock;
    std::vector<std::shared_ptr<T>> _records;

private:
    vx::TimeSpan _expiresIn;
    CacheRetrieval _retrievalPolicy = CacheRetrieval::RequestedOnly;
};

} // namespace Vexlings::Models::Caching
