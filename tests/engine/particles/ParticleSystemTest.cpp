/*
 * Plays particle systems on a headless driver and checks how many particles live, how they age and
 * what happens when a system stops. Most tests share a fixture with frames of 0.125 s, a length
 * that binary floating point holds exactly, so ages and lifetimes can meet on a frame boundary. A
 * helper turns a new system into a single burst that waits for Play. The determinism runs build a
 * driver of their own, and the gradient test needs none.
 */
#include "engine/particles/IParticleSystemStoppedReceiver.h"
#include "engine/particles/ParticleSystem.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;

// Sits on the same object as the particle system and receives its stop callback when the stop
// action is Callback.
struct StopCounter : ComponentBase<StopCounter>, IParticleSystemStoppedReceiver {
    int stops = 0;
    void OnParticleSystemStopped(ParticleSystem&) override { ++stops; }
};

struct ParticleFixture : ::testing::Test {
    HeadlessDriver driver;
    ParticleFixture() { driver.SetFrameDuration(0.125); }
    // The added 0.5 rounds to the nearest whole frame instead of cutting off: 0.875 / 0.125 + 0.5
    // = 7.5, which becomes 7 frames.
    void Seconds(double s) { driver.RunFrames(static_cast<int>(s / 0.125 + 0.5)); }

    // Returns a stopped, empty system that emits count particles at time 0 of its next run and
    // nothing after that. With a duration of 0.5 s, the lifetime decides whether the particles
    // outlast the emission.
    static vx::ObjectRef<ParticleSystem> MakeBurst(vx::ObjectRef<SceneObject> object, int count, float lifetime) {
        auto ps = object->AddComponent<ParticleSystem>();
        auto& main = ps->main();
        main.loop = false;
        main.duration = 0.5f;
        main.startLifetime = lifetime;
        main.playOnAwake = false;
        ps->emission().rateOverTime = 0.0f;
        ps->emission().bursts = {{0.0f, count}};
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); // it started when added
        return ps;
    }
};

TEST_F(ParticleFixture, BurstLivesItsLifetimeThenTheSystemStops) {
    auto object = SceneObject::Create("Effect");
    auto counter = object->AddComponent<StopCounter>();
    auto ps = MakeBurst(object, 20, 1.0f);
    ps->main().stopAction = ParticleSystemStopAction::Callback;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    // The first frame emits the burst and leaves the particles at age 0, so the ages below count
    // from the end of this frame.
    driver.RunFrame();
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    Seconds(0.875); // the particles are 0.875 s old
    EXPECT_EQ(ps->particleCount(), 20);
    // Emission ended after the 0.5 s duration, but the system counts as playing and alive as long
    // as particles remain.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // At an age of exactly 1.0 s, equal to the lifetime, the particles are gone, and the system
    // stops in that same frame.
    Seconds(0.125);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(counter->stops, 1);
    Seconds(0.5);
    // Further frames after the stop must not call back again.
    EXPECT_EQ(counter->stops, 1);
}

// A system with nothing to do is left out of the frames until it is played, given particles or
// enabled again, and then moves on as before.
TEST_F(ParticleFixture, ASystemAtRestMovesAgainOncePlayedEmittingOrEnabled) {
    auto object = SceneObject::Create("Effect");
    auto ps = MakeBurst(object, 5, 0.25f);
    ps->Play();
    Seconds(1.0);
    // The steps below only mean something if the system has really come to rest first.
    ASSERT_FALSE(ps->IsAlive());
    // Played again after rest: the burst comes and goes.
    ps->Play();
    driver.RunFrame();
    EXPECT_EQ(ps->particleCount(), 5);
    Seconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    // Emitted by hand while at rest: the particles age and die.
    ps->Emit(3);
    // Emit adds its particles at once, before any frame runs.
    EXPECT_EQ(ps->particleCount(), 3);
    Seconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    // Paused with particles, it rests; played, it goes on.
    ps->Emit(2);
    ps->Pause();
    Seconds(0.5);
    // The pause lasted 0.5 s, twice the particles' lifetime of 0.25 s, so both would be gone if
    // they had aged.
    EXPECT_EQ(ps->particleCount(), 2);
    ps->Play();
    Seconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    // Disabled while at rest and enabled again with work: it moves.
    ps->SetEnabled(false);
    ps->Emit(4);
    Seconds(0.5);
    // A disabled system accepts new particles but does not age them; they begin to age once it is
    // enabled again.
    EXPECT_EQ(ps->particleCount(), 4);
    ps->SetEnabled(true);
    Seconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, RateCapsAndStopActions) {
    auto looping = SceneObject::Create("Rain")->AddComponent<ParticleSystem>();
    looping->main().startLifetime = 10.0f;
    looping->main().duration = 1.0f;
    looping->emission().rateOverTime = 10.0f;
    looping->emission().bursts = {{0.0f, 3}};
    auto capped = SceneObject::Create("Capped")->AddComponent<ParticleSystem>();
    capped->main().maxParticles = 5;
    Seconds(2.0);
    // The rate gives 10 * 2 = 20 particles and three bursts of 3 give 9, so 29 in all. None has
    // died yet, because they live for 10 s.
    EXPECT_EQ(looping->particleCount(), 20 + 3 * 3); // the burst repeats with the cycles at 0, 1 and 2 s
    EXPECT_EQ(capped->particleCount(), 5);

    auto disabled = MakeBurst(SceneObject::Create("Disabled"), 1, 0.25f);
    disabled->main().stopAction = ParticleSystemStopAction::Disable;
    auto destroyed = MakeBurst(SceneObject::Create("Destroyed"), 1, 0.25f);
    destroyed->main().stopAction = ParticleSystemStopAction::Destroy;
    disabled->Play();
    destroyed->Play();
    Seconds(0.5);
    // Disable switches off the whole game object, not just the particle component.
    EXPECT_FALSE(disabled->gameObject()->activeSelf());
    EXPECT_FALSE(destroyed->gameObject().alive());

    capped->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(capped->isStopped());
}

