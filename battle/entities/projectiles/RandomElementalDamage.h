#pragma once
// A projectile of a random element: at its set-up it draws fire, shock or explosion from its colour
// table with the match's generator (each element equally likely), takes that element's colour and
// adds the matching behaviour.

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"
#include "models/staticdata/DamageType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"

#include <utility>
#include <vector>

namespace Engine {
class AssetField;
class AudioClip;
class SpriteRenderer;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class RandomElementalDamage final : public Engine::ComponentBase<RandomElementalDamage, BaseProjectileBehaviour> {
public:
    vx::ObjectRef<Engine::SpriteRenderer> SpriteRendererToTint;
    float FireIntensity = 0.3f;
    float ShockIntensity = 0.45f;
    float ExplosionIntensity = 0.7f;
    float DelayBeforeExplosion = 0.15f;
    vx::ObjectRef<Engine::AudioClip> ExplosionSound;
    Models::DamageType ElementalType = Models::DamageType::Fire;
    // The elements to draw from, in the template's order, with their colours: [[type, colour], ...].
    std::vector<std::pair<Models::DamageType, Engine::Color>> DamageColors;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Link("SpriteRendererToTint", &RandomElementalDamage::SpriteRendererToTint);
        v.Value("FireIntensity", &RandomElementalDamage::FireIntensity);
        v.Value("ShockIntensity", &RandomElementalDamage::ShockIntensity);
        v.Value("ExplosionIntensity", &RandomElementalDamage::ExplosionIntensity);
        v.Value("DelayBeforeExplosion", &RandomElementalDamage::DelayBeforeExplosion);
        v.Asset("ExplosionSound", &RandomElementalDamage::ExplosionSound);
        v.Value("ElementalType", &RandomElementalDamage::ElementalType);
        v.Value("DamageColors", &RandomElementalDamage::DamageColors, &ReadDamageColors);
    }

    void ReleaseReferences() override;

    // FormatException for an item that is not [type, colour] or a type given twice.
    static void ReadDamageColors(const Engine::AssetField& field, std::vector<std::pair<Models::DamageType, Engine::Color>>& colors);

protected:
    void Initialize() override;
};

} // namespace Vexlings::Game::Battlefield::Core
