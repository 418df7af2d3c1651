#include "battle/entities/fighters/Projectile.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Shooter.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "backend/AuthenticationManager.h"
#include "battle/interface/DeathFromAboveOverlay.h"
#include "battle/interface/MatchUiManager.h"
#include "lobby/messages/ShootMessage.h"
#include "models/player/PlayerFull.h"
#include "utils/settings/GlobalSettings.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"
#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/sounds/SoundAssets.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "utils/geometry/Layers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::Projectile;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

struct TurnOutcome {
    double totalDamage = 0.0;
    std::map<AnimalType, float> rightHitPoints;
    std::map<AnimalType, float> rightMaxima;
    std::vector<std::string> collisionLines;
    bool rightSmallDead = false;
    bool projectileSeen = false;
    bool flewWithItsImpulse = false;
    int projectileLayer = -1;
};

// The left side's small animal fires at the right side's small animal, 16 units away; the turn
// plays until the right side's turn starts.
TurnOutcome PlayOneShot() {
    TurnOutcome outcome;
    HeadlessBattle battle;
    if (!Vexlings::Testing::StartArmedHotseat(battle)) return outcome;
    Match& match = *battle.Match();
    Opponent& left = *match.LeftOpponent();
    Opponent& right = *match.RightOpponent();
    Shooter& shooter = *left.Animals.at(AnimalType::Small)->Shooter;
    vx::ObjectRef<Engine::SceneObject> fired;
    shooter.Shooting.Add([&](Engine::SceneObject* projectile, Shooter*, float, float) { fired = vx::ObjectRef<Engine::SceneObject>(projectile); });

    auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    order->ShootingAnimal = AnimalType::Small;
    order->Angle = 45;
    order->Power = 108;
    left.NotifyInput(order);
    // The impulse arrives two updates after the projectile joined the world: it then flies with
    // its firing impulse as its velocity, whatever its mass.
    battle.RunUntil([&] {
        if (!fired.alive()) return false;
        const auto projectile = fired->GetComponent<Projectile>();
        return projectile && projectile->CurrentStatus() == Projectile::ShootingStatus::Shot;
    }, 200);
    if (fired.alive()) {
        outcome.projectileSeen = true;
        const auto projectile = fired->GetComponent<Projectile>();
        const auto body = fired->GetComponent<Engine::Rigidbody2D>();
        const float mass = projectile->Material()->TotalMass();
        outcome.flewWithItsImpulse = std::abs(body->velocity().x * mass - projectile->FiringImpulse.x) < 0.05f * mass;
    }
    if (!battle.RunToLiveTurn(2, 20000)) return outcome;
    outcome.totalDamage = match.TotalDamage();
    for (const auto& [type, animal] : right.Animals) {
        outcome.rightHitPoints[type] = animal->Material->CurrentDurability();
        outcome.rightMaxima[type] = animal->Material->MaxDurability;
        if (type == AnimalType::Small) outcome.rightSmallDead = animal->IsDead();
    }
    for (const std::string& line : battle.MatchLogLines())
        if (line.find("COLLISION BETWEEN") != std::string::npos) outcome.collisionLines.push_back(line);
    if (fired.alive()) outcome.projectileLayer = fired->layer();
    return outcome;
}

// A whole turn from the input to rest: the shot flies, hits the other side's animal, deals impact
// damage, stops as debris, and the next turn starts; the same input gives the same damage twice.
// Whether a flight-only projectile is active follows its flag, its object's place in the scene and
// its destruction, as the search of the scenes' components finds it.
TEST(ProjectileTest, AFlightOnlyProjectileIsActiveWhereTheSearchOfTheScenesFindsIt) {
    Vexlings::Testing::HeadlessGame game;
    auto holder = Engine::SceneObject::Create("holder");
    auto object = Engine::SceneObject::Create("shot");
    object->SetParent(holder);
    auto projectile = object->AddComponent<Projectile>();
    struct Case {
        const char* state;
        std::function<void()> set;
        bool active;
    };
    const Case cases[] = {
        {"kept when it stops", [&] { projectile->DestroyOnStop = false; }, false},
        {"flight only", [&] { projectile->DestroyOnStop = true; }, true},
        {"under a switched-off parent", [&] { holder->SetActive(false); }, false},
        {"switched on again", [&] { holder->SetActive(true); }, true},
        {"destroyed", [&] {
             Engine::Destroy(object);
             game.RunFrame();
         }, false},
    };
    for (const Case& c : cases) {
        c.set();
        const auto found = Engine::FindObjectsOfType<Projectile>();
        const bool searched = std::any_of(found.begin(), found.end(), [](const auto& p) { return p.alive() && p->DestroyOnStop; });
        EXPECT_EQ(Projectile::AnyActiveFlightOnly(), c.active) << c.state;
        EXPECT_EQ(searched, c.active) << c.state;
    }
}

