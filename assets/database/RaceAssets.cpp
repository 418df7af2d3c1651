/*
 * Turns a race key such as Cat|Zombie into bundle names and takes sprites, habitat, sounds and the
 * special move from those bundles. The constructor links an entry to its parent, and the habitat
 * search and the sound set-up follow these links towards the generic entry. Bundle names and
 * animal sprites need the key alone, while race and skin details come from the static data cache
 * and need it loaded. Names, the found race, the skin id and the sounds are kept after first use.
 */
#include "assets/database/RaceAssets.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "assets/database/RacesDictionary.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::AssetsDatabase {

namespace {

using Battlefield::Core::AnimalSprite;
using Models::AnimalType;

constexpr AnimalType kAnimalTypes[] = {AnimalType::Small, AnimalType::Fat, AnimalType::Tall};

// Race details can be read once the loader has static data: brought up to date by the server, or
// read from the cache files alone, which is all there is when the game plays offline.
bool StaticDataAvailable() {
    // The order matters: Singleton() is reached only when an instance exists.
    return Models::Caching::Cache::IsInitialized() && Data::GameData::IsCurrentlyInstanced() &&
           Data::GameData::Singleton()->StaticDataStatus() != Data::LoadingStatus::NotLoaded;
}

// Index into the three specific sound sets. It relies on the types being numbered from 1 to 3; a 0
// would wrap round to a huge index.
std::size_t SlotOf(AnimalType type) { return static_cast<std::size_t>(type) - 1; }

std::string Replace(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

} // namespace

// The generic key is tested first because it ends in "Naked" too. Making Cat|Zombie asks the
// registry for Cat|Naked, whose constructor takes GenericRace and asks for nothing more, so the
// recursion ends there. GenericRace must be set by then, or the "Naked" entry is left without a
// parent.
RaceAssets::RaceAssets(std::string raceName, RacesDictionary& registry) : _raceName(std::move(raceName)), _registry(&registry) {
    if (_raceName == GENERIC_RACE_NAME) return;
    if (_raceName.ends_with("Naked")) _parentRace = RacesDictionary::GenericRace;
    else if (const auto parent = GetParentRaceName(_raceName)) _parentRace = registry.GetAssets(*parent);
}

// The bar is kept with the race: in Cat|Zombie it is at index 3, so the first 4 characters,
// "Cat|", are joined to "Naked". A name without a bar gives plain "Naked".
std::optional<std::string> RaceAssets::GetParentRaceName(std::string_view childRaceName) {
    if (childRaceName.ends_with("Naked")) return std::nullopt;
    const auto bar = childRaceName.find_last_of('|');
    const std::string_view race = bar == std::string_view::npos ? std::string_view() : childRaceName.substr(0, bar + 1);
    return std::string(race) + "Naked";
}

// A key without a bar comes back whole, because substr takes npos as "to the end".
std::string RaceAssets::RacePart() const { return _raceName.substr(0, _raceName.find('|')); }

std::string RaceAssets::SkinPart() const {
    const auto bar = _raceName.find_last_of('|');
    return bar == std::string::npos ? std::string() : _raceName.substr(bar + 1);
}

// Built on first use. A built name begins with "skin_", so an empty member can only mean that it
// has not been built yet.
const std::string& RaceAssets::SkinAssetBundleName() {
    if (_skinAssetBundleName.empty()) _skinAssetBundleName = vx::ToLowerAscii("skin_" + Replace(_raceName, '|', '_'));
    return _skinAssetBundleName;
}

const std::string& RaceAssets::RaceAssetBundleName() {
    if (_raceAssetBundleName.empty()) _raceAssetBundleName = vx::ToLowerAscii("race_" + RacePart());
    return _raceAssetBundleName;
}

std::shared_ptr<Models::Race> RaceAssets::Race() {
    if (_race) return _race;
    if (!StaticDataAvailable())
        throw vx::InvalidOperationException(
            "Cannot obtain Race details about this RaceAsset, since GameData is not fully loaded yet.");
    const std::string wanted = RacePart();
    // The scan goes on after a match so that a second race of the same name is reported. Without a
    // match _race stays null, and the next call searches again.
    for (const auto& race : Models::Caching::Cache::Manager().GetAll<Models::Race>(false)) {
        if (!race || race->Name() != wanted) continue;
        if (_race) throw vx::InvalidOperationException("Sequence contains more than one matching element");
        _race = race;
    }
    return _race;
}

// A negative _skin means not worked out yet. The early answer 0 makes IsDefaultSkin true, since 0
// % 10 is 0; an id of 123 would give 3 and so false.
int RaceAssets::SkinId() {
    if (_skin >= 0) return _skin;
    // Before static data is there the answer is a stand-in, and is not kept: the real id comes once
    // the data has loaded.
    if (!StaticDataAvailable()) return 0;
    const auto race = Race();
    // An unknown race gives 0, also not kept, whereas a known race without the wanted skin throws
    // below.
    if (!race) return 0;
    const std::string wanted = SkinPart();
    std::shared_ptr<Models::Skin> found;
    // The match is held in a local until the scan is over, so an exception leaves _skin at -1 and
    // the next call tries again.
    for (const auto& skin : Models::Extensions::ModelNavigationExtensions::GetSkins(*race)) {
        if (!skin || skin->Name() != wanted) continue;
        if (found) throw vx::InvalidOperationException("Sequence contains more than one matching element");
        found = skin;
    }
    if (!found) throw vx::InvalidOperationException("Sequence contains no matching element");
    _skin = found->Id();
    return _skin;
}

// One letter is enough to tell the animals apart, as Small, Fat and Tall begin differently: Fat
// with the part "Tail" gives "F_Tail".
std::string RaceAssets::PartSpriteName(AnimalType animalType, std::string_view part) const {
    return ToString(animalType).substr(0, 1) + "_" + std::string(part);
}

void RaceAssets::SetAnimalSprites(const std::vector<vx::ObjectRef<Engine::SpriteRenderer>>& renderers, AnimalType animalType,
                                  AnimalSprite headStep) {
    for (const auto& renderer : renderers) {
        if (!renderer.alive()) continue;
        const Engine::SceneObject* object = renderer->gameObjectPtr();
        std::string part = object->name();
        // An object that lacks the parent or grandparent needed here keeps its own name, which is
        // then looked up as it is.
        if (part == "Sprite" && object->parentPtr()) part = object->parentPtr()->name();
        else if (part.find("(bones)") != std::string::npos && object->parentPtr() && object->parentPtr()->parentPtr())
            part = object->parentPtr()->parentPtr()->name();
        // This comes after the parent lookup so that a "Sprite" object under "Head" also gets the
        // head picture asked for.
        if (part == "Head") part = ToString(headStep);
        renderer->SetSprite(Utils::AssetBundleManager::Load<Engine::Sprite>(SkinAssetBundleName(), PartSpriteName(animalType, part),
                                                                            AssetsDb::ReplaceMe.get(), true));
    }
}

// Images are matched by their own object's name; the "Sprite" and "(bones)" rules of the renderer
// version do not apply here.
void RaceAssets::SetAnimalSprites(const std::vector<vx::ObjectRef<Engine::Image>>& images, AnimalType animalType,
                                  AnimalSprite headStep) {
    for (const auto& image : images) {
        if (!image.alive()) continue;
        std::string part = image->gameObjectPtr()->name();
        if (part == "Head") part = ToString(headStep);
        image->SetSprite(Utils::AssetBundleManager::Load<Engine::Sprite>(SkinAssetBundleName(), PartSpriteName(animalType, part),
                                                                         AssetsDb::ReplaceMe.get(), true));
    }
}

// The part is used as given: a caller that wants a certain head step must pass that step, not a
// plain head.
void RaceAssets::SetAnimalSpecificSprite(const vx::ObjectRef<Engine::SpriteRenderer>& renderer, AnimalType animalType,
                                         AnimalSprite animalPart) {
    if (!renderer.alive()) return;
    renderer->SetSprite(Utils::AssetBundleManager::Load<Engine::Sprite>(
        SkinAssetBundleName(), PartSpriteName(animalType, ToString(animalPart)), AssetsDb::ReplaceMe.get(), true));
}

void RaceAssets::SetAnimalSpecificSprite(const vx::ObjectRef<Engine::Image>& image, AnimalType animalType,
                                         AnimalSprite animalPart) {
    if (!image.alive()) return;
    image->SetSprite(Utils::AssetBundleManager::Load<Engine::Sprite>(
        SkinAssetBundleName(), PartSpriteName(animalType, ToString(animalPart)), AssetsDb::ReplaceMe.get(), true));
}

vx::ObjectRef<Engine::SceneObject> RaceAssets::SetHabitat(const vx::ObjectRef<Engine::SpriteRenderer>& renderer) {
    if (!renderer.alive()) return {};
    const vx::Object* caller = AssetsDb::ReplaceMe.get();
    // For Cat|Zombie this tries skin_cat_zombie, then skin_cat_naked, and stops there because the
    // next parent is the generic entry. Loads are made with errors off, since a skin without a
    // habitat is an expected case.
    for (RaceAssets* entry = this;;) {
        const auto sprite = Utils::AssetBundleManager::Load<Engine::Sprite>(entry->SkinAssetBundleName(), "Habitat", caller, false);
        renderer->SetSprite(sprite);
        // The decorations come from the same entry as the picture, so the two match; they may be
        // missing even when the picture is there.
        if (sprite.alive())
            return Utils::AssetBundleManager::Load<Engine::SceneObject>(entry->SkinAssetBundleName(), "Habitat Details", caller, false);
        // The generic entry's own picture is tried only when the search starts at that entry.
        // Race() throws before static data is loaded, so this fall-back needs the data while a
        // picture found earlier does not.
        if (!entry->_parentRace || entry->_parentRace == RacesDictionary::GenericRace) {
            const auto race = Race();
            const auto habitat =
                ResourceManager::DefaultHabitats().Get(race ? race->DefaultHabitat : Models::Habitat::Jungle, caller, true);
            renderer->SetSprite(habitat->HabitatSprite);
            return habitat->HabitatDetails;
        }
        entry = entry->_parentRace.get();
    }
}

// Unlike the renderer version, this goes from the skin straight to the default habitat without
// trying the parent entries. It also needs static data in every case, because the habitat is
// worked out before the load begins.
void RaceAssets::SetHabitat(const vx::ObjectRef<Engine::Image>& image) {
    if (!image.alive()) return;
    const auto transparent = ResourceManager::Singleton()->TransparentSprite;
    const auto race = Race();
    const Models::Habitat habitat = race ? race->DefaultHabitat : Models::Habitat::Jungle;
    // The default habitat follows when the skin has no picture of its own.
    auto whenDone = vx::Delegate<void()>([image, habitat] {
        // The image may be gone by now. A live sprite on it is taken to mean that the skin had its
        // own picture.
        if (!image.alive() || image->sprite().alive()) return;
        ResourceManager::DefaultHabitats().LoadSpriteAsync(image, habitat, {}, {}, [](vx::ObjectRef<HabitatAssets> assets) {
            return assets.alive() ? assets->HabitatSprite : vx::ObjectRef<Engine::Sprite>();
        });
    });
    Utils::AssetBundleManager::SetValue<vx::ObjectRef<Engine::Image>, Engine::Sprite>(
        [](vx::ObjectRef<Engine::Image> target, vx::ObjectRef<Engine::Sprite> sprite) { SetSprite(target, sprite); }, image,
        "Habitat", SkinAssetBundleName(), {}, whenDone, true, transparent);
}

vx::ObjectRef<Engine::SceneObject> RaceAssets::GetSpecialMove(const vx::Object* caller) {
    return Utils::AssetBundleManager::Load<Engine::SceneObject>(RaceAssetBundleName(), "SpecialMove", caller, true);
}

// The path holds the race name and no skin name, so the skins of a race share one icon. Race()
// throws until static data is loaded, so this cannot be used earlier.
void RaceAssets::SetSpecialMoveIcon(const vx::ObjectRef<Engine::Image>& image) {
    if (!image.alive()) return;
    const auto race = Race();
    const std::string raceName = race ? race->Name().value_or("") : RacePart();
    image->SetSprite(Utils::AssetBundleManager::Load<Engine::Sprite>(
        "common", "Assets/Vexlings/Artworks/Characters/" + raceName + "/Special Move/SpecialMoveIcon.png",
        AssetsDb::ReplaceMe.get(), true));
}

// Gives pointers to the members so that a slot can be filled in place. An index means the same
// kind of set in each entry, which lets EnsureAnimalSoundInit pair an ancestor's slots with its
// own.
std::array<vx::ObjectRef<SoundAssets>*, 4> RaceAssets::SoundSlots() {
    return {&_specificAnimalSounds[0], &_specificAnimalSounds[1], &_specificAnimalSounds[2], &_genericAnimalSounds};
}

// Later calls return at once. The flag is set last, so a call ended by an exception leaves it
// false and GetAnimalSounds keeps refusing.
void RaceAssets::EnsureAnimalSoundInit() {
    if (_soundsLoaded) return;
    const vx::Object* caller = AssetsDb::ReplaceMe.get();
    _genericAnimalSounds = Utils::AssetBundleManager::Load<SoundAssets>(SkinAssetBundleName(), "GenericSounds", caller, false);
    for (AnimalType type : kAnimalTypes)
        _specificAnimalSounds[SlotOf(type)] =
            Utils::AssetBundleManager::Load<SoundAssets>(SkinAssetBundleName(), ToString(type) + "VexlingSounds", caller, false);

    // Marks the slots that have a backup already. The walk starts at the parent, so the nearest
    // ancestor with a set wins and farther ones are passed over.
    std::array<bool, 4> backed{};
    const auto own = SoundSlots();
    for (RaceAssets* ancestor = _parentRace.get(); ancestor; ancestor = ancestor->_parentRace.get()) {
        // The ancestor goes first because its slots are empty until then, and because it may
        // itself gain sets that only pass on a backup.
        ancestor->EnsureAnimalSoundInit();
        const auto theirs = ancestor->SoundSlots();
        for (std::size_t slot = 0; slot < own.size(); ++slot) {
            if (backed[slot] || !theirs[slot]->alive()) continue;
            // The backup hangs on a set, so a slot without one needs an empty set to carry it. If
            // only the generic entry has a set, Cat|Naked gets an empty one backed by it, and
            // Cat|Zombie one backed by that of Cat|Naked.
            if (!own[slot]->alive()) {
                auto empty = vx::MakeObject<SoundAssets>();
                empty->name = _raceName + " sounds";
                *own[slot] = empty;
            }
            (*own[slot])->BackupSounds = *theirs[slot];
            backed[slot] = true;
        }
    }
    _soundsLoaded = true;
    Engine::Debug::Log(vx::Format("Sounds initialized for {0}", _raceName));
}

// Tries at most two entries, this one and then the generic one; for Cat|Zombie the Cat|Naked entry
// is not asked directly. The generic entry needs its sounds loaded as well, or the result is a
// logged error and none.
vx::ObjectRef<SoundAssets> RaceAssets::GetAnimalSounds(AnimalType type) {
    for (RaceAssets* entry = this; entry;) {
        if (!entry->_soundsLoaded) {
            Engine::Debug::LogException(Exceptions::UnallowedOperationException(
                vx::Format("Unable to get {0} animal sounds for {1}: EnsureAnimalSoundInit has not been called successfully yet",
                           type, entry->_raceName)));
            return {};
        }
        const bool generic = entry->_raceName == GENERIC_RACE_NAME;
        // The generic entry skips the draw. For others a draw of 0.25 uses the race's own sets and
        // 0.7 moves on to the generic entry.
        if (generic || Engine::Random::value() <= CUSTOM_RACE_SFX_PROBABILITY) {
            const auto& specific = entry->_specificAnimalSounds[SlotOf(type)];
            // Being alive does not prove that a set has sounds, as EnsureAnimalSoundInit makes
            // empty ones to carry a backup. The generic set below is returned on being alive
            // alone, so it may be such a carrier.
            if (specific.alive() && specific->HasSounds()) return specific;
            if (entry->_genericAnimalSounds.alive()) return entry->_genericAnimalSounds;
        }
        if (generic) return {};
        entry = RacesDictionary::GenericRace.get();
    }
    return {};
}

void RaceAssets::SetSprite(const vx::ObjectRef<Engine::SpriteRenderer>& renderer, const vx::ObjectRef<Engine::Sprite>& sprite) {
    if (renderer.alive()) renderer->SetSprite(sprite);
}

// Serves as the setter of the habitat load above, so the target may have gone before the sprite
// arrives.
void RaceAssets::SetSprite(const vx::ObjectRef<Engine::Image>& image, const vx::ObjectRef<Engine::Sprite>& sprite) {
    if (image.alive()) image->SetSprite(sprite);
}

} // namespace Vexlings::Game::AssetsDatabase
