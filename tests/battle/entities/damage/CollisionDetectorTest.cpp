#include "battle/entities/damage/CollisionDetector.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/BattleBodies.h"

#include "base/text/Format.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::CollisionDetector;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::EntityType;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageTarget;
using Vexlings::Models::DamageType;
using Details = CollisionDetector::CollisionDetails;

class CollisionDetectorTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    void SetUp() override {
        BattleBodiesTest::SetUp();
        CollisionDetector::ResetWrongImpulseHistory();
    }
};

// Own body id x 2^21 + other entity id x 2^10 + other body id, in 32 bits: from own body id 1024 on
// the order wraps and no longer follows the own body.
TEST(CollisionDetailsTest, SolvingOrderIsComputedIn32Bits) {
    struct Case {
        std::int32_t own, entity, other;
        std::int64_t order;
    };
    for (const Case& c : std::vector<Case>{{3, 7, 5, 3 * 2097152LL + 7 * 1024LL + 5},
                                           {1, 0, 0, 2097152},
                                           {1023, 0, 1, 1023 * 2097152LL + 1},
                                           {1024, 0, 0, std::numeric_limits<std::int32_t>::min()},
                                           {1025, 2, 3, std::numeric_limits<std::int32_t>::min() + 2097152LL + 2048 + 3}})
        EXPECT_EQ(Details(c.own, c.entity, c.other).CollisionSolvingOrder, c.order) << c.own << " " << c.entity << " " << c.other;
}

// The suspicious-impulse guard: out of range is clamped (and suspicious), beyond 10000 or not a
// number counts 0 (suspicious), noise below 0.0001 counts 0 (not suspicious), and the value kept is
// then truncated to a whole number.
TEST_F(CollisionDetectorTest, ImpulsesAreKeptWithinTheirPlausibleRange) {
    auto block = Block("BB_12");
    Initialize(block);
    const auto& detector = block->Rigidbodies().front().second;
    struct Case {
        float impulse;
        bool friction;
        float kept;
        bool suspicious;
        float sanitized;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{30.9f, false, 30.9f, false, 30.0f},
                                           {4.2f, true, 4.2f, false, 4.0f},
                                           {-7.9f, false, -7.9f, false, -7.0f},
                                           {2500.0f, false, 2500.0f, false, 2500.0f},
                                           {2600.0f, false, 2500.0f, true, 2500.0f},
                                           {-2600.0f, false, -2500.0f, true, -2500.0f},
                                           {1500.0f, true, 1000.0f, true, 1000.0f},
                                           {10001.0f, false, 0.0f, true, 0.0f},
                                           {nan, false, 0.0f, true, 0.0f},
                                           {0.00005f, false, 0.0f, false, 0.0f},
                                           {1e-21f, true, 0.0f, false, 0.0f},
                                           {0.0f, false, 0.0f, false, 0.0f}}) {
        const float limit = c.friction ? CollisionDetector::MAX_FRICTION_IMPULSE : CollisionDetector::MAX_NORMAL_IMPULSE;
        const auto checked = CollisionDetector::CheckImpulse(c.impulse, -limit, limit);
        EXPECT_EQ(checked.Value, c.kept) << c.impulse;
        EXPECT_EQ(checked.Suspicious, c.suspicious) << c.impulse;
        EXPECT_EQ(detector->SanitizeImpulse(c.impulse, -limit, limit, c.friction, {}, nullptr), c.sanitized) << c.impulse;
    }
    EXPECT_TRUE(CollisionDetector::CheckImpulse(1e-21f, -1000.0f, 1000.0f).Negligible);
    EXPECT_FALSE(CollisionDetector::CheckImpulse(0.00005f, -1000.0f, 1000.0f).Negligible);
    EXPECT_EQ(game->Log().Count("INVALID FRICTION IMPULSE APPLIED TO BB_12"), 2) << "the clamped one and the vanishing one";
}

// The same suspicious impulse (same step, entities and size) asks for a re-simulation twice; from
// the third time on it is only logged as an error with its count and key.
TEST_F(CollisionDetectorTest, TheSameSuspiciousImpulseIsRetriedTwice) {
    auto block = Block("BB_12");
    Initialize(block);
    const auto& detector = block->Rigidbodies().front().second;
    const std::string key = vx::Format("{0}|{1}|null|2600", PhysicWorld::Time(), block->EntityProcessingId());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(detector->SanitizeImpulse(2600.0f, -2500.0f, 2500.0f, false, {}, nullptr), 2500.0f);
        EXPECT_EQ(CollisionDetector::WrongImpulseCount(key), i);
    }
    const auto afterTrials = [](int trials) { return vx::Format("After {0} trials, impulse still sounds weird", trials); };
    EXPECT_EQ(game->Log().Count(afterTrials(3) + " (" + key + ")"), 1);
    EXPECT_EQ(game->Log().Count(afterTrials(2)), 0) << "the second retry is no error yet";
    CollisionDetector::ResetWrongImpulseHistory();
    EXPECT_EQ(CollisionDetector::WrongImpulseCount(key), 0);
}

