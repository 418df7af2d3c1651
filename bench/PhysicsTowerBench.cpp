// The physics layer's own cost (contact reports and their delivery, break checks, island sleep)
// against bare Box2D stepping the same scene in the same run: a tower of 200 blocks joined by 150
// fixed joints, with the same bodies, fixtures, joints, iterations, sleep tolerances and break
// limits on both sides. Bare Box2D sleeps with its own islands (its tolerances equal the layer's
// defaults) and breaks joints by the same reaction test after each step.
//
//   awake:  a heavy ball hits the tower, 400 steps of the collapse
//   asleep: the tower has settled and every body sleeps, 400 steps of a sleeping world
//
// Each iteration steps both worlds in turn, measured in the thread's processor time; "ratio" is the
// layer's time over bare Box2D's.
//
// Measured (g++ 12, RelWithDebInfo, 5 repetitions):
//   idle machine (load about 1): awake ratio median 1.073 (standard deviation 0.0007), asleep 1.040.
//   the shared 15-core machine at a load of 5-13: awake medians 1.087-1.093 over three runs (single
//   repetitions 1.079-1.113), asleep 1.042-1.072; the colliders and pair states go cold in the cache
//   between the contact callbacks.
//   By callgrind instructions the awake layer costs 1.057 (1.064 before the contact callbacks were
//   trimmed). What is left is Box2D's own step work for a listener (the per-contact pre-solve with
//   the world points and their velocities, the impulse report loop) and the reports' delivery: the
//   points must be taken before the solver runs, once per contact, whoever receives them.

#include "engine/physics/PhysicsWorld2D.h"
#include "tests/engine/physics/PhysicsTower.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Engine;
using namespace PhysicsTower;

constexpr float kStep = 0.025f;
constexpr int kMeasuredSteps = 400;
constexpr int kSettleSteps = 200;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct CountingListener final : IPhysicsListener2D {
    long long reports = 0;
    void OnCollision(const ContactReport2D&) override { ++reports; }
    void OnTrigger(const ContactReport2D&) override { ++reports; }
    void OnJointBreak(const JointBreakReport2D&) override { ++reports; }
};

// --- Bare Box2D -----------------------------------------------------------------------------------

struct BareTower {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Joint*> joints;

    explicit BareTower(bool withBall) {
        b2FixtureDef fd;
        fd.friction = 0.4f;
        fd.restitution = 0.0f;
        fd.restitutionThreshold = 1.0f;
        fd.density = 1.0f;
        // The layer keeps a static body without fixtures for joints to the world.
        b2BodyDef anchorDef;
        world.CreateBody(&anchorDef)->SetType(b2_staticBody);
        b2BodyDef groundDef;
        groundDef.position.Set(0, -0.5f);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(40.0f, 0.5f);
        fd.shape = &groundBox;
        world.CreateBody(&groundDef)->CreateFixture(&fd);
        b2Body* blocks[kColumns][kRows];
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.25f);
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.position.Set(BlockX(col), BlockY(row));
                b2Body* block = world.CreateBody(&bd);
                fd.shape = &box;
                block->CreateFixture(&fd);
                blocks[col][row] = block;
            }
        }
        for (int col = 0; col < kColumns; ++col) {
            for (int row = 0; row + 1 < kJointedRows; ++row) {
                b2WeldJointDef jd;
                jd.bodyA = blocks[col][row];
                jd.bodyB = blocks[col][row + 1];
                jd.localAnchorA.Set(0, 0.25f);
                jd.localAnchorB.Set(0, -0.25f);
                jd.referenceAngle = 0.0f;
                joints.push_back(world.CreateJoint(&jd));
            }
        }
        if (!withBall) return;
        b2BodyDef ballDef;
        ballDef.type = b2_dynamicBody;
        ballDef.position.Set(kBallX, kBallY);
        ballDef.linearVelocity.Set(kBallSpeed, 0);
        ballDef.bullet = true;
        b2CircleShape ball;
        ball.m_radius = kBallRadius;
        fd.shape = &ball;
        fd.density = kBallDensity;
        world.CreateBody(&ballDef)->CreateFixture(&fd);
    }

    void Step() {
        world.Step(kStep, kVelocityIterations, kPositionIterations);
        const float invDt = 1.0f / kStep;
        for (auto it = joints.begin(); it != joints.end();) {
            b2Joint* joint = *it;
            if (joint->GetReactionForce(invDt).Length() > kBreakForce || std::fabs(joint->GetReactionTorque(invDt)) > kBreakTorque) {
                world.DestroyJoint(joint);
                it = joints.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool AllAsleep() const {
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
            if (body->GetType() == b2_dynamicBody && body->IsAwake()) return false;
        return true;
    }
};

std::unique_ptr<PhysicsWorld2D> LayerWorld(bool withBall, CountingListener& listener) {
    WorldDef2D def;
    def.preset.velocityIterations = kVelocityIterations;
    def.preset.positionIterations = kPositionIterations;
    auto world = std::make_unique<PhysicsWorld2D>(def);
    world->SetListener(&listener);
    PhysicsTower::Build(*world, withBall);
    return world;
}

// The time this thread ran, so that other work on a busy machine does not count for either side.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RunPair(benchmark::State& state, bool asleep) {
    CountingListener listener;
    double layerTotal = 0.0, bareTotal = 0.0;
    long long measuredReports = 0;
    for (auto _ : state) {
        auto layer = LayerWorld(!asleep, listener);
        auto bare = std::make_unique<BareTower>(!asleep);
        if (asleep) {
            // Let the tower settle, then lay every body to sleep on both sides, as the battle's
            // physics world does once nothing moves.
            for (int i = 0; i < kSettleSteps; ++i) {
                layer->Step(kStep);
                bare->Step();
            }
            for (Body2D* body : layer->Bodies()) body->Sleep();
            for (b2Body* body = bare->world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(false);
            if (!layer->AreAllBodiesAsleep() || !bare->AllAsleep()) state.SkipWithError("the tower is not asleep");
        }
        // Each side is measured first on every other iteration, so neither gains from the order.
        double bareTime = 0.0, layerTime = 0.0;
        auto measureBare = [&] {
            const double start = ThreadSeconds();
            for (int i = 0; i < kMeasuredSteps; ++i) bare->Step();
            bareTime = ThreadSeconds() - start;
        };
        auto measureLayer = [&] {
            const long long before = listener.reports;
            const double start = ThreadSeconds();
            for (int i = 0; i < kMeasuredSteps; ++i) layer->Step(kStep);
            layerTime = ThreadSeconds() - start;
            measuredReports += listener.reports - before;
        };
        if (state.iterations() % 2 == 0) {
            measureBare();
            measureLayer();
        } else {
            measureLayer();
            measureBare();
        }
        state.SetIterationTime(layerTime);
        layerTotal += layerTime;
        bareTotal += bareTime;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["layer_us_per_step"] = layerTotal / iterations / kMeasuredSteps * 1e6;
    state.counters["box2d_us_per_step"] = bareTotal / iterations / kMeasuredSteps * 1e6;
    state.counters["ratio"] = bareTotal > 0.0 ? layerTotal / bareTotal : 0.0;
    // Reports the layer delivered in the measured steps of one iteration.
    state.counters["reports"] = static_cast<double>(measuredReports) / iterations;
}

void BM_PhysicsTowerAwake(benchmark::State& state) { RunPair(state, false); }

void BM_PhysicsTowerAsleep(benchmark::State& state) { RunPair(state, true); }

} // namespace

BENCHMARK(BM_PhysicsTowerAwake)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PhysicsTowerAsleep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