TEST(ProjectileTest, AShotPlaysItsTurnFromInputToRest) {
    const TurnOutcome first = PlayOneShot();
    ASSERT_TRUE(first.projectileSeen);
    EXPECT_TRUE(first.flewWithItsImpulse);
    EXPECT_GT(first.totalDamage, 0.0);
    ASSERT_EQ(first.rightHitPoints.size(), 3u);
    EXPECT_TRUE(first.rightSmallDead || first.rightHitPoints.at(AnimalType::Small) < first.rightMaxima.at(AnimalType::Small)) << "the target was hit";
    EXPECT_EQ(first.rightHitPoints.at(AnimalType::Tall), first.rightMaxima.at(AnimalType::Tall));
    EXPECT_FALSE(first.collisionLines.empty());
    EXPECT_EQ(first.projectileLayer, static_cast<int>(Vexlings::Game::Utils::Layers::Stuff)) << "the stopped projectile is debris";

    const TurnOutcome second = PlayOneShot();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(second.totalDamage), std::bit_cast<std::uint64_t>(first.totalDamage));
    EXPECT_EQ(second.rightHitPoints, first.rightHitPoints);
    EXPECT_EQ(second.collisionLines.size(), first.collisionLines.size());
}

// How the looks and sounds of a shot are set up: shown and heard, switched off, or broken (every
// pooled impact and destruction effect has lost its particle parts, and every frame animation has a
// blending its template cannot have, so each try to show one fails; every sound set of the
// materials and the races is unloaded under the bodies that use it, and the audio player has lost
// its sources).
enum class Looks { Shown, Off, Broken };

struct FortressShot {
    bool played = false;
    bool effectsShown = false;
    // Some sound effect was handed to the audio player's sources.
    bool soundsPlayed = false;
    int effectFailures = 0;
    std::vector<std::string> matchLog;
    double totalDamage = 0.0;
    // Hit points lost by the right fortress's blocks and animals, by object name and element id.
    std::map<std::string, float> rightLosses;
    float leftLoss = 0.0f;
    std::vector<std::string> collisionLines;
    // The boosts of the flight, and the side and multiplier the boost overlays last showed (empty
    // when none did).
    int boostChanges = 0;
    std::string overlayShown;
};

float LostHitPoints(const DamageableEntity& entity) {
    return std::isinf(entity.MaxDurability) ? 0.0f : entity.MaxDurability - entity.CurrentDurability();
}

