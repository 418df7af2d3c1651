#include "battle/entities/specialmoves/KamikazeCar.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/stage/StageBound.h"
#include "battle/entities/Stage.h"
#include "battle/entities/specialmoves/SharksSpecialMove.h"
#include "utils/audio/AudioPlayer.h"
#include "models/staticdata/Race.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/battle/RaceMoveBattle.h"
#include "utils/geometry/Layers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Game::Utils::Layers;

// The sharks' car on flat terrain: a 2 × 0.8 chassis of mass 10 under a template, the stage's two
// side bounds at ±30 as in a battle, and a wall at x = 8 on the rival's side.
class KamikazeCarTest : public Vexlings::Testing::RaceMoveBattleTest {
protected:
    void SetUp() override {
        RaceMoveBattleTest::SetUp();
        car = Engine::SceneObject::CreateTemplate("KamikazeCar");
        car->AddComponent<KamikazeCar>();
        auto chassis = Engine::SceneObject::Create("Chassis", car.get());
        chassis->AddComponent<Engine::Rigidbody2D>()->SetMass(10.0f);
        chassis->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(2.0f, 0.8f));
        Engine::SceneObject::Create("Smoke", car.get())->SetActive(false);
        for (const float x : {-230.0f, 230.0f}) {
            auto bound = Engine::SceneObject::Create(x < 0.0f ? "Left Bound" : "Right Bound");
            bound->SetLayer(static_cast<int>(Layers::Bounds));
            bound->transform().SetPosition(Engine::Vector3(x, 0.0f, 0.0f));
            auto collider = bound->AddComponent<Engine::BoxCollider2DComponent>();
            collider->SetSize(Engine::Vector2(400.0f, 800.0f));
            collider->SetIsTrigger(true);
            auto stageBound = bound->AddComponent<StageBound>();
            stageBound->ActivateOnTriggerEnter = true;
            world->RegisterNewEntity(stageBound.get());
        }
    }
    vx::ObjectRef<SharksSpecialMove> SharksOf(const vx::ObjectRef<Opponent>& owner, const vx::ObjectRef<Opponent>& other) {
        auto object = Engine::SceneObject::Create("SpecialMove");
        object->SetParent(owner->gameObjectPtr(), false);
        auto move = object->AddComponent<SharksSpecialMove>();
        move->Car = car;
        move->MinIntensity = move->MaxIntensity = 60.0f;
        owner->Race->SpecialMove = model;
        move->InitializeSpecialMove(owner, other);
        KeepAwake(2);
        return move;
    }
    vx::ObjectRef<Engine::SceneObject> Wall(Layers layer) {
        auto wall = Engine::SceneObject::Create("Wall");
        wall->SetLayer(static_cast<int>(layer));
        wall->transform().SetPosition(Engine::Vector3(8.0f, 2.0f, 0.0f));
        wall->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
        wall->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(1.0f, 4.0f));
        return wall;
    }
    vx::ObjectRef<Engine::SceneObject> car;
};

// Each side's car starts just outside the stage on its own side, on the terrain, facing the rival.
TEST_F(KamikazeCarTest, StartsOutsideTheStageOnItsOwnSide) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        auto move = left ? SharksOf(side, rival) : SharksOf(rival, side);
        ASSERT_GE(Activate(*move, 150.0f), 0);
        const auto active = move->ActiveCar();
        ASSERT_TRUE(active.alive());
        const float half = Stage::Singleton()->StageSize().x * 0.5f;
        const Engine::Vector2 size = active->CarSize();
        EXPECT_NEAR(size.x, 2.0f, 0.05f);
        const Engine::Vector3 at = active->gameObjectPtr()->transform().position();
        EXPECT_FLOAT_EQ(at.x, (left ? -1.0f : 1.0f) * (half + size.x * 0.75f));
        EXPECT_FLOAT_EQ(at.y, size.y * 0.5f);
        EXPECT_NEAR(active->Chassis()->position().x, at.x, 0.01f) << "the bodies go with the car at once";
        EXPECT_EQ(active->gameObjectPtr()->transform().localScale().x < 0.0f, !left) << "mirrored to face the rival";
        EXPECT_EQ(active->Status(), CarStatus::StartUncolliding);
        EXPECT_EQ(active->Chassis()->gameObjectPtr()->layer(), static_cast<int>(Layers::ProjectileEarly));
        EXPECT_FLOAT_EQ(active->CurrentForce().x, left ? 60.0f : -60.0f);
        EXPECT_GT(active->UniqueBodyId(), 0);
        EXPECT_TRUE(Stage::Singleton()->IsExtendedTerrainEnabled());
        EXPECT_TRUE(move->DontAllowToProceedToNextTurnYet());
        Engine::Destroy(active->gameObjectPtr());
        Engine::Destroy(move->gameObjectPtr());
        KeepAwake(2);
    }
}

