/*
 * Answers the game's requests for shared art by going through one singleton to either its own
 * content tables or the asset database it owns. Most accessors are static: they reach the manager
 * through Singleton() or the database through Db(), look up a key, and return the shared asset or
 * a copy made by CreateCopy. InitializeOnAwake must run the database's first phase before
 * EnsureFullInitialization runs the second, and both pass on the status kept in the manager. The
 * readers near the end turn stored fields into the tables and the level list that the lookups rely
 * on.
 */
#include "assets/ResourceManager.h"

#include "assets/AssetsDb.h"
#include "assets/ResourceLoaderExtensions.h"
#include "assets/looks/BannerSize.h"
#include "assets/looks/ButtonResources.h"
#include "assets/looks/ChatResources.h"
#include "assets/looks/ColorShader.h"
#include "assets/looks/MissionIconRenderer.h"
#include "assets/looks/MissionsResources.h"
#include "assets/looks/NewsResources.h"
#include "assets/looks/ProgressBarResources.h"
#include "battle/entities/TauntType.h"
#include "designer/ManipulatedRepresentationStyle.h"
#include "data/Cache.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/graphics/FontVariants.h"
#include "utils/graphics/MainCamera.h"

#include "base/text/InvariantText.h"
#include "base/text/Parse.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/EnumKeyedTable.h"
#include "engine/assets/FieldListReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/text/StyleSheet.h"

#include <functional>
#include <string>
#include <type_traits>

