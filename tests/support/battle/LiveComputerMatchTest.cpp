/*
 * Starts a seeded match in a fixed order: cache and resources before Start, and Start before
 * Begin, which takes the set-up that Start makes current.
 */
#include "tests/support/battle/LiveComputerMatchTest.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/VersusComputerMatch.h"
#include "lobby/MatchSetup.h"
#include "tests/support/data/SampleStaticData.h"

namespace Vexlings::Testing {

void LiveComputerMatchTest::SetUp() {
    battle = std::make_unique<HeadlessBattle>();
    FillCacheWithSampleStaticData();
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle->Start(Game::Battlefield::Core::VersusComputerMatch::Record(1));
    Game::Battlefield::Core::VersusComputerMatch::Begin(1, *Game::ApiProxy::MatchSetup::Current());
    ASSERT_TRUE(battle->RunToLiveTurn(1, 200000));
}

void LiveComputerMatchTest::TearDown() {
    battle.reset();
    // The logged-in player outlives the battle, so it is cleared to keep it from reaching the next
    // test.
    Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace Vexlings::Testing
