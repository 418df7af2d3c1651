/*
 * Checks how battle effects are lent out of fixed pools, shaped by their intensity and ended by
 * the game's clock. The manager is a singleton with one pool per effect type, and its on/off
 * switch is static, so the fixture switches it on before each test. A test takes an effect through
 * Play or GetSpecialEffect, then either reads its state at once or advances the game with RunUntil
 * and looks at it as time passes. Effects come back by themselves only as game time moves on, so
 * plays made with no frames between them use a pool up.
 */
#include "battle/presentation/SpecialEffectManager.h"

#include "battle/presentation/effects/AnimatedEffect.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "tests/support/data/SampleContentTest.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using Vexlings::Game::Battlefield::AnimatedEffect;
using Vexlings::Game::Battlefield::AnimationFrames;
using Vexlings::Game::Battlefield::DestructionParticleEffect;
using Vexlings::Game::Battlefield::HealingParticleEffect;
using Vexlings::Game::Battlefield::ImpactParticleEffect;
using Vexlings::Game::Battlefield::ParticleEffect;
using Vexlings::Game::Battlefield::SpecialEffectManager;
using Detail = ParticleEffect::EffectDetail;

class SpecialEffectManagerTest : public Vexlings::Testing::SampleContentTest {
protected:
    void SetUp() override {
        SampleContentTest::SetUp();
        // The switch is static and the first test turns it off for a while, so it is set here and
        // no test depends on how another one ended.
        SpecialEffectManager::Enabled = true;
    }

    // Builds an animation that lasts count / fps seconds: 12 pictures at 12 a second give 1 s.
    // Every picture gets a sprite of its own, which lets the tests tell which one is shown by
    // comparing pointers.
    static vx::ObjectRef<AnimationFrames> Frames(int count, float fps) {
        auto frames = vx::MakeObject<AnimationFrames>();
        for (int i = 0; i < count; ++i)
            frames->Sprites.push_back(Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(2, 2), Engine::Rect(0, 0, 2, 2)));
        frames->Fps = fps;
        return frames;
    }
};

TEST_F(SpecialEffectManagerTest, PoolsLendTheirEffectsInOrderUntilExhausted) {
    auto& manager = *SpecialEffectManager::Singleton();
    // This one is an ASSERT because the loop below borrows exactly that many effects and then
    // expects the next play to fail.
    ASSERT_EQ(manager.Pool<ImpactParticleEffect>().size(), SpecialEffectManager::IMPACT_EFFECTS);
    EXPECT_EQ(manager.Pool<DestructionParticleEffect>().size(), SpecialEffectManager::DESTRUCTION_EFFECTS);
    EXPECT_EQ(manager.Pool<HealingParticleEffect>().size(), SpecialEffectManager::HEALING_EFFECTS);
    EXPECT_EQ(manager.Pool<AnimatedEffect>().size(), SpecialEffectManager::ANIMATED_EFFECTS);

    // No frame runs between these plays, so no effect can finish and return to the pool during the
    // loop.
    for (std::size_t i = 0; i < SpecialEffectManager::IMPACT_EFFECTS; ++i)
        EXPECT_TRUE(SpecialEffectManager::Play<ImpactParticleEffect>(Engine::Vector3(), 0.0f, 1.0f)) << i;
    EXPECT_FALSE(SpecialEffectManager::Play<ImpactParticleEffect>(Engine::Vector3(), 0.0f, 1.0f)) << "the 21st impact gets nothing";

    SpecialEffectManager::Enabled = false;
    // No healing effect has been borrowed yet, so this refusal comes from the switch and not from
    // an empty pool. The overload that takes a name reports the same refusal with a dead
    // reference.
    EXPECT_FALSE(SpecialEffectManager::Play<HealingParticleEffect>(Engine::Vector3(), 0.0f, 1.0f));
    EXPECT_FALSE(SpecialEffectManager::Play("Hit1", Engine::Vector3(), 0.0f, 1.0f).alive());
    SpecialEffectManager::Enabled = true;
    // A type that has no pool is refused, and so is setting up a second pool for a type that
    // already has one.
    EXPECT_THROW(SpecialEffectManager::GetSpecialEffect<SpecialEffectManager>(), vx::NotSupportedException);
    EXPECT_THROW(manager.InitializeType<HealingParticleEffect>(1), vx::ArgumentException);

    // Cancelled effects hide at once but stay busy until their own end.
    SpecialEffectManager::CancelAll<ImpactParticleEffect>();
    // The loop above lent out the whole pool, so its front effect is among the cancelled ones.
    const auto first = manager.Pool<ImpactParticleEffect>().front();
    EXPECT_FALSE(first->gameObjectPtr()->activeSelf());
    EXPECT_FALSE(first->Available());
}

