#include "battle/entities/reactive/FireworksCrate.h"

#include "assets/AssetBundleManager.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/RandomFlight.h"
#include "battle/entities/projectiles/RandomizedTint.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/audio/SoundLimiter.h"
#include "designer/ManipulableElement.h"
#include "models/staticdata/Material.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/battle/BattleBodies.h"
#include "tests/support/battle/MatchDraws.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::Explosive;
using Vexlings::Game::Battlefield::Core::FireworksCrate;
using Vexlings::Game::Battlefield::Core::Fortress;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::Projectile;
using Vexlings::Game::Battlefield::Core::RandomFlight;
using Vexlings::Game::Battlefield::Core::RandomizedTint;
using Vexlings::Testing::MatchDraws;

constexpr std::int32_t kSeed = 5150;

class FireworksCrateTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    void SetUp() override {
        BattleBodiesTest::SetUp();
        // Rockets are made-up projectiles of hard plastic; the sandstone record stands for it.
        Material(4).Type = Vexlings::Models::MaterialType::HardPlastic;
    }

    // A crate in a fortress of the test's side, with a rocket template of a body, a tint and a flight.
    vx::ObjectRef<FireworksCrate> Crate() {
        auto fortress = Engine::SceneObject::Create("Left fortress");
        fortress->AddComponent<Fortress>()->Owner = side;
        crate = FortressBlock("BB_801", 0.0f);
        crate->gameObjectPtr()->SetParent(fortress.get(), true);
        Initialize(crate);
        rocket = Engine::SceneObject::Create("P_Firework");
        rocket->SetActive(false);
        rocket->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(1.0f);
        rocket->AddComponent<Engine::CircleCollider2DComponent>();
        auto tint = rocket->AddComponent<RandomizedTint>();
        rocket->AddComponent<RandomFlight>()->_randomizedTint = tint;
        auto behaviour = crate->gameObjectPtr()->AddComponent<FireworksCrate>();
        behaviour->_fireworkPrefab = rocket;
        KeepAwake(2);
        return behaviour;
    }

    static std::vector<vx::ObjectRef<RandomFlight>> Rockets() {
        std::vector<vx::ObjectRef<RandomFlight>> found;
        for (const auto& flight : Engine::FindObjectsOfType<RandomFlight>(false))
            if (flight->gameObjectPtr()->activeInHierarchy()) found.push_back(flight);
        return found;
    }

    vx::ObjectRef<DamageableEntity> crate;
    vx::ObjectRef<Engine::SceneObject> rocket;
};

// A crate broken without fire: one draw for the count (4 + the nearest integer to a number in
// [0, 2)), one delay per rocket, then at each launch the rocket's direction; the crate explodes 92
// frames after its end began, and once more as its entity goes.
TEST_F(FireworksCrateTest, ABrokenCrateLaunchesItsRocketsThenExplodesTwice) {
    auto behaviour = Crate();
    MatchDraws draws(kSeed);
    const std::vector<double> samples = MatchDraws::SamplesOf(kSeed, 8);
    const int rockets = 4 + Engine::Mathf::RoundToInt(static_cast<float>(samples[0] * 2.0));
    // The earliest launch: the shortest delay.
    int firstLaunch = 1 << 30;
    for (int i = 1; i <= rockets; ++i)
        firstLaunch = std::min(firstLaunch, static_cast<int>(std::floor(static_cast<float>(samples[static_cast<std::size_t>(i)] * 2.0) / 0.025f)));
    // Its direction is the draw after the delays, between 40° and 90° on the left side.
    const float firstDirection = Engine::Mathf::Lerp(40.0f, 90.0f, static_cast<float>(samples[static_cast<std::size_t>(1 + rockets)]));

    // The step in which the end begins, seen by a probe registered after the crate.
    int start = -1;
    Probe([&] {
        if (start < 0 && behaviour->IsFinishing()) start = PhysicWorld::Time();
    });
    KeepAwake(1);
    InWorldUpdate([&] { crate->Damage(crate->CurrentDurability() + 1.0f, Vexlings::Models::DamageType::Impact); });
    for (int i = 0; i < 3 && start < 0; ++i) KeepAwake(1);
    ASSERT_TRUE(behaviour->IsFinishing());
    ASSERT_GE(start, 0);
    EXPECT_EQ(draws.Count(), 1 + rockets) << "the count, then one delay per rocket";
    EXPECT_GT(crate->CurrentDurability(), 0.0f) << "invulnerable while its show runs";
    EXPECT_TRUE(Rockets().empty());

    // Up to the first launch nothing more is drawn; the launch draws the direction.
    while (PhysicWorld::Time() < start + firstLaunch) KeepAwake(1);
    KeepAwake(1);
    auto launched = Rockets();
    ASSERT_FALSE(launched.empty());
    EXPECT_GE(draws.Count(), 2 + rockets);
    EXPECT_TRUE(std::any_of(launched.begin(), launched.end(),
                            [&](const auto& flight) { return std::fabs(flight->CurrentDirection() - firstDirection) < 1e-3f; }))
        << "the first rocket heads where its draw says";

    while (PhysicWorld::Time() < start + 90) KeepAwake(1);
    EXPECT_TRUE(Engine::FindObjectsOfType<Explosive>(true).empty()) << "no blast before the end";
    launched = Rockets();
    EXPECT_EQ(static_cast<int>(launched.size()), rockets) << "every rocket is out before the end";
    for (const auto& flight : launched) {
        EXPECT_TRUE(flight->Started());
        const auto projectile = flight->GetComponent<Projectile>();
        ASSERT_TRUE(projectile.alive());
        EXPECT_EQ(projectile->OwnerSide.get(), side.get()) << "the crate's owner fires them";
    }
    // The destruction is the crate's own last hit, applied a step or two after the end's blast.
    while (PhysicWorld::Time() < start + 98) KeepAwake(1);
    EXPECT_EQ(Engine::FindObjectsOfType<Explosive>(true).size(), 2u) << "the end's blast and the destruction's";
    EXPECT_TRUE(!crate.alive() || crate->IsDestroyed());
}