// The left side's small animal, sheltered under its own roof, fires across the stage at the right
// fortress; the turn plays until the right side's turn starts.
FortressShot PlayFortressShot(Looks looks = Looks::Shown, std::shared_ptr<Vexlings::Models::PlayerFull> loggedIn = nullptr) {
    using Vexlings::Game::Battlefield::SpecialEffectManager;
    FortressShot outcome;
    HeadlessBattle battle;
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(loggedIn);
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(HeadlessBattle::SampleFortressRecord());
    if (!battle.RunToLiveTurn(1)) return outcome;
    Match& match = *battle.Match();
    Opponent& left = *match.LeftOpponent();
    Opponent& right = *match.RightOpponent();
    if (looks == Looks::Off) {
        SpecialEffectManager::Enabled = false;
        Vexlings::Game::Utils::AudioPlayer::SetEnabled(false);
    }
    if (looks == Looks::Broken) {
        for (const auto type : vx::GetValues<Vexlings::Models::MaterialType>())
            if (const auto assets = Vexlings::Game::AssetsDatabase::ResourceManager::Materials().GetAssets(type);
                assets.alive() && assets->Sounds().alive())
                Engine::Destroy(assets->Sounds());
        for (Opponent* side : {&left, &right})
            for (const auto& [type, animal] : side->Animals)
                if (const auto sounds = animal->Sounds(); sounds.alive()) Engine::Destroy(sounds);
        for (const auto& source : Vexlings::Game::Utils::AudioPlayer::Singleton()->gameObject()->GetComponentsInChildren<Engine::AudioSource>())
            Engine::Destroy(source->gameObject());
        auto& manager = *SpecialEffectManager::Singleton();
        for (const auto& effect : manager.Pool<Vexlings::Game::Battlefield::ImpactParticleEffect>())
            for (const auto& part : effect->gameObjectPtr()->children()) Engine::Destroy(part);
        for (const auto& effect : manager.Pool<Vexlings::Game::Battlefield::DestructionParticleEffect>())
            for (const auto& part : effect->gameObjectPtr()->children()) Engine::Destroy(part);
        for (const auto& effect : manager.Pool<Vexlings::Game::Battlefield::AnimatedEffect>())
            effect->FramesInterpolation = static_cast<Vexlings::Game::Battlefield::AnimatedEffect::FrameInterpolationType>(7);
    }
    auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    order->ShootingAnimal = AnimalType::Small;
    order->Angle = 40;
    order->Power = 150;
    left.NotifyInput(order);
    if (!battle.RunToLiveTurn(2, 20000)) return outcome;
    outcome.played = true;
    outcome.totalDamage = match.TotalDamage();
    for (const auto& entity : right.Fortress->GetComponentsInChildren<DamageableEntity>(true)) {
        const float lost = LostHitPoints(*entity);
        if (lost > 0.0f) outcome.rightLosses[entity->gameObjectPtr()->name()] += lost;
    }
    for (const auto& entity : left.Fortress->GetComponentsInChildren<DamageableEntity>(true)) outcome.leftLoss += LostHitPoints(*entity);
    for (const std::string& line : battle.MatchLogLines()) {
        if (line.find("COLLISION BETWEEN") != std::string::npos) outcome.collisionLines.push_back(line);
        if (line.find("Boost changed from") != std::string::npos) ++outcome.boostChanges;
        // The match log also keeps every error the program logs, failing looks included; the rest
        // is what the simulation wrote.
        if (line.find("ERROR] ") == std::string::npos) outcome.matchLog.push_back(line);
    }
    for (const auto side : {Vexlings::Models::ScreenSide::LeftSide, Vexlings::Models::ScreenSide::RightSide}) {
        const auto& overlay = Vexlings::Game::Battlefield::GUI::MatchUiManager::Of(match).Overlay(side);
        if (overlay.Multiplier.alive() && !overlay.Multiplier->text().empty())
            outcome.overlayShown = ToString(side) + " " + overlay.Multiplier->text();
    }
    outcome.effectsShown = SpecialEffectManager::IsCurrentlyInstanced();
    if (Vexlings::Game::Utils::AudioPlayer::IsCurrentlyInstanced())
        for (const auto& source : Vexlings::Game::Utils::AudioPlayer::Singleton()->gameObject()->GetComponentsInChildren<Engine::AudioSource>())
            outcome.soundsPlayed = outcome.soundsPlayed || source->clip().alive();
    outcome.effectFailures = battle.Log().Count("has no part") + battle.Log().Count("frames interpolation is not supported");
    SpecialEffectManager::Enabled = true;
    Vexlings::Game::Utils::AudioPlayer::SetEnabled(true);
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
    return outcome;
}

