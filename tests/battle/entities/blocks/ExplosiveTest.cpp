#include "battle/entities/blocks/Explosive.h"

#include "battle/core/Opponent.h"
#include "designer/ManipulableElement.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/blocks/JointDamageHandler.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/BattleBodies.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::Explosive;
using Vexlings::Game::Battlefield::Core::JointDamageHandler;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Models::DamageType;

class ExplosiveTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    // Runs the action inside the physics world's entity updates of the next step.
};

// The blast on unit blocks of stone (mass 10) at known gaps from the blast's collider (which has
// radius 0.1 once it blasts), without gravity: the attenuation is max((sqrt(gap) / (R / 2.5))^2,
// 0.05), the impulse 56 p^2 / c capped at 30 per unit of mass, the damage 80 p / c capped at 500.
TEST_F(ExplosiveTest, PushesAndDamagesByDistance) {
    struct Case {
        std::string name;
        float power;
        // From the blast to the block's near face; negative: the block covers the blast.
        float gap;
        float damage;
        float speed;
        // An animal whose collider is neither its "Body" nor its "Head": hurt, never pushed.
        bool animalPart = false;
    };
    const std::vector<Case> cases{
        {"power 1 at 4: c = 0.6944, not capped", 1.0f, 4.0f, 115.2f, 8.064f},
        {"power 1 at 1: the push is capped at 30 per unit of mass", 1.0f, 1.0f, 460.8f, 30.0f},
        {"power 2 at 4: radius 12, damage 921.6 capped at 500", 2.0f, 4.0f, 500.0f, 30.0f},
        {"power 1 over the block: the strongest effect", 1.0f, -1.0f, 500.0f, 30.0f},
        {"power 1 at 6.5: out of its radius 6", 1.0f, 6.5f, 0.0f, 0.0f},
        {"an animal's other part at 4: the damage, no push", 1.0f, 4.0f, 115.2f, 0.0f, true},
    };
    std::vector<vx::ObjectRef<DamageableEntity>> blocks;
    std::map<const DamageableEntity*, float> received;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each blast has a row of its own, far from the others.
        const float y = 40.0f * static_cast<float>(i);
        // The engine keeps a skin of 0.01 around polygons: the gap is measured from it.
        const float x = cases[i].gap < 0.0f ? 0.0f : 0.1f + cases[i].gap + 0.01f + 0.5f;
        auto block = cases[i].animalPart ? AnimalBody(Vexlings::Models::AnimalType::Small, x, y) : Block("BB_12", x, y);
        block->DamageReceived.Add([&](DamageableEntity* entity, Damage d) {
            if (d.Type == DamageType::Explosion) received[entity] += d.Amount;
        });
        blocks.push_back(block);
    }
    for (const auto& block : blocks) Initialize(block);
    InWorldUpdate([&] {
        for (const auto& block : blocks) block->ChangeMaxDurability(100000.0f, 100000.0f);
    });
    std::vector<vx::ObjectRef<Explosive>> explosions;
    InWorldUpdate([&] {
        for (std::size_t i = 0; i < cases.size(); ++i)
            explosions.push_back(Explosive::Explode(cases[i].power, Engine::Vector2(0.0f, 40.0f * static_cast<float>(i)), 0, {}));
    });
    KeepAwake(12);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(explosions[i].alive()) << "the explosion removes itself";
        EXPECT_NEAR(received[blocks[i].get()], cases[i].damage, cases[i].damage * 2e-3f + 1e-4f);
        const Engine::Vector2 velocity = blocks[i]->gameObjectPtr()->GetComponent<Engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(velocity.magnitude(), cases[i].speed, cases[i].speed * 2e-3f + 1e-4f);
        if (cases[i].gap > 0.0f && cases[i].speed > 0.0f) {
            EXPECT_GT(velocity.x, 0.0f) << "pushed away from the blast";
        }
    }
}

// A body without hit points passes the blast on to the joint handlers of its parent: a power-1
// blast 4 units away takes min(5000 / c, 4000) = 4000 (c = 0.6944) off each of them.
TEST_F(ExplosiveTest, WearsTheJointsOfABodyWithoutHitPoints) {
    auto holder = Engine::SceneObject::Create("Holder");
    std::vector<vx::ObjectRef<JointDamageHandler>> handlers{holder->AddComponent<JointDamageHandler>(),
                                                             holder->AddComponent<JointDamageHandler>()};
    auto plank = Body("Plank", 0.1f + 4.0f + 0.01f + 0.5f, 0.0f);
    plank->SetParent(holder.get(), true);
    KeepAwake(2);
    InWorldUpdate([&] { Explosive::Explode(1.0f, Engine::Vector2(0.0f, 0.0f), 0, {}); });
    KeepAwake(12);
    for (const auto& handler : handlers) EXPECT_FLOAT_EQ(handler->CurrentHealth(), -4000.0f);
    EXPECT_GT(plank->GetComponent<Engine::Rigidbody2D>()->velocity().x, 0.0f) << "and the body is pushed";
}

// The blast comes in the explosion's (delay + 5)-th update; outside the world's updates nothing is
// set up.
TEST_F(ExplosiveTest, BlastsAfterItsDelayAndOnlyInsideTheWorldsUpdates) {
    std::map<int, int> stepsToBlast;
    for (const int delay : {0, 3}) {
        vx::ObjectRef<Explosive> explosion;
        InWorldUpdate([&] { explosion = Explosive::Explode(1.0f, Engine::Vector2(0.0f, 0.0f), delay, {}); });
        ASSERT_TRUE(explosion.alive());
        EXPECT_FLOAT_EQ(explosion->Radius(), 6.0f);
        game->InFixedStep([] { Vexlings::Game::Battlefield::Core::PhysicWorld::EnsureAwake(60, "test"); });
        // One world step a frame.
        int steps = 0;
        while (explosion.alive() && steps < 30) {
            game->RunFrame();
            ++steps;
        }
        stepsToBlast[delay] = steps;
    }
    EXPECT_EQ(stepsToBlast[3] - stepsToBlast[0], 3);
    EXPECT_THROW(Explosive::Explode(1.0f, Engine::Vector2(0.0f, 0.0f), 0, {}), vx::InvalidOperationException);
}

} // namespace
