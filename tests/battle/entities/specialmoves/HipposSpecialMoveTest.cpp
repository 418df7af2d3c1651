#include "battle/entities/specialmoves/HipposSpecialMove.h"

#include "assets/AssetBundleManager.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/behaviours/CustomBehaviourRegistry.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "tests/support/battle/RaceMoveBattle.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/geometry/Layers.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/effectors/SurfaceEffector2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;

class HipposSpecialMoveTest : public Vexlings::Testing::RaceMoveBattleTest {};

// The ground under the rival's fortress shakes for the charged duration: its speed swings with a
// one-second period and an amplitude that rises to the charged intensity at half the duration and
// falls back; the fortress's block is carried back and forth; no random number is drawn.
TEST_F(HipposSpecialMoveTest, TheGroundUnderTheRivalsFortressShakesAndFades) {
    struct Case {
        std::string name;
        float power;
        float intensity, duration;
    };
    const std::vector<Case> cases{
        {"exactly the required power: the minimum", 100.0f, 2.0f, 2.0f},
        {"half the overcharge", 150.0f, 4.0f, 3.0f},
        {"full: the maximum", 200.0f, 6.0f, 4.0f},
    };
    ASSERT_TRUE(CustomBehaviourRegistry::Shared().IsKnown("Vexlings.Scripts.Battlefield.SpecialMoves.HipposSpecialMove"));
    auto block = RivalBlock("BB_Stone", 10.0f);
    Initialize(block);
    KeepAwake(40); // the block settles on the terrain
    auto move = Move<HipposSpecialMove>();
    move->MinIntensity = 2.0f;
    move->MaxIntensity = 6.0f;
    move->MinDuration = 2.0f;
    move->MaxDuration = 4.0f;
    Engine::SceneObject* ground = move->ShakingGround();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->name(), "RightSide Shaking Terrain");
    EXPECT_EQ(ground->layer(), static_cast<int>(Vexlings::Game::Utils::Layers::Ground));
    EXPECT_FALSE(ground->activeInHierarchy());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Sample {
            float range, speed, blockX;
            bool shaking;
        };
        std::vector<Sample> samples;
        auto probe = Probe([&] {
            samples.push_back({move->CurrentRange(), move->SurfaceSpeed(), block->gameObjectPtr()->transform().position().x,
                               move->IsShaking()});
        });
        const int activatedAt = Activate(*move, c.power);
        ASSERT_GE(activatedAt, 0);
        samples.clear();
        const Engine::Rect bounds = rivalFortress->GetFortressBounds(true);
        EXPECT_NEAR(move->Center().x, bounds.center().x, 0.01f);
        EXPECT_FLOAT_EQ(move->Center().y, (-3.0f + HipposSpecialMove::GroundHeight) + HipposSpecialMove::ContactClearance);
        const auto collider = ground->GetComponent<Engine::BoxCollider2DComponent>();
        EXPECT_NEAR(collider->size().x, bounds.size().x + 4.0f, 0.01f);
        EXPECT_FLOAT_EQ(collider->size().y, 6.0f);
        EXPECT_TRUE(ground->activeInHierarchy());
        EXPECT_NE(ground->GetComponent<Engine::SurfaceEffector2D>()->handle(), nullptr);
        EXPECT_TRUE(block->gameObjectPtr()->GetComponent<Engine::Rigidbody2D>()->IsAwake()) << "woken to ride the ground";
        EXPECT_FLOAT_EQ(move->ActiveRange(), c.intensity);
        EXPECT_FLOAT_EQ(move->ActiveDuration(), c.duration);
        EXPECT_FLOAT_EQ(move->SecondsToEnsureAwake, c.duration);

        // The world stays awake for the whole shaking without help.
        const int steps = static_cast<int>(std::lround(c.duration / 0.025f));
        game->RunUntil([&] { return !move->IsShaking(); }, steps + 20);
        ASSERT_FALSE(move->IsShaking());
        ASSERT_GE(samples.size(), static_cast<std::size_t>(steps - 1));
        const auto shakingSteps = std::count_if(samples.begin(), samples.end(), [](const Sample& s) { return s.shaking; });
        EXPECT_NEAR(static_cast<double>(shakingSteps), steps - 2, 1.0) << "one step of 0.025 s per awake step";
        EXPECT_FALSE(ground->activeInHierarchy());
        EXPECT_FLOAT_EQ(move->SurfaceSpeed(), 0.0f);

        // The speed of a step is sin(2 pi t) times the amplitude before that step's change; the
        // samples start with the step after the activation's.
        const float increase = ((c.intensity * 0.025f) / c.duration) * 2.0f;
        for (int i : {10, 25, steps / 3}) {
            const float t = 0.025f * static_cast<float>(i + 1);
            const float pi = std::numbers::pi_v<float>;
            EXPECT_NEAR(samples[static_cast<std::size_t>(i)].speed, std::sin(t * pi + t * pi) * (increase * static_cast<float>(i + 1)),
                        1e-3f) << "step " << i;
        }
        const auto peak = std::max_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.range < b.range; });
        EXPECT_NEAR(peak->range, c.intensity, increase * 1.01f);
        EXPECT_NEAR(static_cast<double>(peak - samples.begin()), steps / 2.0, 2.0) << "the amplitude peaks at half the duration";
        const auto [minX, maxX] = std::minmax_element(samples.begin(), samples.end(),
                                                      [](const Sample& a, const Sample& b) { return a.blockX < b.blockX; });
        EXPECT_GT(maxX->blockX - minX->blockX, 0.05f) << "the block rides the shaking ground";
        Engine::Destroy(probe->gameObjectPtr());
        KeepAwake(30);
    }
    EXPECT_EQ(draws->Count(), 0) << "the shaking draws nothing from the match generator";
}

