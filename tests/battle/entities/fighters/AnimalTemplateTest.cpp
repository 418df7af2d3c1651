#include "battle/entities/fighters/Animal.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/AngleConstraint2D.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/entities/taunts/HeadshotDetector.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/joints/FixedJoint2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::AngleConstraint2D;
using Vexlings::Game::Battlefield::Core::HeadshotDetector;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Testing::HeadlessBattle;

// The animals of a seeded computer match, as the fortress loader places the shipped templates in
// the sample fortresses: each holds the weapon of its record in both hands, and the animals stand
// still in their rooms once the world has settled.
TEST(AnimalTemplateTest, TheShippedAnimalsHoldTheirWeaponsInBothHands) {
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(1);
    ASSERT_TRUE(battle.RunToLiveTurn(1));

    ASSERT_EQ(battle.Match()->Sides().size(), 2u);
    for (const auto& side : battle.Match()->Sides()) {
        const bool right = side->Side == Vexlings::Models::ScreenSide::RightSide;
        ASSERT_EQ(side->Animals.size(), 3u);
        for (const auto& [type, animal] : side->Animals) {
            SCOPED_TRACE(ToString(side->Side) + " " + ToString(type));
            const Engine::SceneObject& root = *animal->gameObjectPtr();
            const auto body = root.FindChild("Body");
            ASSERT_TRUE(body.alive());
            const auto torso = body->GetComponent<Engine::Rigidbody2D>();
            ASSERT_TRUE(torso.alive());
            EXPECT_GE(body->GetComponents<Engine::PolygonCollider2DComponent>().size(), 2u);
            const auto head = root.FindChild("Head");
            ASSERT_TRUE(head.alive());
            EXPECT_TRUE(head->GetComponent<HeadshotDetector>().alive());
            ASSERT_TRUE(head->GetComponent<Engine::FixedJoint2DComponent>().alive());
            EXPECT_EQ(head->GetComponent<Engine::FixedJoint2DComponent>()->connectedBody().get(), torso.get());

            // The weapon of its record, right after the torso, its body gripped by both hands.
            const auto weapon = root.FindChild("Weapon");
            ASSERT_TRUE(weapon.alive());
            EXPECT_EQ(weapon->GetSiblingIndex(), body->GetSiblingIndex() + 1);
            const auto weaponBody = weapon->GetComponent<Engine::Rigidbody2D>();
            ASSERT_TRUE(weaponBody.alive());
            ASSERT_TRUE(animal->Shooter.alive());
            EXPECT_EQ(animal->Shooter->gameObjectPtr(), weapon.get());
            EXPECT_EQ(animal->Shooter->Holder.get(), animal.get());
            for (const char* arm : {"Fore_Arm", "Back_Arm"}) {
                const auto grip = animal->GetWeaponJoint(arm, weaponBody.get(), false);
                EXPECT_TRUE(grip->autoConfigureConnectedAnchor()) << arm;
                const auto shoulder = animal->GetWeaponJoint(arm, torso.get(), false);
                // A right-side animal's shoulders have their limits the other way round.
                EXPECT_EQ(shoulder->limits().min > shoulder->limits().max, right) << arm;
            }
            EXPECT_THROW(animal->GetWeaponJoint("Fore_Arm", nullptr, false), vx::InvalidOperationException) << "no free hand is left";
            ASSERT_TRUE(animal->ShootingCameraPoint().alive());
            EXPECT_EQ(animal->ShootingCameraPoint()->parentPtr(), weapon.get());
            EXPECT_EQ(animal->ShootingCameraPoint()->transform().localPosition(), Engine::Vector3(0.0f, 3.0f, 0.0f));
            const auto constraint = root.GetComponentInChildren<AngleConstraint2D>(true);
            ASSERT_TRUE(constraint.alive());
            EXPECT_TRUE(constraint->enabled());

            // Held in the hands: the weapon stays by the torso, which stands upright.
            const Engine::Vector2 gap = weaponBody->position() - torso->position();
            EXPECT_LT(gap.magnitude(), 0.6f);
            EXPECT_NEAR(torso->rotation(), 0.0f, 15.0f);
        }
    }
}

} // namespace

namespace {

// A shipped animal that dies: the dead face on its head, its arm let go of its pose, one polygon
// of its torso left and its weapon dropped into the fortress; a shock shows the bones every ninth
// step until it ends.
TEST(AnimalTemplateTest, AShippedAnimalDiesWithItsDeadFaceAndShowsItsBonesWhenShocked) {
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(1);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    const auto side = battle.Match()->Sides().front();
    const vx::ObjectRef<Animal> shocked = side->Animals.at(Vexlings::Models::AnimalType::Fat);
    const vx::ObjectRef<Animal> dying = side->Animals.at(Vexlings::Models::AnimalType::Small);
    ASSERT_TRUE(dying->HeadSprite().alive());
    EXPECT_NE(dying->HeadSprite()->sprite()->name.find("Head_1"), std::string::npos) << "unhurt";

    shocked->ActivateShock(0.5f);
    EXPECT_TRUE(shocked->IsShocked());
    EXPECT_TRUE(shocked->IsFlashingLocked());
    int toggles = 0;
    bool bones = shocked->IsXRayActive();
    for (int frame = 0; frame < 60 && shocked->IsShocked(); ++frame) {
        battle.RunFrame();
        if (shocked->IsXRayActive() != bones) ++toggles;
        bones = shocked->IsXRayActive();
    }
    EXPECT_FALSE(shocked->IsShocked()) << "the shock ends";
    EXPECT_FALSE(shocked->IsXRayActive());
    EXPECT_GE(toggles, 2) << "the bones showed and hid";

    battle.Game().InFixedStep([&] {
        Vexlings::Game::Battlefield::Core::PhysicWorld::EnsureAwake(10, "test");
        dying->Material->Damage(10000.0f, Vexlings::Models::DamageType::Explosion);
    });
    ASSERT_TRUE(battle.RunUntil([&] { return dying->IsDead(); }, 200));
    EXPECT_NE(dying->HeadSprite()->sprite()->name.find("Head_Dead"), std::string::npos) << dying->HeadSprite()->sprite()->name;
    EXPECT_FALSE(dying->gameObjectPtr()->GetComponentInChildren<AngleConstraint2D>(true)->enabled());
    EXPECT_EQ(dying->gameObjectPtr()->FindChild("Body")->GetComponents<Engine::PolygonCollider2DComponent>().size(), 1u);
    EXPECT_FALSE(dying->gameObjectPtr()->FindChild("Weapon").alive()) << "the weapon lies in the fortress";
}

} // namespace
