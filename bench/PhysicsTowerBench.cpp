// Cost of the physics layer's own work (reports, break checks, island sleep) over bare Box2D:
// a tower of 200 blocks joined by 150 fixed joints, hit by a heavy ball, stepped 400 times.

#include "engine/physics/PhysicsWorld2D.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Engine;

struct CountingListener final : IPhysicsListener2D {
    long long reports = 0;
    void OnCollision(const ContactReport2D&) override { ++reports; }
    void OnTrigger(const ContactReport2D&) override { ++reports; }
    void OnJointBreak(const JointBreakReport2D&) override { ++reports; }
};

void BuildTower(PhysicsWorld2D& world) {
    BodyDef2D groundDef;
    groundDef.type = BodyType2D::Static;
    groundDef.position = {0, -0.5f};
    BoxColliderDef2D groundBox;
    groundBox.size = {80, 1};
    world.CreateCollider(world.CreateBody(groundDef), groundBox);
    constexpr int kColumns = 10, kRows = 20, kJointedRows = 16;
    Body2D* blocks[kColumns][kRows];
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            BodyDef2D bd;
            bd.position = {static_cast<float>(col) * 1.02f, 0.25f + static_cast<float>(row) * 0.5f};
            Body2D* block = world.CreateBody(bd);
            BoxColliderDef2D box;
            box.size = {1.0f, 0.5f};
            world.CreateCollider(block, box);
            blocks[col][row] = block;
        }
    }
    for (int col = 0; col < kColumns; ++col) {
        for (int row = 0; row + 1 < kJointedRows; ++row) {
            FixedJointDef2D joint;
            joint.bodyA = blocks[col][row];
            joint.bodyB = blocks[col][row + 1];
            joint.localAnchorA = {0, 0.25f};
            joint.localAnchorB = {0, -0.25f};
            joint.breakForce = 400.0f;
            joint.breakTorque = 200.0f;
            world.CreateJoint(joint);
        }
    }
    BodyDef2D ballDef;
    ballDef.position = {-6, 4};
    ballDef.velocity = {25, 0};
    ballDef.continuous = true;
    CircleColliderDef2D ball;
    ball.radius = 0.6f;
    ball.density = 20.0f;
    world.CreateCollider(world.CreateBody(ballDef), ball);
}

void BM_PhysicsTower(benchmark::State& state) {
    const bool layerWork = state.range(0) != 0;
    constexpr int kSteps = 400;
    CountingListener listener;
    for (auto _ : state) {
        state.PauseTiming();
        WorldDef2D def;
        def.layerWork = layerWork;
        auto world = std::make_unique<PhysicsWorld2D>(def);
        world->SetListener(&listener);
        BuildTower(*world);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) world->Step(0.025f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(kSteps) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["reports"] = static_cast<double>(listener.reports) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_PhysicsTower)->ArgName("layerWork")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