// Fire hits light rockets by their amount; a right-side crate aims its rockets up to the left.
TEST_F(FireworksCrateTest, FireLightsRocketsByItsAmountAndTheRightSideMirrors) {
    struct Hit {
        const char* Name;
        float Amount;
        double Sample;
        int ExpectedDraws;
    };
    const Hit hits[] = {
        {"4.9 of fire: nothing, no draw", 4.9f, 0.5, 0},
        {"30 of fire: up to 5 (0.9 x 5.5 = 4.95 -> 5), then 5 delays", 30.0f, 0.9, 6},
        {"impact never lights", 50.0f, 0.9, 0},
    };
    auto behaviour = Crate();
    for (const Hit& hit : hits) {
        SCOPED_TRACE(hit.Name);
        MatchDraws draws(std::vector<double>{hit.Sample});
        const auto type = hit.Amount == 50.0f ? Vexlings::Models::DamageType::Impact : Vexlings::Models::DamageType::Fire;
        InWorldUpdate([&] { behaviour->CheckIfFireworkIgnited(Vexlings::Game::Battlefield::Core::Damage(hit.Amount, type)); });
        EXPECT_EQ(draws.Count(), hit.ExpectedDraws);
    }
    ASSERT_NE(behaviour->Actions(), nullptr);
    EXPECT_TRUE(behaviour->Actions()->Started()) << "a fire hit starts the schedule";
    EXPECT_FLOAT_EQ(behaviour->DirectionMin(), 40.0f);

    side->Side = Vexlings::Models::ScreenSide::RightSide;
    auto mirrored = Crate();
    EXPECT_FLOAT_EQ(mirrored->DirectionMin(), 90.0f);
    EXPECT_FLOAT_EQ(mirrored->DirectionMax(), 140.0f);
}

// The content's rocket, launched by a broken crate: it carries its sounds, its launch and burst
// effects and its trail; its sounds go through the crate's shared limiter, which lets at most three
// overlap, and sound changes nothing of the show: the draws and the match log are the same with
// sound effects off.
TEST_F(FireworksCrateTest, TheContentsRocketsSoundThroughTheLimiterAndChangeNothing) {
    using Vexlings::Game::Utils::AudioPlayer;
    struct Show {
        std::vector<std::string> log;
        int draws = 0;
        int peakSounds = 0;
        int rockets = 0;
    };
    const auto play = [&](bool sound) {
        Show show;
        AudioPlayer::SetEnabled(sound);
        if (sound) AudioPlayer::Singleton();
        const auto log = Vexlings::Game::Utils::MatchLogger::StartMatchLog(4242);
        {
            MatchDraws draws(kSeed);
            auto behaviour = Crate();
            behaviour->_fireworkPrefab = Vexlings::Game::Utils::AssetBundleManager::Load<Engine::SceneObject>(
                "building_blocks", "Assets/Vexlings/BuildingBlocks/Firework.prefab", nullptr, true);
            const auto& limiter = FireworksCrate::SharedSoundLimiter();
            Probe([&] {
                show.peakSounds = std::max(show.peakSounds, limiter.ActiveSounds());
                for (const auto& flight : Rockets()) {
                    EXPECT_TRUE(flight->_initSoundEffect.alive() && flight->_startingSoundEffect.alive() &&
                                flight->_endOfFlightSoundEffect.alive());
                    EXPECT_TRUE(flight->_startOfFlightParticleEffect.alive() && flight->_endOfFlightParticleEffect.alive());
                    EXPECT_EQ(flight->SoundLimiter, &limiter);
                    const auto tint = flight->GetComponent<RandomizedTint>();
                    EXPECT_TRUE(tint.alive() && tint->ColoredTrails.size() == 1u && tint->ColoredTrails[0].alive()) << "the trail";
                }
                show.rockets = std::max(show.rockets, static_cast<int>(Rockets().size()));
            });
            InWorldUpdate([&] { crate->Damage(crate->CurrentDurability() + 1.0f, Vexlings::Models::DamageType::Impact); });
            // The show, the rockets' flights (3 s) and their bursts.
            KeepAwake(260);
            show.draws = draws.Count();
        }
        show.log = log->PendingLines();
        log->DisposeLogger();
        return show;
    };
    const Show silent = play(false);
    TearDown();
    SetUp();
    const Show loud = play(true);
    EXPECT_GE(silent.rockets, 4);
    EXPECT_EQ(silent.peakSounds, 0) << "nothing played, nothing counted";
    EXPECT_GT(loud.peakSounds, 0) << "the rockets' sounds are counted by the limiter";
    EXPECT_LE(loud.peakSounds, FireworksCrate::SharedSoundLimiter().MaxActiveSounds() - 1);
    EXPECT_EQ(loud.rockets, silent.rockets);
    EXPECT_EQ(loud.draws, silent.draws);
    ASSERT_GT(silent.log.size(), 20u);
    EXPECT_EQ(loud.log, silent.log);
    AudioPlayer::SetEnabled(true);
}

} // namespace
