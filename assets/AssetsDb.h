#pragma once
// The asset database: the game's bundles grouped into typed collections that turn entity ids,
// enumeration values and names into bundle assets, the materials table, the race registry, and
// the tables set with the content (animal templates and placeholders, sprite offsets, weapon
// colours). A data asset of the bundle "common", referenced by the resource manager, which runs
// its two start-up phases and keeps its status.

#include "assets/AssetsDbInitializationStatus.h"
#include "assets/SpriteOffsets.h"
#include "assets/database/HabitatAssets.h"
#include "assets/database/MaterialsDictionary.h"
#include "assets/database/RacesDictionary.h"
#include "assets/database/SmartAssetBundle.h"
#include "assets/database/StagedSprites.h"
#include "assets/database/AnimationFrames.h"
#include "assets/database/BannerElements.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/Habitat.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/math/Color.h"

#include <cstdint>
#include <map>
#include <string>

namespace Engine {
class AssetFields;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::AssetsDatabase {

class AssetsDb final : public Engine::DataAsset {
public:
    using AssetsDbInitializationStatus = AssetsDatabase::AssetsDbInitializationStatus;

    // The bundle of the interface templates.
    static constexpr const char* GUI_ELEMENTS_BUNDLE = "gui_elements";

    // The database's own never-destroyed object ("Replace me"), the caller named by the loads the
    // asset classes make on their own behalf; none before Initialize.
    static inline vx::ObjectRef<Engine::SceneObject> ReplaceMe;

    // Content tables.
    std::map<Models::AnimalType, vx::ObjectRef<Engine::SceneObject>> Animals;
    std::map<Models::AnimalType, vx::ObjectRef<Engine::SceneObject>> AnimalPlaceholders;
    vx::ObjectRef<AssetsDatabase::SpriteOffsets> SpriteOffsets;
    std::map<std::int32_t, Engine::Color> WeaponColors;

    RacesDictionary Races;
    MaterialsDictionary Materials{"materials"};
    SmartAssetBundle<std::int32_t, Engine::SceneObject> Projectiles{"weapons", "P_"};
    SmartAssetBundle<std::int32_t, Engine::SceneObject> Weapons{"weapons", "W_"};
    SmartAssetBundle<std::int32_t, Engine::SceneObject> BuildingBlocks{"building_blocks", "BB_"};
    SmartAssetBundle<std::int32_t, Engine::SceneObject> JointBlocks{"building_blocks", "J_"};
    SmartAssetBundle<std::int32_t, StagedSprites> BuildingBlockSprites{"building_blocks", "BB_"};
    SmartAssetBundle<Models::Habitat, HabitatAssets> DefaultHabitats{"default_habitats"};
    SmartAssetBundle<std::string, Engine::SceneObject> GuiElements{GUI_ELEMENTS_BUNDLE};
    SmartAssetBundle<std::string, Engine::SceneObject> SpecialEffects{"special_effects"};
    SmartAssetBundle<std::string, Engine::AudioClip> BattlefieldSounds{"battlefield_sounds"};
    SmartAssetBundle<std::string, Battlefield::AnimationFrames> Animations{"special_effects"};
    SmartAssetBundle<std::int32_t, Battlefield::BannerElements> Banners{"banners", "Banner_"};
    SmartAssetBundle<std::string, Engine::Sprite> RaceSelectionPortraits{"small_portraits", "RSP_"};
    SmartAssetBundle<std::string, Engine::Sprite> SmallBannerPortraits{"small_portraits", "BPS_"};
    SmartAssetBundle<std::string, Engine::Sprite> LargeBannerPortraits{"large_portraits", "BPL_"};
    SmartAssetBundle<std::int32_t, Engine::Sprite> WeaponIcons{"weapon_icons", "W_I_"};
    SmartAssetBundle<std::int32_t, Engine::Sprite> ProjectileIcons{"weapon_icons", "P_I_"};
    SmartAssetBundle<std::string, vx::Object> OnDemandResources{"on_demand_resources"};

    // First phase: from NotInitialized to InitializationStarted, with "Replace me" made and the
    // generic and skeleton race entries ready. Any other status is an InvalidOperationException
    // "AssetsDB is already {0}! Cannot call Initialize() again.".
    void Initialize(AssetsDbInitializationStatus& status);
    // Second phase: from InitializationStarted to InitializationCompleted with the always-on bundles
    // fully loaded and the materials prepared; in any other status only the warning "AssetsDB is
    // already {0}! Ignoring 'EnsureFullInitialization()' call.". A failure leaves the status as it
    // was, so that a later call tries again.
    void EnsureFullInitialization(AssetsDbInitializationStatus& status);

    // Content fields: "Animals" and "AnimalPlaceholders" (AnimalType names to templates),
    // "SpriteOffsets" and "WeaponColors" (weapon ids to colours).
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::AssetsDatabase