// The car drives to the centre without touching anything, coasts into the wall, waits stationary,
// reverses from the 41st stationary step, turns uncolliding at the 120th and drives forward from the
// 240th: through a wall of fortress blocks and off the stage, or against a wall it cannot pass until
// its 30 s limit destroys it at its 1201st update. Nothing is drawn from the match generator.
TEST_F(KamikazeCarTest, RamsReversesAndPassesThroughOrRunsOutOfTime) {
    struct Case {
        std::string name;
        Layers wallLayer;
        bool leavesTheStage;
    };
    const std::vector<Case> cases{
        {"a wall of fortress blocks", Layers::Stuff, true},
        {"a wall of ground", Layers::Ground, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wall = Wall(c.wallLayer);
        auto move = SharksOf(side, rival);
        struct Row {
            int time;
            CarStatus status;
            float elapsed, x;
            int layer;
        };
        std::vector<Row> rows;
        int goneAt = -1;
        auto probe = Probe([&] {
            const auto active = move->ActiveCar();
            if (active.alive()) {
                rows.push_back({PhysicWorld::Time(), active->Status(), active->ElapsedReverseGear(), active->Chassis()->position().x,
                                active->Chassis()->gameObjectPtr()->layer()});
            } else if (!rows.empty() && goneAt < 0) {
                goneAt = PhysicWorld::Time();
            }
        });
        const int activatedAt = Activate(*move, 150.0f);
        ASSERT_GE(activatedAt, 0);
        for (int i = 0; i < 1400 && goneAt < 0; ++i) KeepAwake(1);
        ASSERT_GE(goneAt, 0) << "the car is gone";
        EXPECT_FALSE(move->DontAllowToProceedToNextTurnYet());
        EXPECT_FALSE(Stage::Singleton()->IsExtendedTerrainEnabled());

        const auto first = [&](CarStatus status) {
            return std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.status == status; });
        };
        const auto proceed = first(CarStatus::ProceedColliding);
        const auto reverse = first(CarStatus::ReverseGearColliding);
        const auto uncolliding = first(CarStatus::ReverseGearUncolliding);
        const auto forward = first(CarStatus::FinishUncolliding);
        ASSERT_NE(forward, rows.end());
        EXPECT_GE(proceed->x, 0.0f);
        EXPECT_LT(std::prev(proceed)->x, 0.0f) << "the car collides once its chassis passes the centre";
        EXPECT_EQ(proceed->layer, static_cast<int>(Layers::Stuff));
        const auto coasting = std::max_element(proceed, reverse, [](const Row& a, const Row& b) { return a.x < b.x; });
        EXPECT_LT(coasting->x, 7.5f) << "stopped by the wall";
        // The stationary wait began at the last step of the coasting whose timer was one step.
        const auto waitStart = std::find_if(std::make_reverse_iterator(reverse), std::make_reverse_iterator(proceed),
                                            [](const Row& r) { return r.elapsed == 0.025f; });
        ASSERT_NE(waitStart, std::make_reverse_iterator(proceed));
        const int s0 = waitStart->time;
        EXPECT_EQ(reverse->time - s0, 40) << "the 41st stationary step";
        EXPECT_EQ(uncolliding->time - s0, 119);
        EXPECT_EQ(forward->time - s0, 239);
        EXPECT_EQ(uncolliding->layer, static_cast<int>(Layers::ProjectileEarly));
        const int warnings = game->Log().Count("A KamikazeCar have been destroyed since it didn't complete on time");
        if (c.leavesTheStage) {
            EXPECT_GT(rows.back().x, 20.0f);
            EXPECT_EQ(warnings, 0);
        } else {
            EXPECT_EQ(goneAt - activatedAt, 1200);
            EXPECT_EQ(warnings, 1);
        }
        Engine::Destroy(probe->gameObjectPtr());
        Engine::Destroy(move->gameObjectPtr());
        Engine::Destroy(wall);
        KeepAwake(2);
    }
    EXPECT_EQ(draws->Count(), 0);
}

