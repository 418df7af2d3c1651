// The match synchronisation scene against the development backend: the seed match is fetched by
// the id typed in (text that is no number loads nothing), both sides stand with their fortresses,
// and its first recorded attacks play one after the other, each once the world has come to rest
// from the one before; every weapon reloads at once for the scene's own sides only, while the shared weapon
// records (the static data every later match reads) keep their reload times.

#include "menus/matchmaking/MatchSyncTestScene.h"

#include "battle/core/Opponent.h"
#include "data/Cache.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/battle/OnlineBattle.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Vexlings::Game::Menu::MatchSyncTestScene;

std::map<std::int32_t, int> ReloadTimes() {
    std::map<std::int32_t, int> times;
    for (const auto& weapon : Vexlings::Models::Caching::Cache::Manager().GetAll<Vexlings::Models::Weapon>())
        times[weapon->Id()] = weapon->ReloadTime;
    return times;
}

TEST(MatchSyncTestSceneTest, TheSeedMatchPlaysWithItsOwnWeaponsReloadingAtOnceAndTheStaticDataKeepsItsReloadTimes) {
    Vexlings::Testing::OnlineBattle online("matchsync");
    ASSERT_TRUE(online.LogInWithSampleData());
    auto& battle = online.battle;
    const auto before = ReloadTimes();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const auto& entry) { return entry.second > 0; }))
        << "the sample data holds a weapon that needs reloading";

    MatchSyncTestScene::RegisterScene();
    Engine::SceneManager::LoadScene(MatchSyncTestScene::SCENE_NAME);
    vx::ObjectRef<MatchSyncTestScene> scene;
    ASSERT_TRUE(battle.RunUntil([&] {
        const auto found = Engine::FindObjectsOfType<MatchSyncTestScene>();
        if (!found.empty()) scene = found.front();
        return scene.alive();
    }, 30));
    // Not a number: nothing happens.
    scene->MatchIdInput->SetText("five");
    scene->StartLoadingMatch();
    battle.RunFrames(10);
    EXPECT_TRUE(scene->Players().empty());

    scene->MatchIdInput->SetText("5001");
    scene->StartLoadingMatch();
    ASSERT_TRUE(battle.RunUntilServed([&] { return scene->IsMatchLoaded(); }, 900)) << "the seed match was not loaded";
    ASSERT_EQ(scene->Players().size(), 2u);
    const int attacks = scene->AttacksLeft();
    ASSERT_GT(attacks, 0);
    for (const auto& [player, side] : scene->Players()) {
        ASSERT_TRUE(side.alive());
        ASSERT_FALSE(side->Weapons.empty());
        for (const auto& [animal, weapon] : side->Weapons) {
            EXPECT_EQ(weapon->ReloadTime, 0) << "the side's weapons reload at once";
            const auto shared = Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::Weapon>(weapon->Id());
            EXPECT_NE(shared.get(), weapon.get()) << "the side holds a copy of its own";
        }
    }
    EXPECT_EQ(ReloadTimes(), before) << "the shared weapon records keep their reload times";

    // The attacks play one at a time: after a shot the next one waits until the world rests.
    constexpr int kPlayed = 3;
    int played = 0;
    ASSERT_TRUE(battle.RunUntil([&] {
        if (played < kPlayed && scene->NextActionButton->interactable()) {
            scene->PerformNextAction();
            ++played;
            EXPECT_FALSE(scene->NextActionButton->interactable()) << "a shot waits for the rest";
        }
        return played == kPlayed && scene->NextActionButton->interactable();
    }, 20000)) << played << " of " << kPlayed << " played";
    EXPECT_EQ(scene->AttacksLeft(), attacks - kPlayed);
    EXPECT_EQ(ReloadTimes(), before);
}

} // namespace
