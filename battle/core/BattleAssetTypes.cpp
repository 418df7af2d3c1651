#include "battle/core/BattleAssetTypes.h"
#include "battle/core/ai/BoomerangAim.h"

#include "battle/core/stage/StageBound.h"
#include "battle/entities/Stage.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/AngleConstraint2D.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/entities/blocks/JointConnectionDetector.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/RandomEyeBehaviour.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/entities/taunts/HeadshotDetector.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/Boomerang.h"
#include "battle/entities/projectiles/DropFromTheSky.h"
#include "battle/entities/projectiles/DroppedObject.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "battle/entities/projectiles/RandomElementalDamage.h"
#include "battle/entities/projectiles/RandomFlight.h"
#include "battle/entities/projectiles/RandomizedTint.h"
#include "battle/entities/projectiles/VibratingProjectile.h"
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
#include "battle/entities/taunts/TauntsManager.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/CameraOverlay.h"
#include "battle/presentation/camera/PostprocessingOverlay.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/effects/AnimatedEffect.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/FlashTextEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "battle/presentation/input/InputManager.h"
#include "battle/presentation/interest/DamageBasedPointOfInterest.h"
#include "battle/presentation/scenery/AnimatedRotation.h"
#include "battle/presentation/scenery/TextureAnimator.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetTypes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::Core::BattleAssetTypes {

namespace {

// A component class the templates carry, read by its field list.
template <class T>
void Component(const char* name) {
    Engine::AssetTypes::RegisterComponent<T>(name);
}

// The behaviours block templates carry, with the values a template may set.
void RegisterBlockBehaviours() {
    // The block itself, with the sprites of its damage steps.
    Component<BuildingBlock>("BuildingBlock");
    // A joint with its halves and its two connectors.
    Component<JointBlock>("JointBlock");
    Component<JointConnectionDetector>("JointConnectionDetector");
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

// The behaviours a projectile's template carries with their values: the boomerang's trigger
// colliders, the object dropped from the sky (with what takes it away once it rests), the
// random element's colours, the vibrating projectile's wait, strength and length.
void RegisterProjectileBehaviours() {
    Component<Boomerang>("Boomerang");
    Component<DropFromTheSky>("DropFromTheSky");
    Component<DroppedObject>("DroppedObject");
    Component<RandomElementalDamage>("RandomElementalDamage");
    Component<VibratingProjectile>("VibratingProjectile");
}

// The fighters' templates: the animal with its arm and weapon values, the constraint that holds an
// arm in its pose, the head's detector, and the weapon's shooter.
void RegisterFighters() {
    Component<Animal>("Animal");
    Component<AngleConstraint2D>("AngleConstraint2D");
    Component<HeadshotDetector>("HeadshotDetector");
    // The eyes' state behaviour, named on the eye states of the animals' animator.
    RandomEyeBehaviour::Register();
    // The texts, colours and sounds of the taunts.
    Component<TauntsManager>("TauntsManager");
    Component<Shooter>("Shooter");
    // The computer's aim with a boomerang, bound to the boomerang it throws.
    Component<AI::BoomerangAim>("BoomerangAim");
}

// The pooled effects the special-effect templates are made of.
void RegisterEffects() {
    Component<ImpactParticleEffect>("ImpactParticleEffect");
    Component<DestructionParticleEffect>("DestructionParticleEffect");
    Component<HealingParticleEffect>("HealingParticleEffect");
    Component<AnimatedEffect>("AnimatedEffect");
    Component<AnimatedGuiImage>("AnimatedGuiImage");
    Component<FlashTextEffect>("FlashTextEffect");
}

// The battle camera rig, the gesture layer, the scenery and the points of interest.
void RegisterPresentation() {
    Component<SmoothCamera2D>("SmoothCamera2D");
    Component<BackgroundParallax>("BackgroundParallax");
    Component<CameraOverlay>("CameraOverlay");
    Component<DamageBasedPointOfInterest>("DamageBasedPointOfInterest");
    Component<AnimatedRotation>("AnimatedRotation");
    Component<TextureAnimator>("TextureAnimator");
    Component<PostprocessingOverlay>("PostprocessingOverlay");
    Component<InputManager>("InputManager");
}

} // namespace

void Register() {
    static const bool registered = [] {
        Component<StageBound>("StageBound");
        Component<Stage>("Stage");
        RegisterBlockBehaviours();
        RegisterSpecialMoves();
        RegisterFighters();
        RegisterProjectileBehaviours();
        Component<IBelieveICanFlyDetector>("IBelieveICanFlyDetector");
        RegisterEffects();
        RegisterPresentation();
        return true;
    }();
    (void)registered;
}

} // namespace Vexlings::Game::Battlefield::Core::BattleAssetTypes
