#include "battle/core/BattleAssetTypes.h"

#include "assets/GameAssetTypes.h"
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
#include "battle/presentation/effects/AnimatedEffect.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetTypes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Vexlings::Game::Battlefield::Core::BattleAssetTypes {

namespace {

using AssetsDatabase::GameAssetTypes::RegisterReadComponent;

// The behaviours block templates carry, with the values a template may set.
void RegisterBlockBehaviours() {
    RegisterReadComponent<ApplianceBlock>("ApplianceBlock");
    RegisterReadComponent<WashingMachine>("WashingMachine");
    RegisterReadComponent<VibratingBlock>("VibratingBlock");
    RegisterReadComponent<FlammableBlock>("FlammableBlock");
    RegisterReadComponent<ExplodeOnDestroyBlock>("ExplodeOnDestroyBlock");
    RegisterReadComponent<FireworksCrate>("FireworksCrate");
    // The firework rocket's own behaviours, which its template carries.
    RegisterReadComponent<RandomFlight>("RandomFlight");
    RegisterReadComponent<RandomizedTint>("RandomizedTint");
}

// The races' special moves and their parts, with the values their templates set.
void RegisterSpecialMoves() {
    RegisterReadComponent<ChameleonsSpecialMove>("ChameleonsSpecialMove");
    RegisterReadComponent<GoatsSpecialMove>("GoatsSpecialMove");
    RegisterReadComponent<HipposSpecialMove>("HipposSpecialMove");
    RegisterReadComponent<KoalasSpecialMove>("KoalasSpecialMove");
    RegisterReadComponent<LionsSpecialMove>("LionsSpecialMove");
    RegisterReadComponent<PandasSpecialMove>("PandasSpecialMove");
    RegisterReadComponent<PigsSpecialMove>("PigsSpecialMove");
    RegisterReadComponent<SharksSpecialMove>("SharksSpecialMove");
    RegisterReadComponent<TurtlesSpecialMove>("TurtlesSpecialMove");
    RegisterReadComponent<WolvesSpecialMove>("WolvesSpecialMove");
    RegisterReadComponent<KamikazeCar>("KamikazeCar");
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

// The pooled effects the special-effect templates are made of.
void RegisterEffects() {
    ParticleEffect<ImpactParticleEffect>("ImpactParticleEffect");
    ParticleEffect<DestructionParticleEffect>("DestructionParticleEffect");
    ParticleEffect<HealingParticleEffect>("HealingParticleEffect");
    using Interpolation = AnimatedEffect::FrameInterpolationType;
    Engine::AssetTypes::RegisterComponent<AnimatedEffect>("AnimatedEffect", [](AnimatedEffect& effect, Engine::AssetFields& fields) {
        fields.Read("RotatedAlongXAxis", [&](const Engine::AssetField& f) { effect.RotatedAlongXAxis = f.AsBool(); });
        fields.Read("DestroyOnStop", [&](const Engine::AssetField& f) { effect.DestroyOnStop = f.AsBool(); });
        fields.Read("Fps", [&](const Engine::AssetField& f) { effect.Fps = f.AsFloat(); });
        fields.Read("FramesInterpolation", [&](const Engine::AssetField& f) {
            effect.FramesInterpolation =
                f.AsNamed<Interpolation>({{"None", Interpolation::None}, {"Linear", Interpolation::Linear}, {"Sqrt", Interpolation::Sqrt}});
        });
    });
}

} // namespace

void Register() {
    static const bool registered = [] {
        RegisterReadComponent<StageBound>("StageBound");
        RegisterBlockBehaviours();
        RegisterSpecialMoves();
        Engine::AssetTypes::RegisterComponent<IBelieveICanFlyDetector>(
            "IBelieveICanFlyDetector", [](IBelieveICanFlyDetector& detector, Engine::AssetFields& fields) {
                fields.Read("Size", [&](const Engine::AssetField& f) { detector.Size = f.AsVector2(); });
            });
        RegisterEffects();
        return true;
    }();
    (void)registered;
}

} // namespace Vexlings::Game::Battlefield::Core::BattleAssetTypes
