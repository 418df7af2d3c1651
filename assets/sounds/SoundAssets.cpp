/*
 * Holds the sounds of one set by kind, chooses a variant and plays it. Loading passes each clip
 * through AddSound, which files it under the kind its name gives. Play asks Get for a variant, and
 * Get may turn to the backup set, which answers by the same rules and may have a backup of its
 * own. A chain of backups must therefore not lead back to its start.
 */
#include "assets/sounds/SoundAssets.h"

#include "utils/audio/AudioPlayer.h"
#include "runtime/ValueHelpers.h"

#include "base/text/Format.h"
#include "engine/assets/AssetFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace Vexlings::Game::AssetsDatabase {

std::optional<SoundAsset> SoundAssets::Get(SoundType type, SoundSelectionType selectionType, float selector) const {
    // A probability of 0 skips the draw altogether. At 0.3, a draw of 0.5 stays with this set and
    // a draw of 0.2 goes to the backup.
    const bool answersItself = RetrieveFromBackupProbability <= 0.0f || Engine::Random::value() > RetrieveFromBackupProbability;
    if (answersItself) {
        if (const auto variants = Sounds.find(type); variants != Sounds.end()) {
            std::optional<SoundAsset> chosen;
            switch (selectionType) {
            // The selector is a float shared by the selection types; as an index it loses its
            // fraction, so 2.9 asks for index 2.
            case SoundSelectionType::Index: chosen = variants->second.GetByIndex(static_cast<int>(selector)); break;
            case SoundSelectionType::Intensity: chosen = variants->second.GetByIntensity(selector); break;
            case SoundSelectionType::Random: chosen = variants->second.GetRandom(); break;
            default:
                throw vx::NotImplementedException(vx::Format("{0} sound selection is not implemented yet", selectionType));
            }
            // A kind that is present but has no match, such as an unknown index, still falls
            // through to the backup.
            if (chosen) return chosen;
        }
    }
    return BackupSounds.alive() ? BackupSounds->Get(type, selectionType, selector) : std::nullopt;
}

void SoundAssets::Play(SoundType type, Engine::Vector3 position, float volume, int priority, float pitchModifier,
                       SoundSelectionType selectionType, float selector, std::optional<Models::AnimalType> animalType) const {
    // Checked before Get, so a sound that cannot play costs no random draw.
    if (!Utils::AudioPlayer::CanPlaySfxNow()) return;
    const auto sound = Get(type, selectionType, selector);
    if (!sound) return;
    // One recording stands for all animal types here, so the type is heard through pitch: a
    // modifier of 0 becomes 0.2 for Small and -0.2 for Fat. Other clips keep the caller's pitch.
    if (sound->AppliesToAllVexlingTypes && animalType) {
        switch (*animalType) {
        case Models::AnimalType::Small: pitchModifier += 0.2f; break;
        case Models::AnimalType::Fat: pitchModifier -= 0.2f; break;
        case Models::AnimalType::Tall: break;
        default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(*animalType);
        }
    }
    Utils::AudioPlayer::Play(sound->Clip, position, volume, priority, pitchModifier, false);
}

void SoundAssets::AddSound(vx::ObjectRef<Engine::AudioClip> clip, bool appliesToAllVexlingTypes) {
    SoundAsset sound(std::move(clip), appliesToAllVexlingTypes);
    const SoundType type = sound.Type;
    // Indexing creates the kind's list when its first variant arrives.
    Sounds[type].AddSound(std::move(sound));
}

void SoundAssets::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("BackupSounds", [&](const Engine::AssetField& f) { BackupSounds = f.AsAsset<SoundAssets>(); });
    fields.Read("RetrieveFromBackupProbability", [&](const Engine::AssetField& f) {
        RetrieveFromBackupProbability = f.AsFloat();
        // Both ends are allowed: 0 turns the random detour off, though the backup still serves
        // sounds this set lacks.
        if (RetrieveFromBackupProbability < 0.0f || RetrieveFromBackupProbability > 1.0f) f.Fail("a probability is 0 to 1");
    });
    fields.Read("Sounds", [&](const Engine::AssetField& f) {
        for (const auto& item : f.Items()) {
            // An item may be a bare clip, which counts as not applying to all types, or a group of
            // fields that can set the flag.
            if (item.value().kind() == Engine::AssetValue::Kind::Asset) {
                AddSound(item.AsAsset<Engine::AudioClip>(), false);
                continue;
            }
            Engine::AssetFields sound = item.AsFields();
            const auto clip = sound.Require("Clip").AsAsset<Engine::AudioClip>();
            bool allTypes = false;
            sound.Read("AppliesToAllVexlingTypes", [&](const Engine::AssetField& a) { allTypes = a.AsBool(); });
            // The clip's name is parsed inside AddSound, so a bad name surfaces as an exception
            // there; it is passed on as a failure of this item.
            try {
                AddSound(clip, allTypes);
            } catch (const vx::Exception& e) {
                item.Fail(e.Message());
            }
        }
    });
}

} // namespace Vexlings::Game::AssetsDatabase
