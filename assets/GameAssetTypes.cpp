/*
 * Tells the engine which C++ class to build for a type name stored in a bundle. Register runs its
 * list once: the data assets and the resource manager go through the header's templates, which
 * pass their ReadAssetFields along, while the icon components are handed over by name alone. A new
 * class of this subsystem belongs inside the list, since code placed after it would run on every
 * call.
 */
#include "assets/GameAssetTypes.h"

#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "assets/SpriteOffsets.h"
#include "assets/database/AnimationFrames.h"
#include "assets/database/BannerElements.h"
#include "assets/database/HabitatAssets.h"
#include "assets/database/StagedSprites.h"
#include "assets/looks/ButtonResources.h"
#include "assets/looks/ChatResources.h"
#include "assets/looks/MissionIconParts.h"
#include "assets/looks/MissionIconRenderer.h"
#include "assets/looks/MissionsResources.h"
#include "assets/looks/NewsResources.h"
#include "assets/looks/ProgressBarResources.h"
#include "assets/sounds/MaterialAssets.h"
#include "assets/sounds/SoundAssets.h"
#include "utils/graphics/FontVariants.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::AssetsDatabase::GameAssetTypes {

void Register() {
    // The list runs as the initialiser of a function-local static, which C++ performs once even
    // when several threads arrive together. If a registration throws, the static stays
    // uninitialised and the next call starts again from the first entry.
    static const bool registered = [] {
        RegisterReadComponent<ResourceManager>("ResourceManager");
        RegisterDataAsset<SoundAssets>("SoundAssets");
        RegisterDataAsset<MaterialAssets>("MaterialAssets");
        RegisterDataAsset<StagedSprites>("StagedSprites");
        RegisterDataAsset<HabitatAssets>("HabitatAssets");
        // An AssetsDb is thus made empty, given its name, and then filled by its own
        // ReadAssetFields, which sets tables such as Animals and WeaponColors.
        RegisterDataAsset<AssetsDb>("AssetsDb");
        RegisterDataAsset<SpriteOffsets>("SpriteOffsets");
        RegisterDataAsset<Battlefield::AnimationFrames>("AnimationFrames");
        RegisterDataAsset<Battlefield::BannerElements>("BannerElements");
        RegisterDataAsset<Battlefield::GUI::Controls::ChatResources>("ChatResources");
        RegisterDataAsset<Menu::MissionsResources>("MissionsResources");
        RegisterDataAsset<Menu::NewsResources>("NewsResources");
        // No reader is passed for these; a component to be filled by its own ReadAssetFields goes
        // through RegisterReadComponent, as ResourceManager does.
        Engine::AssetTypes::RegisterComponent<Menu::MissionIconRenderer>("MissionIconRenderer");
        Engine::AssetTypes::RegisterComponent<Menu::WeaponIconComponent>("WeaponIconComponent");
        Engine::AssetTypes::RegisterComponent<Menu::ElementIconComponent>("ElementIconComponent");
        Engine::AssetTypes::RegisterComponent<Menu::RaceIconComponent>("RaceIconComponent");
        Engine::AssetTypes::RegisterComponent<Menu::SpecialMoveIconComponent>("SpecialMoveIconComponent");
        Engine::AssetTypes::RegisterComponent<Menu::RaceSpecialMoveComponent>("RaceSpecialMoveComponent");
        Engine::AssetTypes::RegisterComponent<Menu::FortressHealthIconComponent>("FortressHealthIconComponent");
        Engine::AssetTypes::RegisterComponent<Menu::AwardCollectionIconComponent>("AwardCollectionIconComponent");
        Engine::AssetTypes::RegisterComponent<Menu::HitTargetIconComponent>("HitTargetIconComponent");
        Engine::AssetTypes::RegisterComponent<Menu::BackgroundBasedIconComponent>("BackgroundBasedIconComponent");
        RegisterDataAsset<Assets::Vexlings::Scripts::Utils::FontVariants>("FontVariants");
        RegisterDataAsset<Battlefield::GUI::ButtonResources>("ButtonResources");
        RegisterDataAsset<Battlefield::GUI::ProgressBarResources>("ProgressBarResources");
        return true;
    }();
    (void)registered;
}

} // namespace Vexlings::Game::AssetsDatabase::GameAssetTypes