TEST_F(SpecialEffectManagerTest, ParticleEffectsFollowTheirIntensity) {
    // One play and the particle settings it must leave on one part of the effect. The play and the
    // lookup are stored as functions because the table is built before anything has been played.
    struct Case {
        const char* what;
        std::function<bool()> play;
        std::function<const ParticleEffect&()> effect;
        Detail part;
        float startSize;  // NaN: not checked
        int maxParticles;
    };
    auto& manager = *SpecialEffectManager::Singleton();
    // Looking at the front of the pool works because the loop frees the effect after each case, so
    // the next play borrows the same one. Left busy, it would still carry the previous case's
    // settings while another effect was played.
    const auto impact = [&]() -> const ParticleEffect& { return *manager.Pool<ImpactParticleEffect>().front(); };
    const auto destruction = [&]() -> const ParticleEffect& { return *manager.Pool<DestructionParticleEffect>().front(); };
    // NaN is not equal even to itself, so the loop has to test for it with isnan.
    const float unchecked = std::nanf("");
    const auto playImpact = [](float i) { return [i] { return SpecialEffectManager::Play<ImpactParticleEffect>(Engine::Vector3(), 0.0f, i); }; };
    const auto playDestruction = [](float i) {
        return [i] { return SpecialEffectManager::Play<DestructionParticleEffect>(Engine::Vector3(), 0.0f, i, Engine::Color::red()); };
    };
    // Between intensity 0 and 1 the impact's sparks grow from size 0.15 to 0.3 and from 2 to 5
    // particles, so even the weakest impact shows something. Destruction at 0.4 throws 11 pieces
    // but no dust yet; at 1 the dust reaches 20 particles.
    const Case cases[] = {
        {"impact of intensity 0: sparks", playImpact(0.0f), impact, Detail::Sparks, 0.15f, 2},
        {"impact of intensity 0: pieces", playImpact(0.0f), impact, Detail::Pieces, unchecked, 3},
        {"impact of intensity 1: sparks", playImpact(1.0f), impact, Detail::Sparks, 0.3f, 5},
        {"destruction of 0.4: no dust", playDestruction(0.4f), destruction, Detail::Dust, unchecked, 0},
        {"destruction of 0.4: pieces", playDestruction(0.4f), destruction, Detail::Pieces, 0.7f, 11},
        {"destruction of 1: dust", playDestruction(1.0f), destruction, Detail::Dust, 5.25f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stop if nothing was lent, since the values read below would then belong to an earlier
        // play.
        ASSERT_TRUE(c.play());
        auto& main = const_cast<ParticleEffect&>(c.effect())[c.part].main();
        EXPECT_EQ(main.maxParticles, c.maxParticles);
        if (!std::isnan(c.startSize)) {
            EXPECT_FLOAT_EQ(main.startSize.max, c.startSize);
        }
        // Free the effect again for the next case.
        const_cast<ParticleEffect&>(c.effect()).SetAvailable(true);
    }
    // Freeing an effect does not reset its particle settings, so the red given to the last
    // destruction can still be read here.
    EXPECT_EQ(destruction()[Detail::Pieces].main().startColor.color, Engine::Color::red());

    // A destruction of intensity 0 shows nothing; its effect is free again a second later.
    ASSERT_TRUE(playDestruction(0.0f)());
    const auto idle = manager.Pool<DestructionParticleEffect>().front();
    EXPECT_FALSE(idle->Available());
    // The effect counts as lent even at intensity 0, so the wait is measured from this moment,
    // with 0.05 s to spare beyond the second.
    const float lent = Engine::Time::time();
    ASSERT_TRUE(game->RunUntil([&] { return Engine::Time::time() > lent + 1.05f; }));
    EXPECT_TRUE(idle->Available());
}

TEST_F(SpecialEffectManagerTest, FrameAnimationsPlayTheirPicturesAndHideAtTheEnd) {
    // Twelve pictures at twelve a second: one second, then the effect hides itself.
    const auto effect = SpecialEffectManager::GetSpecialEffect<AnimatedEffect>();
    ASSERT_TRUE(effect.alive());
    effect->SetAnimation(Frames(12, 12.0f));
    EXPECT_FLOAT_EQ(effect->TotalDuration(), 1.0f);
    effect->Play(Engine::Vector3(1.0f, 2.0f, 0.0f), 0.0f, 1.0f);
    const float start = effect->CurrentTime();
    ASSERT_TRUE(effect->gameObjectPtr()->activeSelf());
    // Stays negative if the effect never hides within the frames allowed, which makes the lower
    // bound after the run fail.
    float stoppedAt = -1.0f;
    game->RunUntil([&] {
        const float elapsed = effect->CurrentTime() - start;
        if (effect->gameObjectPtr()->activeSelf()) {
            EXPECT_LT(elapsed, 1.0f + 1e-4f) << "still shown after its last picture";
            // The index of the picture due now: 0.25 s * 12 = 3, so Sprites[3]. The small addition
            // keeps a product such as 2.99999 from falling back to picture 2.
            const auto shown = static_cast<std::size_t>(std::floor(elapsed * 12.0f + 1e-4f));
            // Skips the moment before the effect's clock has moved, and index 12, which is reached
            // at exactly one second and lies past the last picture.
            if (elapsed > 0.0f && shown < 12) {
                EXPECT_EQ(effect->MainRenderer()->sprite().get(), effect->Animation()->Sprites[shown].get());
            }
            return false;
        }
        stoppedAt = elapsed;
        return true;
    }, 200);
    EXPECT_GE(stoppedAt, 1.0f - 1e-4f) << "hidden only once its second is over";
    EXPECT_LT(stoppedAt, 1.06f);
    EXPECT_FALSE(effect->IsPlaying());

    // A missing animation is an error of the content; the borrowed effect is free again later.
    EXPECT_ANY_THROW(SpecialEffectManager::Play("NoSuchAnimation", Engine::Vector3(), 0.0f, 1.0f));
    EXPECT_TRUE(SpecialEffectManager::Play("Hit1", Engine::Vector3(), 0.0f, 0.0f).alive());
}

// Cross-fades two renderers: the current picture fades out while the next fades in. With a the
// fraction of the current picture already elapsed, Linear uses 1 - a and a, while Sqrt uses the
// roots of both, so at a = 0.25 the alphas are 0.75 and 0.25, or about 0.866 and 0.5.
TEST_F(SpecialEffectManagerTest, InterpolatedFramesBlendTheirAlphas) {
    struct Case {
        AnimatedEffect::FrameInterpolationType type;
        float main, upcoming;
    };
    // Ten pictures a second: every fixed step is a quarter of a picture.
    const Case cases[] = {
        {AnimatedEffect::FrameInterpolationType::Sqrt, std::sqrt(0.75f), 0.5f},
        {AnimatedEffect::FrameInterpolationType::Linear, 0.75f, 0.25f},
    };
    for (const Case& c : cases) {
        auto object = Engine::SceneObject::Create("Blend");
        // The object stays inactive while it is put together, so the interpolation type is already
        // set when the effect wakes. Only one renderer is added here; the one for the upcoming
        // picture must exist after activation.
        object->SetActive(false);
        auto sprite = Engine::SceneObject::Create("Sprite", object);
        sprite->AddComponent<Engine::SpriteRenderer>();
        auto effect = object->AddComponent<AnimatedEffect>();
        effect->FramesInterpolation = c.type;
        object->SetActive(true);
        ASSERT_TRUE(effect->UpcomingRenderer().alive());
        EXPECT_FALSE(object->activeSelf()) << "a new effect waits, hidden, for its play";
        effect->SetAnimation(Frames(4, 10.0f));
        effect->Play(Engine::Vector3(), 0.0f, 1.0f);
        const float start = effect->CurrentTime();
        // Records that the exact quarter was really met; otherwise the checks against the table
        // could be skipped without a failure.
        bool quarter = false;
        game->RunUntil([&] {
            // Time counted in pictures: 0.125 s gives f = 1.25, so picture 1 is a quarter through
            // and picture 2 is fading in.
            const float f = (effect->CurrentTime() - start) * 10.0f;
            const float a = f - std::floor(f);
            // The four pictures end at f = 4; stopping at 3.9 keeps the checks clear of the moment
            // the effect ends.
            if (f > 0.0f && f < 3.9f) {
                if (std::abs(a - 0.25f) < 1e-3f) {
                    quarter = true;
                    EXPECT_NEAR(effect->MainRenderer()->color().a, c.main, 1e-4f);
                    EXPECT_NEAR(effect->UpcomingRenderer()->color().a, c.upcoming, 1e-4f);
                }
                const float main = c.type == AnimatedEffect::FrameInterpolationType::Sqrt ? std::sqrt(1.0f - a) : 1.0f - a;
                const float upcoming = c.type == AnimatedEffect::FrameInterpolationType::Sqrt ? std::sqrt(a) : a;
                EXPECT_NEAR(effect->MainRenderer()->color().a, main, 1e-3f) << f;
                EXPECT_NEAR(effect->UpcomingRenderer()->color().a, upcoming, 1e-3f) << f;
                // During the last picture next is 4, so there is nothing to fade in and the
                // upcoming renderer must hold no sprite.
                const auto next = static_cast<std::size_t>(std::floor(f)) + 1;
                EXPECT_EQ(effect->UpcomingRenderer()->sprite().get(), next < 4 ? effect->Animation()->Sprites[next].get() : nullptr);
            }
            return f >= 3.9f;
        }, 100);
        EXPECT_TRUE(quarter) << "a quarter of a picture was seen";
        Engine::Destroy(object);
    }
}

} // namespace