// Each call has its own driver, so no run sees the objects of another. The particles are returned
// by value and outlive that driver.
std::vector<ParticleSystem::Particle> RunOnce(std::uint32_t seed) {
    HeadlessDriver driver;
    driver.SetFrameDuration(1.0 / 30.0);
    auto object = SceneObject::Create("Sparks");
    object->transform().SetPosition({3, 1, 0});
    auto ps = object->AddComponent<ParticleSystem>();
    // The seed is set before the first frame, and so before any particle draws its random
    // lifetime, speed, size or colour.
    ps->SetRandomSeed(seed);
    auto& main = ps->main();
    main.startLifetime = {0.5f, 2.0f};
    main.startSpeed = {1.0f, 4.0f};
    main.startSize = {0.1f, 0.3f};
    main.startColor = MinMaxGradient::Between(Color::red(), Color::blue());
    main.gravityModifier = 0.5f;
    main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->shape().shapeType = ParticleSystemShapeType::Circle;
    ps->emission().rateOverTime = 40.0f;
    driver.RunFrames(45);
    return ps->particles();
}

TEST(ParticleDeterminismTest, SameSeedSameParticles) {
    auto a = RunOnce(7);
    auto b = RunOnce(7);
    auto c = RunOnce(8);
    // Guards the loop below, which would pass without comparing anything if no particles were
    // left.
    ASSERT_GT(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The comparison is exact on purpose: equal seeds must repeat every step, not merely come
        // close.
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
        EXPECT_EQ(a[i].color.r, b[i].color.r);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    }
    // When the counts differ the loop is skipped, so c is never read past its end.
    bool differs = a.size() != c.size();
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].position.x != c[i].position.x;
    EXPECT_TRUE(differs);
}

TEST_F(ParticleFixture, GravityColourOverLifetimeClockAndDrawItems) {
    auto object = SceneObject::Create("Drop");
    object->transform().SetPosition({10, 0, 0});
    auto ps = MakeBurst(object, 1, 2.0f);
    // Without a start speed, gravity alone sets the velocity checked below.
    ps->main().startSpeed = 0.0f;
    ps->main().gravityModifier = 1.0f;
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().color = Gradient({{Color::white(), 0.0f}, {Color::black(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    auto unscaled = MakeBurst(SceneObject::Create("Menu"), 1, 0.5f);
    unscaled->main().useUnscaledTime = true;
    ps->Play();
    unscaled->Play();
    driver.RunFrame(); // emitted, not yet moved
    Seconds(1.0);
    const auto& p = ps->particles().at(0);
    EXPECT_NEAR(p.velocity.y, ParticleSystem::kGravity * 1.0f, 1e-4f);
    // At 1 s of a 2 s lifetime the particle is halfway along the gradient, so white to black gives
    // 0.5, and alpha from 1 to 0 gives 0.5 too.
    EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);

    Time::SetTimeScale(0.0f);
    unscaled->Play(); // (already playing: no second burst)
    Seconds(1.0);
    EXPECT_NEAR(ps->particles().at(0).age, 1.0f, 1e-5f); // held by the pause
    EXPECT_EQ(unscaled->particleCount(), 0);             // lived out on unscaled time
    Time::SetTimeScale(1.0f);

    SpriteDrawList items;
    ps->AppendDrawItems(items);
    EXPECT_TRUE(items.empty()); // no sprite, nothing to draw
    ps->SetSprite(Sprite::Create(vx::MakeObject<Texture2D>(4, 4), Rect(0, 0, 4, 4)));
    ps->AppendDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].position.x, 10.0f, 1e-5f);
    // The bound is loose because the fall is summed frame by frame and need not equal the exact
    // formula.
    EXPECT_LT(items[0].position.y, -4.0f);
}

TEST(GradientTest, BlendAndFixedModes) {
    Gradient g({{Color::red(), 0.0f}, {Color::blue(), 0.5f}, {Color::green(), 1.0f}}, {});
    // With no alpha keys the alpha is 1. The time 0.25 lies halfway between red at 0 and blue at
    // 0.5, which mixes them in equal parts.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0.0f, 0.5f, 1.0f));
    // Times past the last key take the last key's colour.
    EXPECT_EQ(g.Evaluate(2.0f), Color::green());
    g.SetMode(GradientMode::Fixed);
    // Fixed mode does not mix: it takes the first key at or after the time. So 0.25 and 0.5 both
    // give the blue key at 0.5, and 0.75 gives the green key at 1.
    EXPECT_EQ(g.Evaluate(0.25f), Color::blue());
    EXPECT_EQ(g.Evaluate(0.5f), Color::blue());
    EXPECT_EQ(g.Evaluate(0.75f), Color::green());
    EXPECT_EQ(MinMaxGradient::RandomFrom(g).Evaluate(0.1f), Color::blue());
}

} // namespace
