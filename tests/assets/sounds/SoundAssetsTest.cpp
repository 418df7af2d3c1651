/*
 * Checks the path of a sound from its clip name to the audio player. The clip name is parsed into
 * kind, intensity and index, variants of one kind are chosen by those numbers or at random, and a
 * set that has no match asks its backup set. The last test plays sounds through the shared
 * AudioPlayer and reads the result back from its audio sources, so it has to stop them between
 * cases.
 */
#include "assets/sounds/SoundAssets.h"

#include "assets/sounds/SoundAsset.h"
#include "assets/sounds/SoundAssetVariants.h"
#include "utils/audio/AudioPlayer.h"
#include "models/staticdata/AnimalType.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::SoundAsset;
using Vexlings::Game::AssetsDatabase::SoundAssets;
using Vexlings::Game::AssetsDatabase::SoundAssetVariants;
using Vexlings::Game::AssetsDatabase::SoundSelectionType;
using Vexlings::Game::AssetsDatabase::SoundType;
using Vexlings::Game::Utils::AudioPlayer;
using Vexlings::Models::AnimalType;

// The name is the part that matters to these tests, since SoundAsset reads its fields from it.
vx::ObjectRef<Engine::AudioClip> Clip(const std::string& name) { return Engine::AudioClip::Create(name, 10, 1, 11025); }

class SoundAssetsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so each one runs with its own HeadlessGame.
    Vexlings::Testing::HeadlessGame game;
};

