#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/Stage.h"
#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/core/stage/StageBound.h"
#include "battle/entities/projectiles/Boomerang.h"
#include "battle/entities/projectiles/DropFromTheSky.h"
#include "battle/entities/projectiles/DroppedObject.h"
#include "battle/entities/projectiles/ElectricShock.h"
#include "battle/entities/projectiles/ExplodeOnStop.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "battle/entities/projectiles/RandomElementalDamage.h"
#include "battle/entities/projectiles/VibratingProjectile.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;
using Vexlings::Testing::HeadlessBattle;

const std::string kBehaviours = "Vexlings.Scripts.Battlefield.ProjectileBehaviours.";

// One shot of the left side's small animal at the right side's, in a hotseat match of the known id
// 4242 (the seed of the match's generator), with the projectile carrying the named behaviours; the
// projectile is a round body, or the shipped template of the projectile id given (the one whose
// record names the behaviour), with the values it carries.
class ProjectileBehavioursTest : public ::testing::Test {
protected:
    // Fires, lets the test look at the fired projectile, and plays the attack to its end.
    void Play(const std::string& behaviour, const std::function<void(Engine::SceneObject&)>& onFired = {}, int maxFrames = 20000,
              std::int32_t shippedProjectile = 0) {
        Vexlings::Testing::ArmedShot shot;
        shot.ShippedProjectile = shippedProjectile;
        ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle, shot, {kBehaviours + behaviour}));
        Match& match = *battle.Match();
        left = match.LeftOpponent();
        right = match.RightOpponent();
        for (const auto& [type, animal] : right->Animals)
            animal->Material->DamageReceived.Add([this, type](DamageableEntity*, Damage d) { received[type][d.Type] += d.Amount; });
        Shooter& shooter = *left->Animals.at(AnimalType::Small)->Shooter;
        shooter.Shooting.Add([&, onFired](Engine::SceneObject* projectile, Shooter*, float, float) {
            fired = vx::ObjectRef<Engine::SceneObject>(projectile);
            firedAt = PhysicWorld::Time();
            if (onFired) onFired(*projectile);
        });
        drawsBefore = DrawLines().size();
        auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
        order->ShootingAnimal = AnimalType::Small;
        order->Angle = 45;
        order->Power = 108;
        left->NotifyInput(order);
        // The attack is over when the next turn opens or the shot has ended the match.
        ASSERT_TRUE(battle.RunUntil([&] { return match.IsGameEnded() || match.PlayedTurns().size() >= 2; }, maxFrames));
    }
    // The match generator's draws logged so far.
    std::vector<std::string> DrawLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : battle.MatchLogLines())
            if (line.find("Random requested by") != std::string::npos) lines.push_back(line);
        return lines;
    }
    // The draws made since the shot by callers whose description holds `caller`.
    int DrawsBy(const std::string& caller) const {
        const auto lines = DrawLines();
        return static_cast<int>(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(drawsBefore), lines.end(),
                                              [&](const std::string& l) { return l.find(caller) != std::string::npos; }));
    }
    int LogCount(const std::string& text) const {
        const auto lines = battle.MatchLogLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    float Received(AnimalType type, DamageType damage) { return received[type][damage]; }
    float MaxOf(AnimalType type) const { return right->Animals.at(type)->Material->MaxDurability; }

    HeadlessBattle battle;
    vx::ObjectRef<Opponent> left, right;
    vx::ObjectRef<Engine::SceneObject> fired;
    int firedAt = -1;
    std::size_t drawsBefore = 0;
    std::map<AnimalType, std::map<DamageType, float>> received;
};

// The shot hits the small animal: every collision shocks the item hit with 0.2 of its durability.
TEST_F(ProjectileBehavioursTest, ElectricShockShocksWhatItHits) {
    Play("ElectricShock");
    EXPECT_GE(LogCount("ElectricShock component is shocking"), 1);
    EXPECT_NEAR(Received(AnimalType::Small, DamageType::Electric), 0.2f * MaxOf(AnimalType::Small), 1e-3f * MaxOf(AnimalType::Small));
    EXPECT_EQ(DrawsBy("Shock"), 0);
}

// Where it stops it explodes at once: an explosion of 0.6 at its body.
TEST_F(ProjectileBehavioursTest, ExplodeOnStopBlastsWhereItStops) {
    int explodedAt = -1;
    Play("ExplodeOnStop", [&](Engine::SceneObject& projectile) {
        projectile.GetComponent<Projectile>()->StoppedMoving.Add([&](Projectile*, bool) { explodedAt = PhysicWorld::Time(); });
    });
    ASSERT_GE(explodedAt, 0);
    EXPECT_EQ(LogCount("Responsible: Explode on stop - "), 1);
    EXPECT_FALSE(fired.alive() && fired->GetComponent<Projectile>().alive()) << "the projectile is gone";
    EXPECT_EQ(DrawsBy("Explo"), 0);
}

