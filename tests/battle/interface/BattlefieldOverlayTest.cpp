// The battlefield tint of a real match (the person on the left against the computer, on the sample
// data and content): left alone until the battle is fully initialised, then shown exactly while its
// colour is not transparent.

#include "battle/interface/BattlefieldOverlay.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/VersusComputerMatch.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
using Vexlings::Game::Battlefield::GUI::BattlefieldOverlay;

// One match is taken through three states: no battle, a battle that exists but is not initialised,
// and a live turn. Starting the recorded match and calling Begin are separate steps, which gives
// the test a point between them to try a colour too early.
TEST(BattlefieldOverlayTest, TheTintChangesOnlyOnceTheBattleIsFullyInitialised) {
    Vexlings::Testing::HeadlessBattle battle;
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    EXPECT_FALSE(BattlefieldOverlay::CanBeChangedNow()) << "no battle yet";
    battle.Start(Core::VersusComputerMatch::Record(1));
    ASSERT_TRUE(battle.RunUntil([] { return Core::Match::IsCurrentlyInstanced(); }, 20000));
    // If the battle were already initialised here, the early colour would be accepted and the
    // check below would test nothing.
    ASSERT_FALSE(Core::Match::Singleton()->FullyInitialized()) << "the battle is made before it is ready";
    BattlefieldOverlay::SetOverlayColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    const BattlefieldOverlay* early = BattlefieldOverlay::Current();
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->Visible()) << "a colour set before the battle is ready has no effect";
    Core::VersusComputerMatch::Begin(1, *Vexlings::Game::ApiProxy::MatchSetup::Current());
    ASSERT_TRUE(battle.RunToLiveTurn(1, 200000));
    ASSERT_TRUE(BattlefieldOverlay::CanBeChangedNow());
    const BattlefieldOverlay& overlay = *BattlefieldOverlay::Current();
    struct Case {
        Engine::Color color;
        bool visible;
    };
    // The opaque case runs first, so the second one has a visible tint to hide. Its red of 0.2
    // with alpha 0 shows that alpha alone decides visibility, and that the colour is still stored
    // while hidden.
    for (const Case& c : {Case{{0.0f, 0.0f, 0.0f, 0.8f}, true}, Case{{0.2f, 0.0f, 0.0f, 0.0f}, false}}) {
        BattlefieldOverlay::SetOverlayColor(c.color);
        EXPECT_EQ(overlay.Visible(), c.visible) << c.color.a;
        EXPECT_EQ(overlay.OverlayColor(), c.color);
    }
    // The logged-in player is static state that outlives this test, so it is cleared for the tests
    // that follow.
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
