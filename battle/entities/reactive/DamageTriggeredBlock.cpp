/*
 * Listens to the block's damage and decides by one random draw whether a hit sets off the effect
 * that a derived class supplies in EffectTriggered. The chance combines a range looked up by
 * damage type with a factor for the remaining durability.
 */
#include "battle/entities/reactive/DamageTriggeredBlock.h"

#include "battle/core/Match.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/logging/MatchLoggerExtensions.h"

#include "base/text/Format.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

void DamageTriggeredBlock::Initialize() {
    if (_material.alive()) _material->DamageReceived.Add(VX_BIND(this, &DamageTriggeredBlock::HandleReceivedDamage));
}

void DamageTriggeredBlock::HandleReceivedDamage(DamageableEntity*, Core::Damage damage) {
    const auto range = _triggeringDamage.find(damage.Type);
    // An unlisted damage type leaves before the draw and so does not advance the match's random
    // numbers.
    if (range == _triggeringDamage.end() || !_material.alive()) return;
    // For example, 0.4 for the amount times 0.5 for the durability gives 0.2, so a draw of 0.15
    // triggers and one of 0.3 does not.
    const float chance = range->second.GetOutput(damage.Amount) * _healthModifier.GetOutput(_material->CurrentDurabilityRatio());
    // Drawn for every listed damage, even one without a chance, so both devices stay in step.
    if (Match::GetRandomNumber(1.0f) > chance) return;
    const std::string message = vx::Format("{0} is triggered by damage ({1})", gameObjectPtr()->name(), damage.ToString());
    Engine::Debug::Log(message, this);
    Utils::MatchLoggerExtensions::LogMatchInfo(this, message);
    EffectTriggered(damage);
}

void DamageTriggeredBlock::ReadTriggeringDamage(const Engine::AssetField& field,
                                                std::map<Models::DamageType, Utils::MinMaxRange>& triggers) {
    for (const auto& item : field.Items()) {
        const auto parts = item.Items();
        if (parts.size() != 5) item.Fail("a trigger is [type, minInput, maxInput, minChance, maxChance]");
        // Assignment by key means a type listed twice, or already present, ends up with the last
        // range read.
        triggers[parts[0].AsEnum<Models::DamageType>()] =
            Utils::MinMaxRange(parts[1].AsFloat(), parts[2].AsFloat(), parts[3].AsFloat(), parts[4].AsFloat());
    }
}

} // namespace Vexlings::Game::Battlefield::Core
