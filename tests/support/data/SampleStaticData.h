#pragma once
// The static records of data/sample/ put into the static-data cache, each set holding all of its
// records from the first request on, as the loaded game data does. Tests that need other records
// make the cache themselves, with StaticSet.

#include "data/FakeCachedEntityConnection.h"

#include "base/time/TimeSpan.h"

#include <memory>
#include <vector>

namespace Vexlings::Testing {

// A cached set that holds all of `records` from the first request on, valid for an hour.
template <class T>
std::shared_ptr<Models::Caching::FakeCachedEntityConnection<T>> StaticSet(std::vector<std::shared_ptr<T>> records) {
    auto connection = std::make_shared<Models::Caching::FakeCachedEntityConnection<T>>(std::move(records));
    connection->SetRetrievalPolicy(Models::Caching::CacheRetrieval::AllWhenRequested);
    connection->SetExpiresIn(vx::TimeSpan::FromHours(1));
    return connection;
}

// Replaces the cache with the sample materials, blocks, categories, joints, races, skins, weapons,
// shots, projectiles, banners, colour sets and the sample fortresses with their designs, and marks
// the game data fully loaded.
void FillCacheWithSampleStaticData();

} // namespace Vexlings::Testing
