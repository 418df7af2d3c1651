#pragma once
// The art of one race and skin pair, known by its race key (race name, "|", skin name): the body
// parts of the three animals, the habitat backdrop, the animal sounds and the race's special move.
// An entry falls back to its race's "Naked" entry, which falls back to the generic entry
// "Generic|Naked". Entries are made and kept by the race registry. Main thread only.

#include "assets/sounds/SoundAssets.h"
#include "assets/database/AnimalSprite.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Vexlings::Models {
class Race;
}

namespace Vexlings::Game::AssetsDatabase {

class RacesDictionary;

class RaceAssets {
public:
    // The chance that a race's own animal sounds are used.
    static constexpr float CUSTOM_RACE_SFX_PROBABILITY = 0.3f;
    static constexpr const char* GENERIC_RACE_NAME = "Generic|Naked";
    static constexpr const char* XRAY_RACE_NAME = "Bones|Naked";

    // The entry of `raceName`; its parent is none for the generic entry, the generic entry for a
    // "Naked" entry, and the registry's entry of the race's "Naked" skin otherwise.
    RaceAssets(std::string raceName, RacesDictionary& registry);

    // None for a "Naked" entry; otherwise the race's "Naked" entry (Cat|Zombie gives Cat|Naked).
    static std::optional<std::string> GetParentRaceName(std::string_view childRaceName);

    const std::string& RaceName() const noexcept { return _raceName; }
    const std::shared_ptr<RaceAssets>& ParentRace() const noexcept { return _parentRace; }
    void SetParentRace(std::shared_ptr<RaceAssets> parent) { _parentRace = std::move(parent); }
    // "skin_" + the key with "|" as "_", in lower case ("skin_generic_naked").
    const std::string& SkinAssetBundleName();
    // "race_" + the race part of the key, in lower case.
    const std::string& RaceAssetBundleName();

    // The race of the key's race part. Before static data is loaded (from the server, or from the
    // cache files alone when playing offline) an InvalidOperationException "Cannot obtain Race
    // details about this RaceAsset, since GameData is not fully loaded yet."; none when no race has
    // that name. A found race is kept.
    std::shared_ptr<Models::Race> Race();
    // The id of the race's skin of the key's skin name, kept once worked out; 0 (not kept) while
    // static data is not loaded.
    int SkinId();
    bool IsDefaultSkin() { return SkinId() % 10 == 0; }

    // Dresses one animal: each renderer's part (its object's name; "Sprite" stands for its parent's
    // name and a name with "(bones)" for its grandparent's; "Head" for `headStep`) gets the skin's
    // sprite of the animal type's letter, "_" and the part (errors on).
    void SetAnimalSprites(const std::vector<vx::ObjectRef<Engine::SpriteRenderer>>& renderers, Models::AnimalType animalType,
                          Battlefield::Core::AnimalSprite headStep);
    void SetAnimalSprites(const std::vector<vx::ObjectRef<Engine::Image>>& images, Models::AnimalType animalType,
                          Battlefield::Core::AnimalSprite headStep);
    // One part; nothing for a missing target.
    void SetAnimalSpecificSprite(const vx::ObjectRef<Engine::SpriteRenderer>& renderer, Models::AnimalType animalType,
                                 Battlefield::Core::AnimalSprite animalPart);
    void SetAnimalSpecificSprite(const vx::ObjectRef<Engine::Image>& image, Models::AnimalType animalType,
                                 Battlefield::Core::AnimalSprite animalPart);

    // The skin's "Habitat" picture on the renderer, else the nearest ancestor's, else the race's
    // default habitat; returns the decorations template that goes with it (none for a missing
    // renderer).
    vx::ObjectRef<Engine::SceneObject> SetHabitat(const vx::ObjectRef<Engine::SpriteRenderer>& renderer);
    // The skin's "Habitat" picture loaded into the image (blank meanwhile), else the race's default
    // habitat.
    void SetHabitat(const vx::ObjectRef<Engine::Image>& image);

    // The race bundle's "SpecialMove" template (errors on).
    vx::ObjectRef<Engine::SceneObject> GetSpecialMove(const vx::Object* caller);
    // The race's special-move icon from the bundle "common" (errors on); nothing for a missing image.
    void SetSpecialMoveIcon(const vx::ObjectRef<Engine::Image>& image);

    // Loads the skin's sound sets and gives each the nearest ancestor's set as backup.
    void EnsureAnimalSoundInit();
    bool SoundsLoaded() const noexcept { return _soundsLoaded; }
    // The race's own set for the animal type about three times in ten, else (and whenever the race
    // has none) the generic entry's. Before EnsureAnimalSoundInit: logged as not allowed, none.
    vx::ObjectRef<SoundAssets> GetAnimalSounds(Models::AnimalType type);

    static void SetSprite(const vx::ObjectRef<Engine::SpriteRenderer>& renderer, const vx::ObjectRef<Engine::Sprite>& sprite);
    static void SetSprite(const vx::ObjectRef<Engine::Image>& image, const vx::ObjectRef<Engine::Sprite>& sprite);

private:
    std::string PartSpriteName(Models::AnimalType animalType, std::string_view part) const;
    std::string RacePart() const;
    std::string SkinPart() const;
    // The slot sets and the generic set, in this order.
    std::array<vx::ObjectRef<SoundAssets>*, 4> SoundSlots();

    std::string _raceName;
    RacesDictionary* _registry;
    std::array<vx::ObjectRef<SoundAssets>, 3> _specificAnimalSounds;
    vx::ObjectRef<SoundAssets> _genericAnimalSounds;
    bool _soundsLoaded = false;
    std::shared_ptr<RaceAssets> _parentRace;
    int _skin = -1;
    std::shared_ptr<Models::Race> _race;
    std::string _raceAssetBundleName;
    std::string _skinAssetBundleName;
};

} // namespace Vexlings::Game::AssetsDatabase
