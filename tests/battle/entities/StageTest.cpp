/*
 * A stage's measures and its extended terrain are checked first in small hand-built scenes and
 * then in a full computer-played battle. The small scenes place boxes under the names the stage
 * looks for and read the sizes back, or switch the terrain and watch the bushes do the opposite.
 * The battle test follows the same switch when it is driven by a car entering and leaving play.
 * Objects must be in the scene before the stage is first asked for a measure, because later
 * changes are not picked up.
 */
#include "battle/entities/Stage.h"

#include "battle/entities/specialmoves/KamikazeCar.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/LogCapture.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::KamikazeCar;
using Vexlings::Game::Battlefield::Core::Stage;

// The collider is returned rather than its object, so that a test can resize it later and still
// reach the transform through it.
vx::ObjectRef<Engine::BoxCollider2DComponent> Box(const char* name, Engine::Vector2 centre, Engine::Vector2 size) {
    auto object = Engine::SceneObject::Create(name);
    object->transform().SetPosition(Engine::Vector3(centre.x, centre.y, 0.0f));
    auto box = object->AddComponent<Engine::BoxCollider2DComponent>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

// The measures come from the scene's objects once, then stay; a scene without them has the defaults.
TEST(StageTest, TheMeasuresAreReadOnceFromTheSceneOrDefault) {
    Vexlings::Testing::HeadlessGame game;
    {
        auto* stage = Engine::SceneObject::Create("Bare stage")->AddComponent<Stage>().get();
        EXPECT_EQ(stage->StageSize(), Stage::DEFAULT_STAGE_SIZE);
        EXPECT_EQ(stage->ExtendedStageSize(), Stage::DEFAULT_STAGE_SIZE) << "no extended limits: the stage's";
        EXPECT_EQ(stage->TerrainHeight(), Stage::DEFAULT_TERRAIN_HEIGHT);
        // Destroyed at once instead of at the end of a frame, since no frame runs before the
        // second stage is created and the two should not exist side by side.
        Engine::DestroyImmediate(stage->gameObjectPtr());
    }
    auto limits = Box("CameraLimits", {0.0f, 8.0f}, {40.0f, 20.0f});
    Box("ExtendedCameraLimits", {0.0f, 10.0f}, {60.0f, 30.0f});
    auto terrain = Box("Central Terrain", {0.0f, 2.0f}, {30.0f, 5.0f});
    auto* stage = Engine::SceneObject::Create("Stage")->AddComponent<Stage>().get();
    // The physics layer's boxes carry a skin of 0.01 around the shape.
    EXPECT_NEAR(stage->StageSize().x, 40.0f, 0.05f);
    EXPECT_NEAR(stage->StageSize().y, 20.0f, 0.05f);
    EXPECT_NEAR(stage->ExtendedStageSize().x, 60.0f, 0.05f);
    // The centre at 2 plus half the height of 5 gives 4.5.
    EXPECT_NEAR(stage->TerrainHeight(), 4.5f, 0.02f) << "the top of the terrain's collider";
    const Engine::Vector2 measured = stage->StageSize();
    const float height = stage->TerrainHeight();
    // Measured again, the stage would now be 10 by 10 and the terrain's top at 9 + 2.5 = 11.5, so
    // unchanged values prove that the first reading was kept.
    limits->SetSize(Engine::Vector2(10.0f, 10.0f));
    terrain->transform().SetPosition(Engine::Vector3(0.0f, 9.0f, 0.0f));
    EXPECT_EQ(stage->StageSize(), measured) << "measured once a scene";
    EXPECT_EQ(stage->TerrainHeight(), height);
}

TEST(StageTest, TheExtendedTerrainSwitchesTheBushesOrSaysItIsMissing) {
    Vexlings::Testing::HeadlessGame game;
    auto extended = Engine::SceneObject::Create("Extended terrain");
    auto bushes = Engine::SceneObject::Create("Bushes");
    auto holder = Engine::SceneObject::Create("Stage");
    // On an inactive object the component does not wake yet. That leaves time to assign the
    // terrain and the bushes, which the stage needs when SetActive(true) wakes it.
    holder->SetActive(false);
    auto stage = holder->AddComponent<Stage>();
    stage->ExtendedTerrain = extended;
    stage->Bushes = bushes;
    holder->SetActive(true);
    EXPECT_FALSE(stage->IsExtendedTerrainEnabled()) << "off when the stage wakes";
    stage->SetIsExtendedTerrainEnabled(true);
    EXPECT_TRUE(stage->IsExtendedTerrainEnabled());
    // The bushes are always in the opposite state to the extended terrain.
    EXPECT_FALSE(bushes->activeSelf());
    stage->SetIsExtendedTerrainEnabled(false);
    EXPECT_TRUE(bushes->activeSelf());

    Vexlings::Testing::ScopedLogCapture log;
    // With the reference emptied, the same call can only log and store the setting. The bushes
    // stay visible although the setting now reads true.
    stage->ExtendedTerrain = {};
    stage->SetIsExtendedTerrainEnabled(true);
    EXPECT_EQ(log->Count("IsExtendedTerrainEnabled was attempted to be set on 'True', but it is not initialized yet."), 1);
    EXPECT_TRUE(bushes->activeSelf()) << "nothing changes";
    EXPECT_TRUE(stage->IsExtendedTerrainEnabled()) << "the setting is remembered";
}

} // namespace

// The battle's stage comes from its template with the track and the bushes: in seed 3 the sharks'
// car drives in on the track, the bushes hidden while it is in play and back once it is gone.
TEST(StageTest, TheBattlesStageShowsTheTrackWhileTheSharksCarIsInPlay) {
    Vexlings::Testing::HeadlessBattle battle;
    battle.StartAiVsAiMatch(3);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    ASSERT_TRUE(Stage::IsCurrentlyInstanced());
    auto* stage = Stage::Singleton();
    // An assertion that ends the test, because the lines below follow both references.
    ASSERT_TRUE(stage->ExtendedTerrain.alive() && stage->Bushes.alive()) << "the template's objects";
    EXPECT_EQ(stage->ExtendedTerrain->parentPtr(), stage->gameObjectPtr()) << "inside the stage's template";
    EXPECT_FALSE(stage->IsExtendedTerrainEnabled()) << "off when the battle starts";
    EXPECT_TRUE(stage->Bushes->activeSelf());
    ASSERT_TRUE(battle.RunUntil([] { return Engine::FindObjectOfType<KamikazeCar>().alive(); }, 40000)) << "no car in seed 3";
    // The car exists before the track is checked, so two frames are left for the switch to happen.
    battle.RunFrames(2);
    EXPECT_TRUE(stage->IsExtendedTerrainEnabled());
    EXPECT_FALSE(stage->Bushes->activeSelf());
    ASSERT_TRUE(battle.RunUntil([] { return !Engine::FindObjectOfType<KamikazeCar>().alive(); }, 40000));
    EXPECT_FALSE(stage->IsExtendedTerrainEnabled());
    EXPECT_TRUE(stage->Bushes->activeSelf());
    // No warning in the whole battle means the track was never switched while its reference was
    // unset.
    EXPECT_EQ(battle.Log().Count("but it is not initialized yet"), 0);
}
