/*
 * Fills the cache and loads the resources before logging in, then returns whether the backend
 * accepted the chosen account.
 */
#include "tests/support/battle/OnlineBattle.h"

#include "assets/ResourceManager.h"
#include "tests/support/data/SampleStaticData.h"

namespace Vexlings::Testing {

bool OnlineBattle::LogInWithSampleData(std::size_t index) {
    FillCacheWithSampleStaticData();
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    return battle.LogIn(backend.Account(index));
}

} // namespace Vexlings::Testing
