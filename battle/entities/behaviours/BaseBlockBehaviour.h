#pragma once
// The base of the behaviours of fortress blocks (fire, shocks, appliances): it links the block's
// fortress, damageable entity and battle controller, and hooks the block's turn-by-turn step into
// the after-turn effects of its side and its end-of-match step into the match's end.

#include "battle/entities/behaviours/CustomBehaviour.h"
#include "runtime/events/AfterTurnEffectTypes.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;
class Fortress;
class Match;

class BaseBlockBehaviour : public CustomBehaviour {
public:
    // The match events the block reacts to.
    VX_FLAGS_ENUM_IN_CLASS(MatchEvents, std::uint8_t, (None, 0), (StartingTurn, 1), (Endgame, 2));

    BaseBlockBehaviour();
    ~BaseBlockBehaviour() override;

    CustomBehaviourType Type() const override { return CustomBehaviourType::Block; }
    bool ExistsDuringMatchOnly() const override { return true; }

    const vx::ObjectRef<DamageableEntity>& Material() const noexcept { return _material; }
    void SetMaterial(vx::ObjectRef<DamageableEntity> material) { _material = std::move(material); }

    virtual Utils::AfterTurnEffectTypes AfterTurnEffect() const = 0;
    virtual MatchEvents EventsToReact() const = 0;
    // The block's step at each run of its side's after-turn effects.
    virtual void OnBeforeStartingTurn() {}
    virtual void OnGameEnded() {}

    // Leaves the match hooks.
    void OnDisable() override;
    void ReleaseReferences() override;

protected:
    // Links the fortress, the match and the block's entity and registers the match hooks;
    // Exception "Unable to link related block material ({0})" without an entity.
    void BaseBehaviourInitialization() override;

    vx::ObjectRef<Core::Fortress> _fortress;
    vx::ObjectRef<DamageableEntity> _material;

private:
    // Walks the hooks of EventsToReact, registering or removing them.
    void SetMatchHooks(bool subscribe);
    vx::ObjectRef<Match> _currentMatch;
};

} // namespace Vexlings::Game::Battlefield::Core
