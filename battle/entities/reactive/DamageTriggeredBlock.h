#pragma once
// A block that some kinds of damage may set off: each damage of a listed type draws one match
// random number against a chance given by the damage amount and the block's state.

#include "battle/entities/behaviours/BaseBlockBehaviour.h"
#include "battle/entities/damage/Damage.h"
#include "models/staticdata/DamageType.h"
#include "utils/geometry/MinMaxRange.h"

#include <map>

namespace Engine {
class AssetField;
}

namespace Vexlings::Game::Battlefield::Core {

class DamageTriggeredBlock : public Engine::ComponentBase<DamageTriggeredBlock, BaseBlockBehaviour> {
public:
    DamageTriggeredBlock() = default;

    // The damage types that can set the block off, with the chance by damage amount.
    std::map<Models::DamageType, Utils::MinMaxRange> _triggeringDamage;
    // A factor on that chance by durability ratio: the more damaged, the likelier.
    Utils::MinMaxRange _healthModifier{0.0f, 1.0f, 1.0f, 0.0f};

    template <class V>
    static void Fields(V& v) {
        BaseBlockBehaviour::Fields(v);
        v.Value("TriggeringDamage", &DamageTriggeredBlock::_triggeringDamage, &ReadTriggeringDamage);
        v.Kept("HealthModifier", &DamageTriggeredBlock::_healthModifier);
    }
    // [type, minimum amount, maximum amount, chance at the minimum, chance at the maximum] each,
    // added to those the block has.
    static void ReadTriggeringDamage(const Engine::AssetField& field, std::map<Models::DamageType, Utils::MinMaxRange>& triggers);

    Utils::AfterTurnEffectTypes AfterTurnEffect() const override { return Utils::AfterTurnEffectTypes::None; }
    MatchEvents EventsToReact() const override { return MatchEvents::None; }

    virtual void EffectTriggered(Core::Damage damage) = 0;

protected:
    void Initialize() override;

private:
    void HandleReceivedDamage(DamageableEntity* entity, Core::Damage damage);
};

} // namespace Vexlings::Game::Battlefield::Core
