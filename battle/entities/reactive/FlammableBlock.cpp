#include "battle/entities/reactive/FlammableBlock.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::Battlefield::Core {

void FlammableBlock::EffectTriggered(Core::Damage) {
    if (_material.alive()) BurningBlock::SetOnFire(_material.get(), _intensity);
}

void FlammableBlock::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("Intensity", [this](const Engine::AssetField& v) { _intensity = v.AsFloat(); });
    fields.Read("TriggeringDamage", [this](const Engine::AssetField& v) {
        // [type, minimum amount, maximum amount, chance at the minimum, chance at the maximum] each.
        for (const auto& item : v.Items()) {
            const auto parts = item.Items();
            if (parts.size() != 5) item.Fail("a trigger is [type, minInput, maxInput, minChance, maxChance]");
            _triggeringDamage[parts[0].AsEnum<Models::DamageType>()] =
                Utils::MinMaxRange(parts[1].AsFloat(), parts[2].AsFloat(), parts[3].AsFloat(), parts[4].AsFloat());
        }
    });
}

} // namespace Vexlings::Game::Battlefield::Core
