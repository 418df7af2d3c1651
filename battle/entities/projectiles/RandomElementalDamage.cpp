#include "battle/entities/projectiles/RandomElementalDamage.h"

#include "battle/core/Match.h"
#include "battle/entities/projectiles/ElectricShock.h"
#include "battle/entities/projectiles/ExplodeOnStop.h"
#include "battle/entities/projectiles/Firestarter.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

void RandomElementalDamage::Initialize() {
    if (DamageColors.empty()) return;
    // The nearest index to a draw in [0, count - 1): the first and last elements are half as likely
    // as each one between them; a single element still draws.
    const float draw = Match::GetRandomNumber(static_cast<float>(DamageColors.size() - 1));
    const auto index = std::min(static_cast<std::size_t>(std::nearbyint(draw)), DamageColors.size() - 1);
    const auto& [type, color] = DamageColors[index];
    ElementalType = type;
    if (SpriteRendererToTint.alive()) SpriteRendererToTint->SetColor(color);
    Engine::SceneObject& object = *gameObjectPtr();
    switch (type) {
    case Models::DamageType::Explosion: {
        auto explosion = object.AddComponent<ExplodeOnStop>();
        explosion->Intensity = ExplosionIntensity;
        explosion->DelayBeforeExplosion = DelayBeforeExplosion;
        explosion->ExplosionSound = ExplosionSound;
        break;
    }
    case Models::DamageType::Electric:
        object.AddComponent<ElectricShock>()->ShockIntensity = ShockIntensity;
        break;
    case Models::DamageType::Fire:
        object.AddComponent<Firestarter>()->FireIntensity = FireIntensity;
        break;
    default:
        break;
    }
}

void RandomElementalDamage::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    SpriteRendererToTint = {};
    ExplosionSound = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::RandomElementalDamage);
