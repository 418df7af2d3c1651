/*
 * Starts the headless game before filling the cache and initialising the resources, and clears the
 * cache only after the game has been destroyed.
 */
#include "tests/support/data/SampleContentTest.h"

#include "assets/ResourceManager.h"
#include "data/Cache.h"
#include "tests/support/data/SampleStaticData.h"

namespace Vexlings::Testing {

void SampleContentTest::SetUp() {
    game = std::make_unique<HeadlessGame>();
    FillCacheWithSampleStaticData();
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
}

void SampleContentTest::TearDown() {
    game.reset();
    Models::Caching::Cache::Clear();
}

} // namespace Vexlings::Testing