// Impact force: the whole-number impulse over the entity's total mass, boosted for animals and
// blocks hit while the other moves up relative to them faster than 1.
TEST(CollisionImpactTest, ForceAndFallBoost) {
    struct Case {
        float impulse, mass;
        EntityType type;
        float vy, force;
    };
    for (const Case& c : std::vector<Case>{{34.0f, 2.0f, EntityType::Block, 0.5f, 17.0f},
                                           {34.0f, 2.0f, EntityType::Block, 7.0f, 17.0f * (36.0f * (1.0f / 30.0f) + 1.0f)},
                                           {34.0f, 2.0f, EntityType::Block, 2.5f, 17.0f},
                                           {34.0f, 2.0f, EntityType::Animal, 2.0f, 17.0f * (1.0f / 7.0f + 1.0f)},
                                           {34.0f, 2.0f, EntityType::Projectile, 7.0f, 17.0f},
                                           {0.0f, 2.0f, EntityType::Block, 7.0f, 0.0f}}) {
        const float force = CollisionDetector::ImpactForce(c.impulse, c.mass, c.type, c.vy);
        EXPECT_EQ(force, c.force) << ToString(c.type) << " " << c.vy;
    }
    EXPECT_FLOAT_EQ(CollisionDetector::ImpactForce(34.0f, 2.0f, EntityType::Block, 7.0f), 37.4f);
    EXPECT_FLOAT_EQ(17.0f * CollisionDetector::OVERALL_DAMAGE_MODIFIER, 20.4f);
}

// A real collision: each side's detector queues impact damage for its own entity (its impulse over
// its own mass), the entity's collision handlers hear of it in the entity's next update, and a
// failing handler neither loses the damage nor hears the report again.
TEST_F(CollisionDetectorTest, AHitBecomesImpactDamageOfBothEntities) {
    auto block = Block("BB_13", 0.0f, 0.0f);
    auto animal = AnimalBody(AnimalType::Small, 0.0f, 3.0f);
    Initialize(block);
    Initialize(animal);
    std::vector<std::shared_ptr<Details>> heard;
    int failing = 0;
    block->AddCollidedHandler([&](std::shared_ptr<Details>) {
        ++failing;
        throw std::runtime_error("handler fault");
    });
    block->AddCollidedHandler([&](std::shared_ptr<Details> details) {
        heard.push_back(details);
        EXPECT_EQ(Vexlings::Game::Utils::ExecutionFlow::CurrentCycle(), Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates);
    });
    const float blockBefore = block->CurrentDurability();
    const float animalBefore = animal->CurrentDurability();
    game->InFixedStep([&] { animal->Rigidbodies().front().first->SetVelocity(Engine::Vector2(0.0f, -20.0f)); });
    KeepAwake(40);

    ASSERT_EQ(heard.size(), 1u) << "one report, delivered once";
    EXPECT_EQ(failing, 1);
    const Details& report = *heard.front();
    EXPECT_EQ(report.CollidingEntity.get(), animal.get());
    EXPECT_EQ(report.Detector.get(), block->Rigidbodies().front().second.get());
    EXPECT_GE(report.Damage, CollisionDetector::MIN_DAMAGE);
    EXPECT_EQ(report.Damage, report.ImpactForce * CollisionDetector::OVERALL_DAMAGE_MODIFIER);
    EXPECT_EQ(std::trunc(report.ImpactForce * block->TotalMass()), report.ImpactForce * block->TotalMass())
        << "a whole-number impulse (no fall boost from below)";
    EXPECT_NEAR(blockBefore - block->CurrentDurability(), report.Damage, 1e-4f);
    EXPECT_LT(animal->CurrentDurability(), animalBefore) << "the other side's detector damages its own entity";
    EXPECT_EQ(game->Log().Count("handler fault"), 1);
    EXPECT_EQ(block->QueuedCollisionCount(), 0u);
}

} // namespace
