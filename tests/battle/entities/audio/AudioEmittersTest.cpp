/*
 * Sound emitters are tested first on their own and then on the bodies that use them. The first
 * test covers the constructor's null check and the two ways of giving a pitch. The body tests
 * check which emitter and which waiting time each kind of body receives, and then hit bodies
 * continuously and measure the time between the sounds that really start. They share one audio
 * player, whose playing sources are counted and stopped between checks.
 */
#include "battle/entities/audio/ConstantAudioEmitter.h"
#include "battle/entities/audio/RandomlyPitchedAudioEmitter.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "assets/sounds/SoundAssets.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "utils/audio/AudioPlayer.h"
#include "models/extensions/NumberHelpers.h"
#include "tests/support/battle/BattleBodies.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::SoundAssets;
using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::ConstantAudioEmitter;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::IAudioEmitter;
using Vexlings::Game::Battlefield::Core::RandomlyPitchedAudioEmitter;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Game::Utils::AudioPlayer;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;
using Vexlings::Models::Extensions::ExtensionMethods::GetPitchChange;

TEST(AudioEmittersTest, ConstantAndRandomlyPitchedEmitters) {
    // Caught by hand instead of with EXPECT_THROW, because the name of the offending parameter is
    // checked too. ADD_FAILURE is reached only if nothing was thrown.
    try {
        ConstantAudioEmitter emitter({}, 1.0f);
        ADD_FAILURE() << "made without sounds";
    } catch (const vx::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "sounds");
    }
    EXPECT_THROW(RandomlyPitchedAudioEmitter({}, 0.5f, 2.0f), vx::ArgumentNullException);

    const auto sounds = vx::MakeObject<SoundAssets>();
    ConstantAudioEmitter constant(sounds, 0.8f);
    EXPECT_EQ(constant.Sounds().get(), sounds.get());
    EXPECT_EQ(constant.PitchModifier(), 0.8f);
    constant.SetPitchModifier(1.2f);
    EXPECT_EQ(constant.PitchModifier(), 1.2f);

    // Every reading is a new draw between the bounds; setting a pitch does nothing.
    RandomlyPitchedAudioEmitter pitched(sounds, 0.5f, 2.0f);
    // The value 7 lies outside the bounds, so if it were taken over, the range checks below would
    // fail.
    pitched.SetPitchModifier(7.0f);
    std::set<float> drawn;
    for (int i = 0; i < 200; ++i) {
        const float pitch = pitched.PitchModifier();
        EXPECT_GE(pitch, 0.5f);
        EXPECT_LE(pitch, 2.0f);
        drawn.insert(pitch);
    }
    // The set keeps each value once. A fixed pitch would leave one entry after 200 readings, while
    // real draws leave far more than 100.
    EXPECT_GT(drawn.size(), 100u);
}

class BodySoundsTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    void SetUp() override {
        BattleBodiesTest::SetUp();
        // The resources have to be ready before the race's assets are picked and their animal
        // sounds prepared, and both before any body is initialized.
        ResourceManager::EnsureFullInitialization();
        side->RaceAssets = Vexlings::Game::AssetsDatabase::RacesDictionary::GenericRace;
        if (side->RaceAssets) side->RaceAssets->EnsureAnimalSoundInit();
        // The battle switches sounds on when its match starts; these bodies play without one.
        AudioPlayer::SetEnabled(true);
    }

    vx::ObjectRef<DamageableEntity> Weapon() {
        auto object = Body("W_5");
        object->AddComponent<Shooter>();
        return object->AddComponent<DamageableEntity>();
    }
    // The sources of the audio player that play now; all stopped afterwards.
    static int TakePlayingSources() {
        // Stopping what it counts makes each call report only the sounds started since the call
        // before.
        int playing = 0;
        for (const auto& source : AudioPlayer::Singleton()->gameObject()->GetComponentsInChildren<Engine::AudioSource>())
            if (source->isPlaying()) {
                ++playing;
                source->Stop();
            }
        return playing;
    }
};

