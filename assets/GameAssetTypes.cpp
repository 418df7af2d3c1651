#include "assets/GameAssetTypes.h"

#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "assets/SpriteOffsets.h"
#include "assets/database/HabitatAssets.h"
#include "assets/database/StagedSprites.h"
#include "assets/sounds/MaterialAssets.h"
#include "assets/sounds/SoundAssets.h"
#include "battle/core/stage/StageBound.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "battle/entities/projectiles/RandomFlight.h"
#include "battle/entities/projectiles/RandomizedTint.h"
#include "battle/entities/reactive/ApplianceBlock.h"
#include "battle/entities/reactive/ExplodeOnDestroyBlock.h"
#include "battle/entities/reactive/FireworksCrate.h"
#include "battle/entities/reactive/FlammableBlock.h"
#include "battle/entities/reactive/VibratingBlock.h"
#include "battle/entities/reactive/WashingMachine.h"
#include "battle/entities/specialmoves/Carapace.h"
#include "battle/entities/specialmoves/ChameleonsSpecialMove.h"
#include "battle/entities/specialmoves/GoatsSpecialMove.h"
#include "battle/entities/specialmoves/HipposSpecialMove.h"
#include "battle/entities/specialmoves/KamikazeCar.h"
#include "battle/entities/specialmoves/KoalasSpecialMove.h"
#include "battle/entities/specialmoves/LionsSpecialMove.h"
#include "battle/entities/specialmoves/PandasSpecialMove.h"
#include "battle/entities/specialmoves/PigsSpecialMove.h"
#include "battle/entities/specialmoves/SharksSpecialMove.h"
#include "battle/entities/specialmoves/TurtlesSpecialMove.h"
#include "battle/entities/specialmoves/WolvesSpecialMove.h"
#include "battle/entities/taunts/IBelieveICanFlyDetector.h"
#include "battle/presentation/AnimationFrames.h"
#include "battle/presentation/BannerElements.h"
#include "battle/presentation/effects/AnimatedEffect.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "menus/bazaar/MissionsResources.h"
#include "menus/matchmaking/ChatResources.h"
#include "ui/toolkit/buttons/ButtonResources.h"
#include "ui/toolkit/bars/ProgressBarResources.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetTypes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Vexlings::Game::AssetsDatabase::GameAssetTypes {

namespace {

template <class T>
void Data(const char* name) {
    Engine::AssetTypes::RegisterData<T>(
        name,
        [](const std::string& assetName) {
            auto asset = vx::MakeObject<T>();
            asset->name = assetName;
            return asset;
        },
        [](T& asset, Engine::AssetFields& fields) { asset.ReadAssetFields(fields); });
}

// A component class the templates carry, read by its field list.
template <class T>
void Component(const char* name) {
    Engine::AssetTypes::RegisterComponent<T>(name);
}

// The behaviours block templates carry.

void RegisterBlockBehaviours() {
    using namespace Battlefield::Core;
    Component<ApplianceBlock>("ApplianceBlock");
    Component<WashingMachine>("WashingMachine");
    Component<VibratingBlock>("VibratingBlock");
    Component<FlammableBlock>("FlammableBlock");
    Component<ExplodeOnDestroyBlock>("ExplodeOnDestroyBlock");
    Component<FireworksCrate>("FireworksCrate");
    // The firework rocket's own behaviours, which its template carries.
    Component<RandomFlight>("RandomFlight");
    Component<RandomizedTint>("RandomizedTint");
}

// The races' special moves and their parts, with the values their templates set.
void RegisterSpecialMoves() {
    using namespace Battlefield::Core;
    Component<ChameleonsSpecialMove>("ChameleonsSpecialMove");
    Component<GoatsSpecialMove>("GoatsSpecialMove");
    Component<HipposSpecialMove>("HipposSpecialMove");
    Component<KoalasSpecialMove>("KoalasSpecialMove");
    Component<LionsSpecialMove>("LionsSpecialMove");
    Component<PandasSpecialMove>("PandasSpecialMove");
    Component<PigsSpecialMove>("PigsSpecialMove");
    Component<SharksSpecialMove>("SharksSpecialMove");
    Component<TurtlesSpecialMove>("TurtlesSpecialMove");
    Component<WolvesSpecialMove>("WolvesSpecialMove");
    Component<KamikazeCar>("KamikazeCar");
    Component<Carapace>("Carapace");
    // What a thrown object of a move (the pigs' meatball) is made of: a battle projectile with its
    // damageable body and its fire starter, set up by the move that throws it.
    Component<DamageableEntity>("DamageableEntity");
    Component<Projectile>("Projectile");
    Component<Firestarter>("Firestarter");
}

void RegisterAll() {
    Engine::AssetTypes::RegisterComponent<ResourceManager>(
        "ResourceManager", [](ResourceManager& manager, Engine::AssetFields& fields) { manager.ReadAssetFields(fields); });
    Engine::AssetTypes::RegisterComponent<Battlefield::Core::StageBound>("StageBound");
    RegisterBlockBehaviours();
    RegisterSpecialMoves();
    Engine::AssetTypes::RegisterComponent<Battlefield::Core::IBelieveICanFlyDetector>("IBelieveICanFlyDetector");
    Data<SoundAssets>("SoundAssets");
    Data<MaterialAssets>("MaterialAssets");
    Data<StagedSprites>("StagedSprites");
    Data<HabitatAssets>("HabitatAssets");
    Data<AssetsDb>("AssetsDb");
    Data<SpriteOffsets>("SpriteOffsets");
    Data<Battlefield::GUI::Controls::ChatResources>("ChatResources");
    Data<Menu::MissionsResources>("MissionsResources");
    Data<Battlefield::GUI::ButtonResources>("ButtonResources");
    Data<Battlefield::GUI::ProgressBarResources>("ProgressBarResources");
    Data<Battlefield::AnimationFrames>("AnimationFrames");
    Data<Battlefield::BannerElements>("BannerElements");
    Component<Battlefield::ImpactParticleEffect>("ImpactParticleEffect");
    Component<Battlefield::DestructionParticleEffect>("DestructionParticleEffect");
    Component<Battlefield::HealingParticleEffect>("HealingParticleEffect");
    Engine::AssetTypes::RegisterComponent<Battlefield::AnimatedEffect>("AnimatedEffect");
}

} // namespace

void EnsureRegistered() {
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

} // namespace Vexlings::Game::AssetsDatabase::GameAssetTypes