TEST_F(SoundAssetsTest, ClipNamesGiveKindIntensityAndIndex) {
    struct Case {
        const char* name;
        SoundType type;
        int intensity, index;
    };
    // Hit_I2_3 splits into kind Hit, intensity 2 and index 3. A part that is left out counts as 0,
    // and so does one without a number, as in Snap_Ix_y.
    const Case cases[] = {
        {"Hit_I2_3", SoundType::Hit, 2, 3}, {"Destroyed", SoundType::Destroyed, 0, 0},
        {"FireStart_4", SoundType::FireStart, 0, 4}, {"Snap_Ix_y", SoundType::Snap, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundAsset sound(Clip(c.name), false);
        EXPECT_EQ(sound.Type, c.type);
        EXPECT_EQ(sound.Intensity, c.intensity);
        EXPECT_EQ(sound.Index, c.index);
    }
    EXPECT_THROW(SoundAsset(Clip("hit_1"), false), vx::ArgumentException) << "the kind is matched with its letter case";
}

TEST_F(SoundAssetsTest, VariantsAreChosenByIntensityIndexOrAtRandom) {
    SoundAssetVariants variants;
    // With no variants added the result is empty, so callers have to test it before use.
    EXPECT_FALSE(variants.GetByIntensity(0.5f));
    for (const char* name : {"Hit_I1_0", "Hit_I1_1", "Hit_I3_2"}) variants.AddSound(SoundAsset(Clip(name), false));
    // Required level 1 + round(2 * 0.5) = 2: the first variant at 2 or above has 3.
    EXPECT_EQ(variants.GetByIntensity(0.5f)->Index, 2);
    // Clamped to 1, the level is 1 + round(2 * 1) = 3, which Hit_I3_2 meets. Unclamped, 7 would
    // ask for level 15, which no variant here reaches.
    EXPECT_EQ(variants.GetByIntensity(7.0f)->Index, 2) << "intensities are clamped to 0..1";
    // 1 + round(0.5) = 1 (half to even): one of the first two.
    std::set<int> drawn;
    // If both variants are equally likely, 200 draws miss one of them with a chance of 2 *
    // 0.5^200, so the exact set can be expected. Index 2 must never appear, as its intensity 3 is
    // not the level found.
    for (int i = 0; i < 200; ++i) drawn.insert(variants.GetByIntensity(0.25f)->Index);
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
    EXPECT_EQ(variants.GetByIndex(2)->Index, 2);
    EXPECT_FALSE(variants.GetByIndex(5));
}

TEST_F(SoundAssetsTest, RequestsGoOnToTheBackupSet) {
    auto backup = vx::MakeObject<SoundAssets>();
    // Both sets hold a Hit, with index 7 here and 1 in the main set, so the index of a result
    // tells which set answered.
    backup->AddSound(Clip("Hit_I0_7"), false);
    backup->AddSound(Clip("Destroyed"), false);
    auto set = vx::MakeObject<SoundAssets>();
    set->AddSound(Clip("Hit_I0_1"), false);
    set->BackupSounds = backup;

    struct Case {
        const char* name;
        float probability;
        SoundType type;
        SoundSelectionType selection;
        float selector;
        int index; // of the sound expected, -1 for none
    };
    // An index selector is cut down to a whole number: 1.9 finds index 1 and 7.2 finds index 7.
    // Rounding 1.9 to 2 would find nothing in either set. Probability 1 goes to the backup
    // although the main set has a match; at 0 the backup serves only what the main set lacks.
    const Case cases[] = {
        {"own sound", 0.0f, SoundType::Hit, SoundSelectionType::Index, 1.9f, 1},
        {"always the backup", 1.0f, SoundType::Hit, SoundSelectionType::Random, 0.0f, 7},
        {"missing kind", 0.0f, SoundType::Destroyed, SoundSelectionType::Random, 0.0f, 0},
        {"missing index", 0.0f, SoundType::Hit, SoundSelectionType::Index, 7.2f, 7},
        {"nowhere", 0.0f, SoundType::Heal, SoundSelectionType::Random, 0.0f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set->RetrieveFromBackupProbability = c.probability;
        const auto sound = set->Get(c.type, c.selection, c.selector);
        // An assertion, not an expectation, so a wrong outcome ends the test before the index is
        // looked at.
        ASSERT_EQ(sound.has_value(), c.index >= 0);
        if (sound) {
            EXPECT_EQ(sound->Index, c.index);
        }
    }
    // The cast makes a selection value outside the cases used above, and Get refuses it with an
    // exception.
    EXPECT_THROW(set->Get(SoundType::Hit, static_cast<SoundSelectionType>(9), 0.0f), vx::NotImplementedException);
}

} // namespace

namespace {

// The effects sources of the audio player that are playing, as (clip name, pitch).
std::vector<std::pair<std::string, float>> PlayingEffects() {
    std::vector<std::pair<std::string, float>> playing;
    // Sources that are idle or have no live clip are left out, so the size of the result is the
    // number of sounds being heard.
    for (const auto& source : AudioPlayer::Singleton()->gameObject()->GetComponentsInChildren<Engine::AudioSource>())
        if (source->isPlaying() && source->clip().alive()) playing.emplace_back(source->clip()->name(), source->pitch());
    return playing;
}

TEST_F(SoundAssetsTest, PlayPitchesSoundsThatServeEveryAnimalTypeByTheAnimal) {
    // The result is dropped on purpose: the call gets hold of the player before any set asks it to
    // play.
    AudioPlayer::Singleton();
    auto shared = vx::MakeObject<SoundAssets>();
    // The flag true marks a sound shared by all animal types, and those are the ones whose pitch
    // follows the animal. The own set below passes false and keeps pitch 1.0 even for a small
    // animal.
    shared->AddSound(Clip("Hit_I0_0"), true);
    auto own = vx::MakeObject<SoundAssets>();
    own->AddSound(Clip("Hit_I0_0"), false);

    struct Case {
        const char* name;
        const SoundAssets* set;
        std::optional<AnimalType> animal;
        float pitch;
    };
    const Case cases[] = {
        {"small animal", shared.get(), AnimalType::Small, 1.2f},
        {"fat animal", shared.get(), AnimalType::Fat, 0.8f},
        {"tall animal", shared.get(), AnimalType::Tall, 1.0f},
        {"no animal", shared.get(), std::nullopt, 1.0f},
        {"a sound of one animal type", own.get(), AnimalType::Small, 1.0f},
    };
    for (const auto& c : cases) {
        // Sounds from the case before are stopped first, or the count of exactly one below would
        // include them.
        for (const auto& source : AudioPlayer::Singleton()->gameObject()->GetComponentsInChildren<Engine::AudioSource>()) source->Stop();
        c.set->Play(SoundType::Hit, Engine::Vector3(1.0f, 2.0f, 0.0f), 1.0f, 2, 1.0f, SoundSelectionType::Index, 0.0f, c.animal);
        const auto playing = PlayingEffects();
        // Has to be an assertion, since playing[0] is read next and an empty vector has no such
        // element.
        ASSERT_EQ(playing.size(), 1u) << c.name;
        EXPECT_EQ(playing[0].first, "Hit_I0_0") << c.name;
        EXPECT_FLOAT_EQ(playing[0].second, c.pitch) << c.name;
    }

    // Nothing plays while sound effects are switched off, nor for a kind the set lacks.
    for (const auto& source : AudioPlayer::Singleton()->gameObject()->GetComponentsInChildren<Engine::AudioSource>()) source->Stop();
    // shared holds just a Hit and has no backup set, so a request for Heal finds nothing to play.
    shared->Play(SoundType::Heal, Engine::Vector3());
    AudioPlayer::SetEnabled(false);
    shared->Play(SoundType::Hit, Engine::Vector3());
    // The switch is static, so it is turned on again for later tests. Checking after that also
    // shows that the request made while it was off was dropped, not held back.
    AudioPlayer::SetEnabled(true);
    EXPECT_TRUE(PlayingEffects().empty());
}

} // namespace