namespace Vexlings::Game::AssetsDatabase {

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

// These accessors hand out references into the database that the manager owns, so a caller must
// not keep one beyond the manager's database. Each call goes through Db(), which makes an empty
// database if there is none yet.
MaterialsDictionary& ResourceManager::Materials() { return Db().Materials; }
RacesDictionary& ResourceManager::Races() { return Db().Races; }
SmartAssetBundle<Models::Habitat, HabitatAssets>& ResourceManager::DefaultHabitats() { return Db().DefaultHabitats; }
const std::map<Models::AnimalType, vx::ObjectRef<Engine::SceneObject>>& ResourceManager::Animals() { return Db().Animals; }
SmartAssetBundle<std::int32_t, Engine::SceneObject>& ResourceManager::Projectiles() { return Db().Projectiles; }
SmartAssetBundle<std::int32_t, Engine::SceneObject>& ResourceManager::Weapons() { return Db().Weapons; }
SmartAssetBundle<std::string, Engine::SceneObject>& ResourceManager::SpecialEffects() { return Db().SpecialEffects; }
SmartAssetBundle<std::int32_t, StagedSprites>& ResourceManager::BuildingBlockSprites() { return Db().BuildingBlockSprites; }
SmartAssetBundle<std::int32_t, Engine::SceneObject>& ResourceManager::BuildingBlocks() { return Db().BuildingBlocks; }
SmartAssetBundle<std::int32_t, Engine::SceneObject>& ResourceManager::JointBlocks() { return Db().JointBlocks; }
SmartAssetBundle<std::int32_t, Engine::Sprite>& ResourceManager::WeaponIcons() { return Db().WeaponIcons; }
SmartAssetBundle<std::int32_t, Engine::Sprite>& ResourceManager::ProjectileIcons() { return Db().ProjectileIcons; }
SmartAssetBundle<std::string, Engine::Sprite>& ResourceManager::RaceSelectionPortraits() { return Db().RaceSelectionPortraits; }
SmartAssetBundle<std::string, Engine::Sprite>& ResourceManager::LargeBannerPortraits() { return Db().LargeBannerPortraits; }
SmartAssetBundle<std::string, Engine::Sprite>& ResourceManager::SmallBannerPortraits() { return Db().SmallBannerPortraits; }

// The untyped half of GetOnDemandResource: the header's template only casts the result, so its
// users need not see the definition of AssetsDb.
vx::ObjectRef<vx::Object> ResourceManager::GetOnDemandObject(const std::string& name, const vx::Object* caller) {
    return Db().OnDemandResources.Get(name, caller, true);
}

AssetsDb& ResourceManager::Db() {
    ResourceManager* manager = Singleton();
    // Making the database here does not initialize it; that happens in InitializeOnAwake. The
    // check keeps a database that the template has named.
    if (!manager->_assetsDb) manager->_assetsDb = vx::MakeObject<AssetsDb>();
    return *manager->_assetsDb;
}

void ResourceManager::EnsureFullInitialization() {
    ResourceManager* manager = Singleton();
    // The status is the manager's and not the database's, so both start-up phases work with the
    // same value.
    Db().EnsureFullInitialization(manager->_status);
}

vx::ObjectRef<Engine::Camera> ResourceManager::MainCamera() { return Utils::MainCamera::Get(); }

vx::ObjectRef<Engine::AudioClip> ResourceManager::CruelSpecialMoveSound() {
    // ReplaceMe fills the caller argument wherever an accessor in this file has no caller of its
    // own to pass on.
    return Db().BattlefieldSounds.Get("Special_Stabs", AssetsDb::ReplaceMe.get(), true);
}

Engine::Color ResourceManager::GetWeaponColor(std::int32_t weaponId) { return Lookup(Db().WeaponColors, weaponId); }

vx::ObjectRef<Engine::SceneObject> ResourceManager::CreateUiFinger(Engine::SceneObject* parent) {
    // Instantiated directly and not through CreateCopy: the finger keeps its local layout under
    // any parent, while CreateCopy does that only under one with a RectTransform. The name is not
    // cleaned either.
    const auto& finger = Singleton()->_uiFinger;
    if (!finger.alive()) throw vx::ArgumentNullException("_uiFinger", "The content has no pointing finger");
    return Engine::Instantiate(*finger, parent, false);
}

vx::ObjectRef<Engine::SceneObject> ResourceManager::GetAnimalPlaceholder(Models::AnimalType type,
                                                                         std::optional<Engine::Vector3> position,
                                                                         std::optional<Engine::Quaternion> rotation) {
    // Lookup throws for an animal type without a placeholder, before any copy is made. With no
    // parent, a given position is a position in the scene.
    return Utils::ResourceLoaderExtensions::CreateCopy(Lookup(Db().AnimalPlaceholders, type).get(), position, rotation, nullptr);
}

vx::ObjectRef<Engine::SceneObject> ResourceManager::GetGuiElement(std::string_view name, Engine::SceneObject* parent,
                                                                  bool dontCreateCopy) {
    // The whole path is put in lower case, so the case of `name` does not matter: "Shop/Card" asks
    // for "assets/vexlings/gui/dynamicallyloaded/shop/card". GetGuiElementAsync must build the key
    // in the same way to find the same template.
    const std::string assetName = vx::ToLowerAscii("Assets/Vexlings/GUI/DynamicallyLoaded/" + std::string(name));
    auto element = Db().GuiElements.Get(assetName, AssetsDb::ReplaceMe.get(), true);
    // This returns the shared template and ignores `parent`. Whatever a caller changes on it shows
    // up in the copies made from it later.
    if (dontCreateCopy) return element;
    return Utils::ResourceLoaderExtensions::CreateCopy(element.get(), parent);
}

void ResourceManager::GetGuiElementAsync(
    std::string_view name, vx::ObjectRef<vx::Object> caller,
    std::function<void(vx::ObjectRef<vx::Object>, vx::ObjectRef<Engine::SceneObject>)> successCallback) {
    // The key is an owned string, so the characters behind `name` need not outlive this call
    // although the loading goes on over later frames.
    const std::string assetName = vx::ToLowerAscii("Assets/Vexlings/GUI/DynamicallyLoaded/" + std::string(name));
    Db().GuiElements.GetAsync<vx::Object>(std::move(successCallback), std::move(caller), assetName, {}, {}, false, {});
}

Engine::Vector2 ResourceManager::GetSpriteOffset(const std::string& spriteName) {
    const auto& offsets = Db().SpriteOffsets;
    // Only a missing table is handled here; a name that the table lacks is left to the table's own
    // operator[].
    if (!offsets.alive()) {
        Engine::Debug::LogWarning("Cannot find pivot offset for " + spriteName);
        return Engine::Vector2(0.5f, 0.5f);
    }
    return (*offsets)[spriteName];
}

Engine::Vector2 ResourceManager::GetSpriteOffset(const Models::Skin& skin, const std::string& spriteName) {
    // A skin without a race, or a race or skin without a name, puts an empty part into the key and
    // keeps the underscores. Race "A", skin "B" and sprite "Head" give "A_B_Head"; without the
    // race the key is "_B_Head".
    const auto race = Models::Extensions::ModelNavigationExtensions::GetRace(skin);
    return GetSpriteOffset(vx::Format("{0}_{1}_{2}", race ? race->Name().value_or("") : std::string(),
                                      skin.Name().value_or(""), spriteName));
}

vx::ObjectRef<Engine::SceneObject> ResourceManager::GetSpecialEffect(const std::string& name, const vx::Object* caller,
                                                                     std::optional<Engine::Vector3> position,
                                                                     std::optional<Engine::Quaternion> rotation) {
    const auto effect = Db().SpecialEffects.Get(name, caller, true);
    return Utils::ResourceLoaderExtensions::CreateCopy(effect.get(), position, rotation, nullptr);
}

vx::ObjectRef<Battlefield::AnimationFrames> ResourceManager::GetAnimation(const std::string& name, const vx::Object* caller,
                                                                          bool throwIfNotFound) {
    const auto animation = Db().Animations.Get(name, caller, throwIfNotFound);
    // Reached without an animation when the caller asked for no error; the warning is then the
    // only trace, and the caller must cope with an empty reference.
    if (!animation.alive()) {
        Engine::Debug::LogWarning("Cannot load animation named '" + name + "' from 'Animations' Smart Asset Bundle");
        return {};
    }
    // The caller gets a copy because the animation in the bundle is shared by everyone who asks
    // for that name.
    return animation->Copy();
}

vx::ObjectRef<Battlefield::BannerElements> ResourceManager::GetBannerElements(std::int32_t id, const vx::Object* caller) {
    return Db().Banners.Get(id, caller, true);
}

vx::ObjectRef<Engine::AudioClip> ResourceManager::GetAmbientSound(SoundType ambientSoundType, const vx::Object* caller,
                                                                  CompositeSoundType compositeSoundType) {
    // The variant is found by joining the two enumerator names and parsing the result as a
    // SoundType. Each ambient type asked for with a composite other than Looping therefore needs a
    // SoundType enumerator with the joined name, and renaming an enumerator on either side breaks
    // the link without a compile error.
    if (compositeSoundType != CompositeSoundType::Looping)
        ambientSoundType = vx::ParseEnum<SoundType>(ToString(ambientSoundType) + ToString(compositeSoundType));
    const auto ambience = Db().Materials.Get(Models::MaterialType::Ambient, caller, true);
    // An ambience without a sound collection, like a type without a sound below, gives an empty
    // clip and no error. The ambient material itself is requested with errors on.
    if (!ambience->Sounds().alive()) return {};
    const auto sound = ambience->Sounds()->Get(ambientSoundType, SoundSelectionType::Random, 0.0f);
    return sound ? sound->Clip : vx::ObjectRef<Engine::AudioClip>();
}

vx::ObjectRef<Engine::Sprite> ResourceManager::GetSeasonIcon(Models::Season season, bool smallIcon) {
    const ResourceManager* manager = Singleton();
    // Both tables have the same type and are reached through a const pointer, so the conditional
    // yields a reference to one of them and no map is copied. GetRankIcon relies on the same
    // thing.
    return Lookup(smallIcon ? manager->_seasonImagesSmall : manager->_seasonImagesLarge, season);
}

vx::ObjectRef<Engine::Sprite> ResourceManager::GetRankIcon(Models::Rank rank, bool smallIcon) {
    const ResourceManager* manager = Singleton();
    return Lookup(smallIcon ? manager->_rankImagesSmall : manager->_rankImagesLarge, rank);
}

Engine::Color ResourceManager::GetRankColor(Models::Rank rank) { return Lookup(Singleton()->_rankColors, rank); }

Engine::Color ResourceManager::GetRankTextColor(Models::Rank rank) {
    const Engine::Color color = GetRankColor(rank);
    // The test names the two exceptions, so a rank added to the enumeration gets the adjusted
    // brightness unless it is listed here.
    if (rank == Models::Rank::Silver || rank == Models::Rank::Gold) return color;
    return Utils::ExtensionMethods::SetBrightness(color, 0.82f);
}

vx::ObjectRef<Engine::Sprite> ResourceManager::GetGameModeIcon(Models::MatchType matchType) {
    return Lookup(Singleton()->_gameModeIcons, matchType);
}

void ResourceManager::SetSkinPortrait(const vx::ObjectRef<Engine::Image>& image, const Models::Skin& skin) {
    // An image that is no longer alive ends the call before the portrait is looked up, so a late
    // request for a closed view cannot fail on missing art.
    if (!image.alive()) return;
    image->SetSprite(Db().RaceSelectionPortraits.Get(Models::Extensions::ModelNavigationExtensions::GetSkinIdentifier(&skin),
                                                     AssetsDb::ReplaceMe.get(), true));
}

void ResourceManager::SetBannerPortrait(const vx::ObjectRef<Engine::Image>& image, std::int32_t portraitId,
                                        Menu::BannerSize size) {
    // Tested here as well as in the overload called at the end, so that a dead image causes
    // neither a skin lookup nor a warning.
    if (!image.alive()) return;
    std::int32_t skinId = 0;
    Models::AnimalType animalType = Models::AnimalType::Small;
    // Splits the id into its two parts. By the formula in the header, skin 12 with an animal type
    // of value 2 has portrait id 121.
    Models::Extensions::ExtensionMethods::GetPortraitIndices(portraitId, skinId, animalType);
    // Skin 0 never reaches the cache. For other ids the false argument lets a missing skin come
    // back as null, which the next check handles; the animal type from the id is kept in either
    // case.
    auto skin = skinId == 0 ? RacesDictionary::GenericSkin() : Models::Caching::Cache::Manager().Get<Models::Skin>(skinId, false);
    // A portrait of a skin this device's data does not hold (newer data, a bad record) shows the
    // generic animal rather than failing the whole view that shows the player.
    if (!skin) {
        Engine::Debug::LogWarning(vx::Format("No skin {0} for portrait {1}: the generic one stands in", skinId, portraitId));
        skin = RacesDictionary::GenericSkin();
    }
    SetBannerPortrait(image, *skin, animalType, size);
}

void ResourceManager::SetBannerPortrait(const vx::ObjectRef<Engine::Image>& image, const Models::Skin& skin,
                                        Models::AnimalType animalType, Menu::BannerSize size) {
    if (!image.alive()) return;
    const auto [collection, key] = GetPortraitCollection(skin, animalType, size);
    image->SetSprite(collection->Get(key, AssetsDb::ReplaceMe.get(), true));
}

// The same lookup as for an interface image, for a renderer in the scene. Both overloads take the
// key from GetPortraitCollection, so a change to the naming belongs there.
void ResourceManager::SetBannerPortrait(const vx::ObjectRef<Engine::SpriteRenderer>& renderer, const Models::Skin& skin,
                                        Models::AnimalType animalType, Menu::BannerSize size) {
    if (!renderer.alive()) return;
    const auto [collection, key] = GetPortraitCollection(skin, animalType, size);
    renderer->SetSprite(collection->Get(key, AssetsDb::ReplaceMe.get(), true));
}

std::pair<SmartAssetBundle<std::string, Engine::Sprite>*, std::string> ResourceManager::GetPortraitCollection(
    const Models::Skin& skin, Models::AnimalType animalType, Menu::BannerSize size) {
    // The pointer leads into the manager's database and passes no ownership. Every size other than
    // Large uses the small collection.
    auto* collection = size == Menu::BannerSize::Large ? &Db().LargeBannerPortraits : &Db().SmallBannerPortraits;
    // Type Small adds "_S" to the skin identifier. Only the first letter is used, so two animal
    // types with the same initial would share a portrait.
    return {collection, Models::Extensions::ModelNavigationExtensions::GetSkinIdentifier(&skin) + "_" +
                            ToString(animalType).substr(0, 1)};
}

const std::map<Utils::Scene, FeatureType>& ResourceManager::SceneFeatures() {
    using Utils::Scene;
    // Built once, on the first call, and shared from then on. Several scenes may map to one
    // feature and so open together, as WorkshopSelection and Workshop do; a scene not listed here
    // is open from level 0.
    static const std::map<Scene, FeatureType> features{
        {Scene::Arena, FeatureType::Island_Arena},
        {Scene::WorkshopSelection, FeatureType::Island_Workshop},
        {Scene::Workshop, FeatureType::Island_Workshop},
        {Scene::BazaarFortresses, FeatureType::Island_Bazaar},
        {Scene::BazaarRaces, FeatureType::Island_Bazaar},
        {Scene::BazaarWeapons, FeatureType::Island_Bazaar},
        {Scene::MatchMakingMenu, FeatureType::Island_Friends},
        {Scene::Ranked, FeatureType::Island_Ranked},
    };
    return features;
}

const FeatureDescriptions* ResourceManager::GetFeaturesForLevelUp(std::int16_t levelReached) const {
    // The level must match exactly: with entries for 2 and 5, asking for 4 gives null and not the
    // entry for 2. The pointer leads into _features and holds only while that vector is unchanged.
    for (const auto& [level, descriptions] : _features)
        if (level == levelReached) return &descriptions;
    return nullptr;
}

std::int16_t ResourceManager::GetFeatureMinLevel(FeatureType type) const {
    // The list keeps the content's order and is not sorted here. A type listed under 5 and later
    // under 3 gives 5, so the content must list its levels in ascending order for this to be the
    // lowest.
    for (const auto& [level, descriptions] : _features)
        for (const auto& feature : descriptions.Features)
            if (feature.Type == type) return level;
    return 0;
}

std::int16_t ResourceManager::GetSceneMinLevel(Utils::Scene scene) const {
    const auto gate = SceneFeatures().find(scene);
    // A result of 0 has two sources: a scene without a gate, and a gated scene whose feature no
    // level unlocks. Callers cannot tell them apart.
    return gate == SceneFeatures().end() ? 0 : GetFeatureMinLevel(gate->second);
}

void ResourceManager::InitializeOnAwake() {
    // Works on this instance's own member and not through Db(), which would go back to Singleton()
    // while this object is still waking up.
    if (!_assetsDb) _assetsDb = vx::MakeObject<AssetsDb>();
    _assetsDb->Initialize(_status);
    if (TextStyles.alive()) TextStyles->RegisterAll();
    // The volume sliders sound a sample of ours; the audio player below us asks for it.
    Utils::AudioPlayer::VolumeAdjustSound = [] {
        // Singleton() makes the manager when there is none, so the check comes first: a request
        // for the sound must not create one. The lambda captures nothing and looks the manager up
        // at each call, so it holds no pointer to this instance.
        return IsCurrentlyInstanced() ? Singleton()->VolumeAdjustSound : vx::ObjectRef<Engine::AudioClip>();
    };
}

// The Fields list in the header drives the reading, so a new content member has to be added there
// or it keeps its initial value. _status is left out of the list on purpose of its role: it is
// runtime state, not content.
void ResourceManager::ReadAssetFields(Engine::AssetFields& fields) { Engine::ReadByFieldList(*this, fields); }

// A table is stored as an object whose keys are the names of the key enumeration's values; each
// entry joins what the table holds.
template <class TableType>
void ResourceManager::ReadTable(const Engine::AssetField& field, TableType& table) {
    using Value = typename TableType::mapped_type;
    // The reader is chosen at compile time from the table's value type. The branch must be `if
    // constexpr`, because a colour has no element_type and the asset branch would not compile for
    // it. A table with a third kind of value needs a branch of its own.
    Engine::ReadEnumKeyedTable(field, table, [](const Engine::AssetField& value) {
        if constexpr (std::is_same_v<Value, Engine::Color>) return value.AsColor();
        else return value.template AsAsset<typename Value::element_type>();
    });
}

void ResourceManager::ReadColors(const Engine::AssetField& field, std::vector<Engine::Color>& colors) {
    // Colours are appended in stored order, so reading into a vector that already has entries
    // extends it.
    for (const auto& item : field.Items()) colors.push_back(item.AsColor());
}

void ResourceManager::ReadScreenshotKey(const Engine::AssetField& field, Engine::KeyCode& key) {
    using Engine::KeyCode;
    // The names the content may use are exactly those listed; another key needs an entry here
    // first.
    key = field.AsNamed<KeyCode>({{"None", KeyCode::None}, {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F3", KeyCode::F3},
                                  {"F4", KeyCode::F4}, {"F5", KeyCode::F5}, {"F6", KeyCode::F6}, {"F7", KeyCode::F7},
                                  {"F8", KeyCode::F8}, {"F9", KeyCode::F9}, {"F10", KeyCode::F10}, {"F11", KeyCode::F11},
                                  {"F12", KeyCode::F12}});
}

void ResourceManager::ReadFeatures(const Engine::AssetField& field,
                                   std::vector<std::pair<std::int16_t, FeatureDescriptions>>& features) {
    using Engine::AssetField;
    using Engine::AssetFields;
    for (const auto& [level, entry] : field.Entries()) {
        std::int32_t parsed = 0;
        // The upper limit is the largest 16-bit signed value, checked while the number is still 32
        // bits wide. Without it, the cast further down would turn level 32768 into -32768.
        if (!vx::TryParse(level, parsed) || parsed < 0 || parsed > 32767) entry.Fail("'" + level + "' is not a level");
        FeatureDescriptions descriptions;
        for (const auto& item : entry.Items()) {
            AssetFields feature = item.AsFields();
            FeatureDescription description;
            // Type goes through Require, unlike the three fields after it, because
            // GetFeatureMinLevel finds a feature by its type alone.
            description.Type = feature.Require("Type").AsEnum<FeatureType>();
            feature.Read("Title", [&](const AssetField& t) { description.Title = t.AsString(); });
            feature.Read("Description", [&](const AssetField& d) { description.Description = d.AsString(); });
            feature.Read("Image", [&](const AssetField& i) { description.Image = i.AsAsset<Engine::Sprite>(); });
            descriptions.Features.push_back(std::move(description));
        }
        // Appending keeps the content's order, which GetFeatureMinLevel depends on. Levels are not
        // merged: if one number appears twice, for instance as "5" and "05", GetFeaturesForLevelUp
        // returns the first entry.
        features.emplace_back(static_cast<std::int16_t>(parsed), std::move(descriptions));
    }
}

// Every table the field list reads, so that the other users of the list (a test comparing copies)
// find their readers here.
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Battlefield::GUI::ColorShader, vx::ObjectRef<Engine::UiMaterial>>&);
// The body of ReadTable is defined only in this source file, while the header's Fields takes its
// address. A table of a new type added there needs a line here, or other users of the list fail to
// link.
template void ResourceManager::ReadTable(const Engine::AssetField&,
                                         Table<FortressDesign::ManipulatedRepresentationStyle, vx::ObjectRef<Engine::UiMaterial>>&);
// One line serves CratesImages and CratesIcons, which have the same type; a type may be explicitly
// instantiated only once. The season and rank sprites in two sizes share their lines likewise.
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::CrateType, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::FortressCategory, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::MatchType, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::InAppPurchasedGemsType, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::DamageType, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Battlefield::Core::TauntType, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::Season, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::Rank, vx::ObjectRef<Engine::Sprite>>&);
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::Rank, vx::ObjectRef<Engine::SceneObject>>&);
// The only table here whose values are colours, and so the only one that uses the AsColor branch
// of ReadTable.
template void ResourceManager::ReadTable(const Engine::AssetField&, Table<Models::Rank, Engine::Color>&);

} // namespace Vexlings::Game::AssetsDatabase

VX_COMPONENT_FIELDS(Vexlings::Game::AssetsDatabase::ResourceManager);
