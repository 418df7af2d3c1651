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
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/CameraOverlay.h"
#include "battle/presentation/camera/PostprocessingOverlay.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/effects/AnimatedEffect.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "battle/presentation/input/InputManager.h"
#include "battle/presentation/interest/DamageBasedPointOfInterest.h"
#include "battle/presentation/scenery/AnimatedRotation.h"
#include "battle/presentation/scenery/HabitatBackdrops.h"
#include "battle/presentation/scenery/TextureAnimator.h"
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

// The behaviours block templates carry, with the values a template may set.
template <class T>
void BlockBehaviour(const char* name) {
    Engine::AssetTypes::RegisterComponent<T>(name, [](T& behaviour, Engine::AssetFields& fields) { behaviour.ReadAssetFields(fields); });
}

void RegisterBlockBehaviours() {
    using namespace Battlefield::Core;
    BlockBehaviour<ApplianceBlock>("ApplianceBlock");
    BlockBehaviour<WashingMachine>("WashingMachine");
    BlockBehaviour<VibratingBlock>("VibratingBlock");
    BlockBehaviour<FlammableBlock>("FlammableBlock");
    BlockBehaviour<ExplodeOnDestroyBlock>("ExplodeOnDestroyBlock");
    BlockBehaviour<FireworksCrate>("FireworksCrate");
    // The firework rocket's own behaviours, which its template carries.
    BlockBehaviour<RandomFlight>("RandomFlight");
    BlockBehaviour<RandomizedTint>("RandomizedTint");
}

template <class T>
void SpecialMovePart(const char* name) {
    Engine::AssetTypes::RegisterComponent<T>(name, [](T& part, Engine::AssetFields& fields) { part.ReadAssetFields(fields); });
}

// The races' special moves and their parts, with the values their templates set.
void RegisterSpecialMoves() {
    using namespace Battlefield::Core;
    SpecialMovePart<ChameleonsSpecialMove>("ChameleonsSpecialMove");
    SpecialMovePart<GoatsSpecialMove>("GoatsSpecialMove");
    SpecialMovePart<HipposSpecialMove>("HipposSpecialMove");
    SpecialMovePart<KoalasSpecialMove>("KoalasSpecialMove");
    SpecialMovePart<LionsSpecialMove>("LionsSpecialMove");
    SpecialMovePart<PandasSpecialMove>("PandasSpecialMove");
    SpecialMovePart<PigsSpecialMove>("PigsSpecialMove");
    SpecialMovePart<SharksSpecialMove>("SharksSpecialMove");
    SpecialMovePart<TurtlesSpecialMove>("TurtlesSpecialMove");
    SpecialMovePart<WolvesSpecialMove>("WolvesSpecialMove");
    SpecialMovePart<KamikazeCar>("KamikazeCar");
    Engine::AssetTypes::RegisterComponent<Carapace>("Carapace", [](Carapace&, Engine::AssetFields&) {});
    // What a thrown object of a move (the pigs' meatball) is made of: a battle projectile with its
    // damageable body and its fire starter, set up by the move that throws it.
    Engine::AssetTypes::RegisterComponent<DamageableEntity>("DamageableEntity", [](DamageableEntity&, Engine::AssetFields&) {});
    Engine::AssetTypes::RegisterComponent<Projectile>("Projectile", [](Projectile&, Engine::AssetFields&) {});
    Engine::AssetTypes::RegisterComponent<Firestarter>("Firestarter", [](Firestarter&, Engine::AssetFields&) {});
}

template <class T>
void ParticleEffect(const char* name) {
    Engine::AssetTypes::RegisterComponent<T>(name, [](T& effect, Engine::AssetFields& fields) {
        fields.Read("RotatedAlongXAxis", [&](const Engine::AssetField& f) { effect.RotatedAlongXAxis = f.AsBool(); });
    });
}

template <class T>
void Presentation(const char* name) {
    Engine::AssetTypes::RegisterComponent<T>(name, [](T& component, Engine::AssetFields& fields) { component.ReadAssetFields(fields); });
}

// The battle camera rig, the gesture layer, the scenery and the points of interest item templates carry.
void RegisterBattlePresentation() {
    Presentation<Battlefield::SmoothCamera2D>("SmoothCamera2D");
    Presentation<Battlefield::BackgroundParallax>("BackgroundParallax");
    Engine::AssetTypes::RegisterComponent<Battlefield::CameraOverlay>("CameraOverlay", [](Battlefield::CameraOverlay&, Engine::AssetFields&) {});
    Presentation<Battlefield::DamageBasedPointOfInterest>("DamageBasedPointOfInterest");
    Presentation<Battlefield::AnimatedRotation>("AnimatedRotation");
    Presentation<Battlefield::HabitatBackdrops>("HabitatBackdrops");
    Presentation<Battlefield::TextureAnimator>("TextureAnimator");
    Engine::AssetTypes::RegisterComponent<Battlefield::PostprocessingOverlay>(
        "PostprocessingOverlay", [](Battlefield::PostprocessingOverlay&, Engine::AssetFields&) {});
    Engine::AssetTypes::RegisterComponent<Battlefield::InputManager>("InputManager", [](Battlefield::InputManager&, Engine::AssetFields&) {});
}

void RegisterAll() {
    Engine::AssetTypes::RegisterComponent<ResourceManager>(
        "ResourceManager", [](ResourceManager& manager, Engine::AssetFields& fields) { manager.ReadAssetFields(fields); });
    Engine::AssetTypes::RegisterComponent<Battlefield::Core::StageBound>(
        "StageBound", [](Battlefield::Core::StageBound& bound, Engine::AssetFields& fields) { bound.ReadAssetFields(fields); });
    RegisterBlockBehaviours();
    RegisterSpecialMoves();
    RegisterBattlePresentation();
    Engine::AssetTypes::RegisterComponent<Battlefield::Core::IBelieveICanFlyDetector>(
        "IBelieveICanFlyDetector", [](Battlefield::Core::IBelieveICanFlyDetector& detector, Engine::AssetFields& fields) {
            fields.Read("Size", [&](const Engine::AssetField& f) { detector.Size = f.AsVector2(); });
        });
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
    ParticleEffect<Battlefield::ImpactParticleEffect>("ImpactParticleEffect");
    ParticleEffect<Battlefield::DestructionParticleEffect>("DestructionParticleEffect");
    ParticleEffect<Battlefield::HealingParticleEffect>("HealingParticleEffect");
    using Interpolation = Battlefield::AnimatedEffect::FrameInterpolationType;
    Engine::AssetTypes::RegisterComponent<Battlefield::AnimatedEffect>(
        "AnimatedEffect", [](Battlefield::AnimatedEffect& effect, Engine::AssetFields& fields) {
            fields.Read("RotatedAlongXAxis", [&](const Engine::AssetField& f) { effect.RotatedAlongXAxis = f.AsBool(); });
            fields.Read("DestroyOnStop", [&](const Engine::AssetField& f) { effect.DestroyOnStop = f.AsBool(); });
            fields.Read("Fps", [&](const Engine::AssetField& f) { effect.Fps = f.AsFloat(); });
            fields.Read("FramesInterpolation", [&](const Engine::AssetField& f) {
                effect.FramesInterpolation = f.AsNamed<Interpolation>(
                    {{"None", Interpolation::None}, {"Linear", Interpolation::Linear}, {"Sqrt", Interpolation::Sqrt}});
            });
        });
}

} // namespace

void EnsureRegistered() {
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

} // namespace Vexlings::Game::AssetsDatabase::GameAssetTypes