// A projectile that vibrates: it waits 200 awake frames, draws its first direction and then one
// turn per impulse, an impulse every fifth frame over 3 s (25 in all), and is destroyed after.
TEST_F(ProjectileBehavioursTest, VibratingProjectileShakesThenGoes) {
    Play("VibratingProjectile", {}, 40000);
    const auto lines = battle.Log().Messages();
    auto find = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    const auto initialized = find("Initialized vibrating behaviour, starting at ");
    ASSERT_NE(initialized, lines.end());
    ASSERT_NE(find("Started vibrating effect (expiring at "), lines.end());
    ASSERT_NE(find("Destroyed vibrating element"), lines.end());
    EXPECT_EQ(battle.Log().Count("Destroyed vibrating element"), 1) << "its end comes once";
    // "{now}: Initialized ..., starting at {start} and expiring at {end}", "{t}: Started vibrating
    // effect (expiring at {end})", "{t}: Destroyed vibrating element".
    auto frameOf = [](const std::string& line) { return std::stoi(line.substr(line.rfind(']') == std::string::npos ? 0 : line.rfind(']') + 1)); };
    const std::string& init = *initialized;
    const int created = frameOf(init);
    const int start = std::stoi(init.substr(init.find("starting at ") + 12));
    EXPECT_EQ(start, created + 200) << "5 s of awake frames";
    const std::string& started = *find("Started vibrating effect (expiring at ");
    EXPECT_EQ(frameOf(started), start + 1) << "the first frame after the start frame";
    const int end = std::stoi(started.substr(started.find("expiring at ") + 12));
    EXPECT_EQ(end, start + 1 + 120);
    EXPECT_EQ(frameOf(*find("Destroyed vibrating element")), end + 1);
    EXPECT_EQ(DrawsBy("Vibrating"), 1 + 25);
    EXPECT_FALSE(fired.alive() && fired->GetComponent<DamageableEntity>().alive());
}

// The mystery orb's element is drawn once from its template's colour table, [0, 3) for its three
// elements, each as likely, and the matching behaviour is added with the template's values: the
// draw of this seed decides which one, and its rule follows.
TEST_F(ProjectileBehavioursTest, RandomElementalDamagePicksItsElementFromTheMatchGenerator) {
    vx::ObjectRef<RandomElementalDamage> element;
    std::map<DamageType, bool> added;
    std::optional<Engine::Color> tint;
    Play("RandomElementalDamage", [&](Engine::SceneObject& projectile) {
        // What the element added, seen when the projectile stops (its own rule may remove it after).
        projectile.GetComponent<Projectile>()->StoppedMoving.Add([&, object = vx::ObjectRef<Engine::SceneObject>(&projectile)](Projectile*, bool) {
            added[DamageType::Fire] = object->GetComponent<Firestarter>().alive();
            added[DamageType::Electric] = object->GetComponent<ElectricShock>().alive();
            added[DamageType::Explosion] = object->GetComponent<ExplodeOnStop>().alive();
            if (element.alive() && element->SpriteRendererToTint.alive()) tint = element->SpriteRendererToTint->color();
        });
        element = projectile.GetComponent<RandomElementalDamage>();
    }, 20000, 13);
    ASSERT_EQ(DrawsBy("RandomElementalDamage"), 1);
    const auto lines = DrawLines();
    const auto line = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(drawsBefore), lines.end(),
                                   [](const std::string& l) { return l.find("RandomElementalDamage") != std::string::npos; });
    const float drawn = std::stof(line->substr(line->rfind(' ') + 1));
    EXPECT_LT(drawn, 3.0f);
    ASSERT_TRUE(element.get() != nullptr);
    ASSERT_EQ(element->DamageColors.size(), 3u) << "the template's fire, shock and explosion";
    const std::size_t index = std::min<std::size_t>(2, static_cast<std::size_t>(std::floor(drawn)));
    const DamageType expected = element->DamageColors[index].first;
    EXPECT_EQ(element->ElementalType, expected);
    ASSERT_TRUE(tint.has_value()) << "the template links its sprite";
    EXPECT_EQ(*tint, element->DamageColors[index].second);
    ASSERT_EQ(added.size(), 3u);
    for (const auto& [type, present] : added) EXPECT_EQ(present, type == expected) << ToString(type);
}

// Where it stops, everything in touch is set on fire with 0.2: an animal takes sqrt(0.2) of its
// durability as fire damage; no draw is made.
TEST_F(ProjectileBehavioursTest, FirestarterIgnitesWhatTouchesItWhereItStops) {
    Play("Firestarter");
    EXPECT_EQ(LogCount("Firestarter component is igniting"), 1);
    EXPECT_EQ(DrawsBy("Fire"), 0);
    int burnt = 0;
    for (const AnimalType type : {AnimalType::Small, AnimalType::Fat, AnimalType::Tall}) {
        const float fire = Received(type, DamageType::Fire);
        if (fire == 0.0f) continue;
        ++burnt;
        EXPECT_NEAR(fire, std::sqrt(0.2f) * MaxOf(type), 1e-3f * MaxOf(type)) << ToString(type);
    }
    EXPECT_EQ(LogCount("A BurningBlock component is SettingOnFire this one") >= burnt, true);
}