// Blocks sound their material at a pitch drawn within four semitones, other bodies at pitch 1, and
// an animal with its own voice; each type waits its own interval between hit sounds.
TEST_F(BodySoundsTest, EachBodyTypeGetsItsEmitterAndInterval) {
    auto block = Block("Stone block");
    auto animal = AnimalBody(AnimalType::Small, 3.0f);
    auto weapon = Weapon();
    auto terrain = Body("Terrain", 6.0f)->AddComponent<DamageableEntity>();
    // Initialized together once all components are in place, since the emitter and the interval
    // are chosen by the kind of body.
    for (const auto* entity : {&block, &animal, &weapon, &terrain}) Initialize(*entity);

    const auto* pitched = dynamic_cast<const RandomlyPitchedAudioEmitter*>(block->SoundEmitter());
    ASSERT_NE(pitched, nullptr);
    EXPECT_EQ(pitched->MinPitchModifier(), GetPitchChange(-4.0f));
    EXPECT_EQ(pitched->MaxPitchModifier(), GetPitchChange(4.0f));
    EXPECT_TRUE(pitched->Sounds()->HasSounds());
    EXPECT_EQ(block->AudioIntervalBetweenSounds(), 0.5f);

    // An animal is its own emitter, so the interface has to lead back to the very component on its
    // object.
    EXPECT_EQ(dynamic_cast<Animal*>(animal->SoundEmitter()), animal->gameObjectPtr()->GetComponent<Animal>().get());
    EXPECT_EQ(animal->AudioIntervalBetweenSounds(), 1.5f);

    for (const auto* constant : {&weapon, &terrain}) {
        const auto* emitter = dynamic_cast<const ConstantAudioEmitter*>((*constant)->SoundEmitter());
        ASSERT_NE(emitter, nullptr) << (*constant)->gameObjectPtr()->name();
        // One reading of exactly 1 could also be a random draw, so the random kind is ruled out by
        // type before the pitch is checked.
        EXPECT_EQ(dynamic_cast<const RandomlyPitchedAudioEmitter*>(emitter), nullptr);
        EXPECT_EQ(emitter->PitchModifier(), 1.0f);
    }
    EXPECT_EQ(weapon->AudioIntervalBetweenSounds(), 0.5f);
    EXPECT_EQ(terrain->AudioIntervalBetweenSounds(), 1.0f);

    // A mute animal has no voice; a talking one its race's sounds for its kind.
    Animal& fighter = *animal->gameObjectPtr()->GetComponent<Animal>();
    EXPECT_EQ(fighter.Sounds().get(), side->RaceAssets->GetAnimalSounds(AnimalType::Small).get());
    // Muting takes effect at the next reading, with no new initialization.
    fighter.Mute = true;
    EXPECT_FALSE(fighter.Sounds().alive());
}

// Hits every step for two seconds of real time: a body sounds its hits spaced by its interval, and
// hits too light to hear make no sound.
TEST_F(BodySoundsTest, HitSoundsAreSpacedByTheInterval) {
    struct Case {
        const char* name;
        float interval;
        float amount;
        bool heard;
    };
    // An amount of 5 is heard and one of 2.5 is not, so the limit of hearing lies somewhere
    // between them.
    const std::vector<Case> cases{{"block", 0.5f, 5.0f, true}, {"animal", 1.5f, 5.0f, true}, {"light hits on a block", 0.5f, 2.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto body = std::string(c.name) == "animal" ? AnimalBody(AnimalType::Fat, 0.0f, 3.0f) : Block(c.name);
        Initialize(body);
        // Stops whatever still plays from the setup, so the first recorded sound belongs to a hit.
        TakePlayingSources();
        std::vector<float> heard;
        const float start = Engine::Time::realtimeSinceStartup();
        // Two seconds are enough for the longest interval: an animal sounds near 0 and again near
        // 1.5 seconds, which gives the two sounds required below. A block can sound about four
        // times.
        while (Engine::Time::realtimeSinceStartup() - start < 2.0f) {
            InWorldUpdate([&] {
                Vexlings::Game::Battlefield::Core::PhysicWorld::EnsureAwake(3, "test");
                // Set again before each hit, far above the amount of 5, so the body lasts through
                // the whole run instead of breaking and falling silent.
                body->ChangeMaxDurability(1000.0f, 1000.0f);
                body->Damage(c.amount, DamageType::Impact, Engine::Vector2(0.0f, 3.0f), Engine::Vector2(1.0f, 0.0f));
            });
            KeepAwake(1);
            if (TakePlayingSources() > 0) heard.push_back(Engine::Time::realtimeSinceStartup());
        }
        if (!c.heard) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_GE(heard.size(), 2u);
        for (std::size_t i = 1; i < heard.size(); ++i) {
            EXPECT_GE(heard[i] - heard[i - 1], c.interval) << i;
            // Hits come once a step, so a sound may start a little after its interval has passed.
            // For a block, gaps from 0.5 up to just under 0.7 seconds are accepted.
            EXPECT_LT(heard[i] - heard[i - 1], c.interval + 0.2f) << i;
        }
        Engine::Destroy(body->gameObject());
        // The destroyed body is given a frame to go before the next row builds another one.
        game->RunFrame();
    }
}

} // namespace
