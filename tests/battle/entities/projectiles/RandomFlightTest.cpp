/*
 * Flies a scripted rocket through awake physics steps and checks its turning, its end time, its
 * end animation and the colouring it takes from its tint. Each test scripts the match generator
 * with MatchDraws before it builds the rocket, because the hue takes the first sample and the
 * turns take those after it. The fixture assembles the rocket, KeepAwake moves the world on, and
 * the tests read the flight's state, the trail and the captured log. Counting draws matters as
 * much as the values, since one extra draw would shift every later sample.
 */
#include "battle/entities/projectiles/RandomFlight.h"
#include "battle/entities/BattleModelsExtensions.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/RandomizedTint.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/staticdata/Material.h"
#include "tests/support/LogCapture.h"
#include "tests/support/battle/BattleBodies.h"
#include "tests/support/battle/MatchDraws.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::Projectile;
using Vexlings::Game::Battlefield::Core::RandomFlight;
using Vexlings::Game::Battlefield::Core::RandomizedTint;
using Vexlings::Testing::MatchDraws;

class RandomFlightTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    void SetUp() override {
        BattleBodiesTest::SetUp();
        // Gives the fixture's material the same type that Rocket passes to
        // InitializeFakeProjectile.
        Material(4).Type = Vexlings::Models::MaterialType::HardPlastic;
    }

    // A rocket heading at 80° with a deformable sprite of its own child and a tint.
    vx::ObjectRef<RandomFlight> Rocket(bool deformOwnSprite = false) {
        auto object = Engine::SceneObject::Create("P_Firework");
        // Kept inactive while it is assembled, so the links and the heading set below are in place
        // before the components begin to run.
        object->SetActive(false);
        object->transform().SetPosition(Engine::Vector3(0.0f, 3.0f, 0.0f));
        object->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(1.0f);
        object->AddComponent<Engine::CircleCollider2DComponent>();
        object->AddComponent<DamageableEntity>();
        auto projectile = object->AddComponent<Projectile>();
        Vexlings::Game::Utils::ModelsExtensions::InitializeFakeProjectile(projectile.get(), "Firework",
                                                                          Vexlings::Models::MaterialType::HardPlastic, side.get());
        // The sprite sits on a child, so deforming it leaves the object that carries the body and
        // collider alone.
        auto sprite = Engine::SceneObject::Create("Sprite");
        sprite->SetParent(object.get(), false);
        trail = sprite->AddComponent<Engine::TrailRenderer>();
        auto tint = object->AddComponent<RandomizedTint>();
        tint->ColoredTrails = {trail};
        auto flight = object->AddComponent<RandomFlight>();
        flight->_randomizedTint = tint;
        // With deformOwnSprite the renderer goes on the root object instead, which is the case the
        // flight refuses to animate.
        flight->_spriteDeformedOnDestruction =
            deformOwnSprite ? object->AddComponent<Engine::SpriteRenderer>() : sprite->AddComponent<Engine::SpriteRenderer>();
        // The sounds' pitches come from the engine's generator, never from the match's.
        flight->_initSoundEffect = flight->_startingSoundEffect = Engine::AudioClip::Create("Whistle", 4410, 1, 44100);
        flight->SetCurrentDirection(80.0f);
        object->SetActive(true);
        return flight;
    }
    // The trail of the last rocket built; each call of Rocket replaces it.
    vx::ObjectRef<Engine::TrailRenderer> trail;
};

// Turns every 11th processed step by a match draw, pushes with a constant thrust, starts its end
// animation 0.4 s before its end and is destroyed at the first step that reaches its end time.
TEST_F(RandomFlightTest, ARocketTurnsOnFixedStepsAndEndsAtItsEndTime) {
    // Tint first (one hue), then every turn of 0.75 x 30 - 15 = +7.5°.
    MatchDraws draws(std::vector<double>{0.5, 0.75});
    auto flight = Rocket();
    const auto body = flight->GetComponent<Engine::Rigidbody2D>();
    EXPECT_EQ(body->gravityScale(), 1.0f);
    // The probe, registered after the rocket, sees each of the rocket's processed steps.
    std::vector<float> directions;
    // Steps count from 1, so 0 means not seen yet in both of these.
    int animationStep = 0;
    int endStep = 0;
    auto probe = Probe([&] {
        if (flight.alive() && !flight->IsDestroyed()) {
            // Frames before the start are not recorded, so directions[0] belongs to the first
            // processed step however long the start takes.
            if (!flight->Started()) return;
            directions.push_back(flight->CurrentDirection());
            if (animationStep == 0 && flight->DestructionAnimationShown()) animationStep = static_cast<int>(directions.size());
            return;
        }
        // The step that destroys the rocket records no direction, hence the one added: 120
        // recorded directions give an end step of 121.
        if (endStep == 0 && !directions.empty()) endStep = static_cast<int>(directions.size()) + 1;
    });
    // The limit of 140 leaves room for the frames before the start, and ends the loop if the
    // rocket never does.
    for (int i = 0; i < 140 && endStep == 0; ++i) KeepAwake(1);

    // Guards the indexing below, which reads up to directions[32].
    ASSERT_GE(directions.size(), 34u);
    for (std::size_t step = 1; step <= 33; ++step) {
        // The integer division makes the steps: 1 to 10 stay at 80, 11 to 21 give 87.5, 22 to 32
        // give 95 and 33 gives 102.5.
        const float expected = 80.0f + 7.5f * static_cast<float>(step / 11);
        EXPECT_FLOAT_EQ(directions[step - 1], expected) << "processed step " << step;
    }
    EXPECT_EQ(body->gravityScale(), 1.0f) << "gravity back once flying";
    // 3 s of 0.025 s steps: 120 flying steps, the 121st reaches the end time.
    EXPECT_EQ(endStep, 121);
    EXPECT_EQ(animationStep, 105) << "0.4 s (16 steps) before the end";
    // Turns fall on steps 11, 22 and so on to 110, which makes ten; step 121 is also a multiple of
    // 11, but the rocket ends there without drawing.
    EXPECT_EQ(draws.Count(), 1 + 10) << "one hue, then one draw a turn";
    EXPECT_FALSE(flight.alive() && !flight->IsDestroyed());
    KeepAwake(3);
    EXPECT_TRUE(!body.alive() || body->gameObjectPtr()->GetComponent<DamageableEntity>()->IsDestroyed()) << "the rocket's body goes";
}