// Where the anvil marker stops on the stage, its template's anvil is dropped from 20 above the
// stage's top at the stop's x; the marker goes, and the anvil leaves once it has come to rest.
TEST_F(ProjectileBehavioursTest, DropFromTheSkyDropsAnObjectOntoTheSpot) {
    vx::ObjectRef<DropFromTheSky> drop;
    vx::ObjectRef<Engine::SceneObject> anvil;
    bool carriesItsEnd = false;
    Engine::Vector2 stoppedAt;
    Engine::Vector3 droppedAt;
    Play("DropFromTheSky", [&](Engine::SceneObject& projectile) {
        drop = projectile.GetComponent<DropFromTheSky>();
        projectile.GetComponent<Projectile>()->StoppedMoving.Add([&, object = vx::ObjectRef<Engine::SceneObject>(&projectile)](Projectile*, bool) {
            stoppedAt = object->GetComponent<Engine::Rigidbody2D>()->position();
        });
        projectile.GetComponent<Projectile>()->StoppedMoving.Add([&](Projectile*, bool) {
            // The drop subscribed after this handler: its copy is looked at in the next world update.
            Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
                if (drop.alive() && drop->DroppedCopy().alive()) {
                    anvil = drop->DroppedCopy();
                    droppedAt = anvil->transform().position();
                    carriesItsEnd = anvil->GetComponent<DroppedObject>().alive();
                }
            });
        });
    }, 40000, 11);
    ASSERT_TRUE(anvil.get() != nullptr) << "an anvil was dropped";
    EXPECT_TRUE(carriesItsEnd) << "the template's anvil carries what takes it away";
    EXPECT_FLOAT_EQ(droppedAt.x, stoppedAt.x);
    EXPECT_NEAR(droppedAt.y, Stage::Singleton()->StageSize().y / 2.0f + 20.0f, 0.05f) << "at most a step of its fall";
    EXPECT_EQ(LogCount("Responsible: drop from the sky - "), 1);
    EXPECT_FALSE(fired.alive() && fired->GetComponent<DamageableEntity>().alive()) << "the stopped projectile goes";
    EXPECT_EQ(DrawsBy("Drop"), 0);
    // It rests on the ground well before the attack ends, and is gone then.
    EXPECT_FALSE(anvil.alive() && anvil->GetComponent<DamageableEntity>().alive()) << "the anvil left once it rested";
}

// Thrown by the left side, the shipped boomerang (no gravity, its collider a trigger) is pulled back
// to where it started: it turns when its horizontal velocity becomes negative, is harmless until 5
// units past the turn, then solid; its first hit ends the behaviour and gives the body its gravity.
TEST_F(ProjectileBehavioursTest, BoomerangComesBackAndArmsItselfOnTheWay) {
    vx::ObjectRef<Boomerang> boomerang;
    vx::ObjectRef<Engine::Rigidbody2D> body;
    bool startedHarmless = false;
    std::size_t boomerangs = 0;
    Play("Boomerang", [&](Engine::SceneObject& projectile) {
        boomerang = projectile.GetComponent<Boomerang>();
        boomerangs = projectile.GetComponents<Boomerang>().size();
        body = projectile.GetComponent<Engine::Rigidbody2D>();
        startedHarmless = body->gravityScale() == 0.0f && boomerang.alive() && !boomerang->Colliders.empty() &&
                          std::all_of(boomerang->Colliders.begin(), boomerang->Colliders.end(), [](const auto& c) { return c.alive() && c->isTrigger(); });
    }, 40000, 7);
    ASSERT_TRUE(boomerang.get() != nullptr);
    EXPECT_EQ(boomerangs, 1u) << "the record's name takes the template's boomerang";
    EXPECT_TRUE(startedHarmless) << "no gravity, every collider a trigger";
    EXPECT_TRUE(boomerang->IsReversed());
    EXPECT_TRUE(boomerang->CollisionsEnabled());
    EXPECT_FALSE(boomerang.alive()) << "its first hit ended it";
    ASSERT_TRUE(body.alive());
    EXPECT_FLOAT_EQ(body->gravityScale(), 1.0f);
    // It ignores the stage's bounds for the rest of its life, whichever bound asks.
    const auto entity = body->GetComponent<Vexlings::Game::Battlefield::Core::DamageableEntity>();
    ASSERT_TRUE(entity.alive());
    const auto bound = Engine::SceneObject::Create("Edge")->AddComponent<Vexlings::Game::Battlefield::Core::StageBound>();
    EXPECT_TRUE(entity->ShouldIgnoreBounds(*bound));
    for (const auto& collider : boomerang->Colliders) EXPECT_FALSE(collider.alive() && collider->isTrigger());
    EXPECT_EQ(DrawsBy("Boomerang"), 0);
}

} // namespace
