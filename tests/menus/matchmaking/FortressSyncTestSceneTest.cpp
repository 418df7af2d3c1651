// The fortress synchronisation scene with the sample static data: a button per fortress, the first
// press loading it on the left, the second on the right, a third replacing the left one; mirrored
// loading puts one fortress on both sides with the weapon chosen; the drop button
// lets an object fall on each fortress and is usable again once the world rests.

#include "menus/matchmaking/FortressSyncTestScene.h"

#include "data/Cache.h"
#include "battle/core/Opponent.h"
#include "models/fortress/FortressFull.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/battle/OnlineBattle.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Menu::FortressSyncTestScene;
using Vexlings::Models::ScreenSide;

TEST(FortressSyncTestSceneTest, LoadsAlternateBetweenTheSidesMirroredLoadingFillsBothAndTheDropFallsOnThem) {
    Vexlings::Testing::OnlineBattle online("fortresssync");
    ASSERT_TRUE(online.LogInWithSampleData());
    auto& battle = online.battle;
    FortressSyncTestScene::RegisterScene();
    Engine::SceneManager::LoadScene(FortressSyncTestScene::SCENE_NAME);
    vx::ObjectRef<FortressSyncTestScene> scene;
    ASSERT_TRUE(battle.RunUntil([&] {
        const auto found = Engine::FindObjectsOfType<FortressSyncTestScene>();
        if (!found.empty()) scene = found.front();
        return scene.alive();
    }, 30));
    battle.RunFrame();
    const auto buttons = scene->FortressButtonsContainer->GetComponentsInChildren<Engine::Button>();
    ASSERT_EQ(buttons.size(), Vexlings::Models::Caching::Cache::Manager().GetAll<Vexlings::Models::FortressFull>().size());
    ASSERT_GE(buttons.size(), 2u);
    const auto loaded = [&] { return battle.RunUntil([&] { return !scene->IsLoading(); }, 600); };

    buttons[0]->onClick().Invoke();
    ASSERT_TRUE(loaded());
    const auto firstLeft = scene->CurrentFortress(ScreenSide::LeftSide);
    ASSERT_TRUE(firstLeft.alive());
    EXPECT_FALSE(scene->CurrentFortress(ScreenSide::RightSide).alive());
    EXPECT_EQ(firstLeft->parentPtr(), scene->BodiesContainer.get());
    buttons[1]->onClick().Invoke();
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(firstLeft.alive()) << "the second goes to the right";
    ASSERT_TRUE(scene->CurrentFortress(ScreenSide::RightSide).alive());
    buttons[0]->onClick().Invoke();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(firstLeft.alive()) << "the third replaces the left one";
    EXPECT_TRUE(scene->CurrentFortress(ScreenSide::LeftSide).alive());

    // A chosen weapon goes to every animal of the fortresses loaded after.
    const auto weapons = scene->WeaponsButtonsContainer->GetComponentsInChildren<Engine::Button>();
    ASSERT_GE(weapons.size(), 2u);
    weapons[1]->onClick().Invoke();
    const auto chosen = Vexlings::Models::Caching::Cache::Manager().GetAll<Vexlings::Models::Weapon>()[1]->Id();
    scene->MirroredLoading->SetIsOn(true);
    buttons[1]->onClick().Invoke();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(scene->CurrentFortress(ScreenSide::LeftSide).alive());
    ASSERT_TRUE(scene->CurrentFortress(ScreenSide::RightSide).alive());
    EXPECT_EQ(scene->CurrentFortress(ScreenSide::LeftSide)->name(), scene->CurrentFortress(ScreenSide::RightSide)->name());
    for (const auto side : {ScreenSide::LeftSide, ScreenSide::RightSide})
        for (const auto& [animal, weapon] : scene->SideOf(side)->Weapons) EXPECT_EQ(weapon->Id(), chosen);

    ASSERT_TRUE(battle.RunUntil([&] { return scene->DropButton->interactable(); }, 3000)) << "the world never rested";
    scene->DropButton->onClick().Invoke();
    EXPECT_FALSE(scene->DropButton->interactable());
    battle.RunFrames(3);
    int drops = 0;
    for (const auto& body : Engine::FindObjectsOfType<Engine::Rigidbody2D>())
        if (body->gameObjectPtr()->name().rfind("Drop", 0) == 0) ++drops;
    EXPECT_EQ(drops, 2) << "one over each fortress";
    ASSERT_TRUE(battle.RunUntil([&] { return scene->DropButton->interactable(); }, 6000)) << "the drop never came to rest";
    EXPECT_FALSE(scene->StatusText().empty());
}

} // namespace