// With sound effects on, the car drives with a looping "Car engine" source under its chassis whose
// volume and pitch follow the chassis' speed in every step; once the car has left the stage the
// source fades out on its own over 4 s and goes. With sound effects off there is none, and the car's
// course (the match log, the draws) is the same either way.
TEST_F(KamikazeCarTest, TheEngineSoundFollowsTheCarAndFadesOutAfterIt) {
    using Vexlings::Game::Utils::AudioPlayer;
    struct Drive {
        std::vector<std::string> log;
        int draws = 0;
        int stepsWithSource = 0;
        int goneAt = -1;
    };
    const auto drive = [&](bool sound, Drive& d) {
        AudioPlayer::SetEnabled(sound);
        if (sound) AudioPlayer::Singleton();
        auto wall = Wall(Layers::Stuff);
        auto move = SharksOf(side, rival);
        vx::ObjectRef<Engine::AudioSource> engine;
        auto probe = Probe([&] {
            const auto active = move->ActiveCar();
            if (!active.alive()) {
                if (d.stepsWithSource > 0 && d.goneAt < 0) d.goneAt = PhysicWorld::Time();
                return;
            }
            Engine::AudioSource* source = active->EngineSource();
            if (source == nullptr) return;
            // The source is made in the activation step, before the car's first update.
            if (++d.stepsWithSource == 1) return;
            engine = vx::ObjectRef<Engine::AudioSource>(source);
            EXPECT_EQ(source->gameObjectPtr()->name(), "Car engine");
            EXPECT_EQ(source->gameObjectPtr()->parentPtr(), active->Chassis()->gameObjectPtr());
            EXPECT_TRUE(source->loop());
            const float v = std::abs(active->Chassis()->velocity().x) / 15.0f;
            EXPECT_FLOAT_EQ(source->volume(), std::min(v, 1.0f));
            EXPECT_FLOAT_EQ(source->pitch(), std::min(v + 0.5f, 3.0f));
        });
        ASSERT_GE(Activate(*move, 150.0f), 0);
        for (int i = 0; i < 1400 && !(d.goneAt >= 0 || (!sound && !move->ActiveCar().alive())); ++i) KeepAwake(1);
        ASSERT_FALSE(move->ActiveCar().alive()) << "the car left the stage";
        d.draws = draws->Count();
        d.log = matchLog->PendingLines();
        if (sound) {
            ASSERT_GT(d.stepsWithSource, 100);
            ASSERT_TRUE(engine.alive()) << "the sound outlives the car";
            EXPECT_EQ(engine->gameObjectPtr()->parentPtr(), nullptr) << "detached";
            const float loud = engine->volume();
            game->RunFrames(30);
            ASSERT_TRUE(engine.alive());
            EXPECT_LT(engine->volume(), loud) << "fading";
            EXPECT_TRUE(game->RunUntil([&] { return !engine.alive(); }, 600)) << "gone after its fade";
        } else {
            EXPECT_EQ(d.stepsWithSource, 0);
        }
        Engine::Destroy(probe->gameObjectPtr());
        Engine::Destroy(move->gameObjectPtr());
        Engine::Destroy(wall);
    };
    // Each drive in a fresh battle, so that both start from the same state.
    Drive silent;
    drive(false, silent);
    TearDown();
    SetUp();
    Drive loud;
    drive(true, loud);
    AudioPlayer::SetEnabled(true);
    EXPECT_EQ(loud.draws, silent.draws);
    ASSERT_GT(silent.log.size(), 10u);
    {
        const auto [x, y] = std::mismatch(loud.log.begin(), loud.log.end(), silent.log.begin(), silent.log.end());
        EXPECT_TRUE(x == loud.log.end() && y == silent.log.end()) << (x != loud.log.end() ? *x : std::string("(end)")) << " instead of "
                                                            << (y != silent.log.end() ? *y : std::string("(end)"));
    }
}

} // namespace