// A shot from a sheltered fighter of the sample fortress flies out through its own roof, hits the
// other fortress and deals impact damage there, the world comes to rest and the next turn starts;
// the same input gives the same damage, bit for bit, in the same order, twice.
TEST(ProjectileTest, AShotFromTheSampleFortressHitsTheOtherFortress) {
    const FortressShot first = PlayFortressShot();
    ASSERT_TRUE(first.played);
    EXPECT_GT(first.totalDamage, 0.0);
    EXPECT_FALSE(first.rightLosses.empty()) << "the right fortress was hit";
    EXPECT_EQ(first.leftLoss, 0.0f) << "the shot left its own fortress untouched";
    EXPECT_FALSE(first.collisionLines.empty());

    const FortressShot second = PlayFortressShot();
    ASSERT_TRUE(second.played);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(second.totalDamage), std::bit_cast<std::uint64_t>(first.totalDamage));
    EXPECT_EQ(second.rightLosses, first.rightLosses);
    EXPECT_EQ(second.collisionLines, first.collisionLines);
}

// The looks and sounds of hits, deaths and shots never reach the simulation: the same shot gives
// the same match log and damage, byte for byte, whether its effects show and its sounds play, are
// switched off or fail.
TEST(ProjectileTest, EffectsShownOffOrBrokenLeaveTheShotAlike) {
    const FortressShot shown = PlayFortressShot(Looks::Shown);
    ASSERT_TRUE(shown.played);
    EXPECT_TRUE(shown.effectsShown);
    EXPECT_TRUE(shown.soundsPlayed);
    EXPECT_EQ(shown.effectFailures, 0);
    for (const Looks looks : {Looks::Off, Looks::Broken}) {
        SCOPED_TRACE(looks == Looks::Off ? "effects and sounds off" : "effects and sounds broken");
        const FortressShot other = PlayFortressShot(looks);
        ASSERT_TRUE(other.played);
        EXPECT_EQ(other.effectsShown, looks == Looks::Broken);
        EXPECT_FALSE(other.soundsPlayed);
        if (looks == Looks::Broken) {
            EXPECT_GT(other.effectFailures, 0) << "the failures were logged and the turn went on";
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(other.totalDamage), std::bit_cast<std::uint64_t>(shown.totalDamage));
        EXPECT_EQ(other.rightLosses, shown.rightLosses);
        EXPECT_EQ(other.matchLog, shown.matchLog);
    }
}

// The death-from-above boost makes the falling shot heavier on every device alike, from the
// server's settings: whether this device's player has learnt of it only decides whether its
// overlay shows, on the side of the player who is not this device's.
TEST(ProjectileTest, TheBoostIsAlikeWhateverTheDeviceKnowsOnlyItsOverlayDiffers) {
    const auto player = [](std::int32_t experience) {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(1);
        player->ExperiencePoints = experience;
        player->GlobalSettings = std::make_shared<Vexlings::GlobalSettings>();
        auto& gameplay = player->GlobalSettings->Gameplay;
        gameplay.ProjectileBoost_MinGap = 0.1f;
        gameplay.ProjectileBoost_MaxGap = 2.0f;
        gameplay.ProjectileBoost_MaxMultiplier = 2.0f;
        gameplay.ProjectileBoost_IncrementSteps = 4;
        return player;
    };
    // A newcomer has not seen the hint; a player of level 2 or more has (kept for the run, so last).
    const FortressShot newcomer = PlayFortressShot(Looks::Shown, player(0));
    const FortressShot veteran = PlayFortressShot(Looks::Shown, player(500));
    ASSERT_TRUE(newcomer.played);
    ASSERT_TRUE(veteran.played);
    EXPECT_GT(newcomer.boostChanges, 0) << "the shot was boosted";
    EXPECT_EQ(veteran.boostChanges, newcomer.boostChanges);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(veteran.totalDamage), std::bit_cast<std::uint64_t>(newcomer.totalDamage));
    EXPECT_EQ(veteran.rightLosses, newcomer.rightLosses);
    EXPECT_EQ(veteran.matchLog, newcomer.matchLog);
    EXPECT_TRUE(newcomer.overlayShown.empty());
    ASSERT_FALSE(veteran.overlayShown.empty());
    EXPECT_EQ(veteran.overlayShown.back(), 'x');
    EXPECT_EQ(veteran.overlayShown.rfind("RightSide ", 0), 0u) << veteran.overlayShown << ": this device plays the left side";
}

} // namespace