// The shipped rumble grows from silence to its peak by a quarter of the shaking (held to three
// quarters) at 0.8 + 0.2 x the overcharge, on the move's own looping source, and fades out a
// second after the shaking.
TEST_F(HipposSpecialMoveTest, TheRumbleGrowsToItsPeakAndFades) {
    ASSERT_TRUE(Vexlings::Game::Utils::AudioPlayer::IsCurrentlyInstanced());
    vx::ObjectRef<Engine::AudioClip> rumble;
    ASSERT_TRUE(Vexlings::Game::Utils::AssetBundleManager::TryLoad<Engine::AudioClip>(
        "race_hippos", "Assets/Vexlings/Races/Hippos/Sounds/Ambient.wav", rumble, nullptr));
    auto block = RivalBlock("BB_Stone", 10.0f);
    Initialize(block);
    KeepAwake(40);
    auto move = Move<HipposSpecialMove>();
    move->MinDuration = 2.0f;
    move->MaxDuration = 4.0f;
    move->AmbientSound = rumble;
    std::vector<float> volumes;
    auto probe = Probe([&] {
        const auto& source = move->AmbientSoundSource();
        volumes.push_back(source.alive() && source->isPlaying() ? source->volume() : -1.0f);
    });
    // Sounds play once a match has started; this battle's match never does.
    Vexlings::Game::Utils::AudioPlayer::SetEnabled(true);
    ASSERT_TRUE(Vexlings::Game::Utils::AudioPlayer::CanPlaySfxNow());
    ASSERT_GE(Activate(*move, 150.0f), 0);
    const auto source = move->AmbientSoundSource();
    ASSERT_TRUE(source.alive());
    EXPECT_EQ(source->clip(), rumble);
    EXPECT_TRUE(source->loop());
    // Three seconds of shaking at half the overcharge: the peak of 0.9 from 0.75 s to 2.25 s, silence at 4 s.
    game->RunUntil([&] { return !source->isPlaying(); }, 400);
    const float peak = *std::max_element(volumes.begin(), volumes.end());
    EXPECT_NEAR(peak, 0.9f, 1e-3f);
    ASSERT_GT(volumes.size(), 10u);
    EXPECT_LT(volumes[2], 0.3f) << "it starts from silence";
    EXPECT_FALSE(source->isPlaying()) << "it stops at its last keyframe";
    Engine::Destroy(probe->gameObjectPtr());
    Vexlings::Game::Utils::AudioPlayer::SetEnabled(false);
}

} // namespace