// The colour: a range of 360 never retries; a black base tries ten times and keeps itself; the
// trail takes a darker shade of the colour.
TEST_F(RandomFlightTest, TheTintDrawsTheHuesItsRangeAsksAndDarkensTheTrail) {
    struct Case {
        const char* Name;
        float Range;
        Engine::Color Base;
        int ExpectedDraws;
    };
    const Case cases[] = {
        {"range 360, red base: one draw", 360.0f, Engine::Color::red(), 1},
        {"opaque black base: ten draws", 365.0f, Engine::Color::black(), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new script for each case starts the count at zero, and its single sample serves all
        // ten draws of the black case.
        MatchDraws draws(std::vector<double>{0.999});
        auto object = Engine::SceneObject::Create("P_Tinted");
        object->AddComponent<DamageableEntity>();
        auto tint = object->AddComponent<RandomizedTint>();
        tint->MaxRandomDeviation = c.Range;
        tint->BaseColor = c.Base;
        tint->RandomizeColor();
        EXPECT_EQ(draws.Count(), c.ExpectedDraws);
        // Holds for the black case too: running out of tries and keeping the base colour still
        // counts as success.
        EXPECT_TRUE(tint->SuccessfullyRandomized());
        if (c.ExpectedDraws == 10) {
            EXPECT_EQ(tint->RandomizedColor(), c.Base);
        }
    }
    EXPECT_EQ(RandomizedTint::FromHueDegrees(361.0f, 1.0f, 1.0f, 1.0f), Engine::Color::black()) << "past 360: black";
    EXPECT_EQ(RandomizedTint::FromHueDegrees(120.0f, 1.0f, 1.0f, 1.0f), Engine::Color::green());

    MatchDraws draws(std::vector<double>{1.0 / 3.0});
    auto flight = Rocket();
    // The colours are read only once the flight has started; the wait is capped at 20 steps.
    for (int i = 0; i < 20 && !flight->Started(); ++i) KeepAwake(1);
    ASSERT_TRUE(trail.alive());
    const Engine::Color tinted = flight->_randomizedTint->RandomizedColor();
    float h = 0, s = 0, v = 0, th = 0, ts = 0, tv = 0;
    Engine::Color::RGBToHSV(tinted, h, s, v);
    Engine::Color::RGBToHSV(trail->startColor(), th, ts, tv);
    EXPECT_NEAR(th, h, 1e-4f);
    // Only the brightness drops, by 0.25, while the hue stays: a tint of value 1 gives a trail of
    // 0.75.
    EXPECT_NEAR(tv, v - 0.25f, 1e-4f);
    EXPECT_EQ(flight->GetComponent<DamageableEntity>()->ParticlesColor, tinted) << "the body's particles take it too";
}

// A sprite on the rocket's own object is reported once and its end animation is marked as shown
// from the start, so it is never played; the flight itself still starts.
TEST_F(RandomFlightTest, ARocketThatWouldDeformItsOwnObjectShowsNoEndAnimation) {
    MatchDraws draws(std::vector<double>{0.5});
    // Opened before the rocket is built, so the message is caught whether it comes at activation
    // or at the start.
    Vexlings::Testing::ScopedLogCapture log;
    auto flight = Rocket(true);
    for (int i = 0; i < 20 && !flight->Started(); ++i) KeepAwake(1);
    EXPECT_EQ(log->Count("Cannot animate/deform the sprite that is attached to the main game object (P_Firework)"), 1);
    EXPECT_TRUE(flight->DestructionAnimationShown());
    EXPECT_TRUE(flight->Started());
}

} // namespace
