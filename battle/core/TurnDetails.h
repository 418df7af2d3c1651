#pragma once
// The record of one played turn: who attacked whom, the input performed, whether the turn was
// consumed, and how much damage each side received during it (the shot or special move and the
// after-turn effects that follow belong to the same turn).

#include "battle/entities/damage/Damage.h"
#include "battle/entities/damage/TotalDamage.h"
#include "models/match/ScreenSide.h"
#include "models/staticdata/DamageTarget.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Vexlings::Models {
class Weapon;
namespace Proxy::BinaryMessages {
class IPlayerInput;
}
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {

class Opponent;

class TurnDetails {
public:
    // ArgumentNullException "attackingPlayer", then "attackedPlayer", for a missing (or destroyed)
    // side. Logs "[TURN FLOW - {0:00}] New turn created: #{1}, Attacking player: {2}".
    TurnDetails(std::int16_t turnNumber, vx::ObjectRef<Opponent> attackingPlayer, vx::ObjectRef<Opponent> attackedPlayer);

    std::int16_t TurnNumber;
    vx::ObjectRef<Opponent> AttackingPlayer;
    vx::ObjectRef<Opponent> AttackedPlayer;
    // A shot, a skip or a special move; none until the input is recorded.
    std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput> ActionPerformed;
    // The input used up the turn (false for a special move that leaves the turn to its side).
    bool Consumed = false;
    // Single-precision sum of the damage recorded in this turn on sides other than the side in turn.
    float TotalDamageInflicted = 0.0f;

    // Records damage received by a side; ArgumentNullException "opponent" for a missing side.
    void AddDamage(const vx::ObjectRef<Opponent>& opponent, Damage damage, Models::DamageTarget target);
    // The side's table of this turn; an unstored empty table when it received nothing.
    TotalDamage GetDamageReceived(const vx::ObjectRef<Opponent>& damagedOpponent) const;
    bool HasDamageReceived(Models::ScreenSide side) const { return _damageReceived.contains(side); }

    // The input is a special move.
    bool SpecialMoveUsed() const;
    // The weapon of the attacking side's animal that shot; none for other inputs.
    std::shared_ptr<Models::Weapon> WeaponUsed() const;

private:
    // Keyed by the side of the screen, which tells the two sides apart.
    std::map<Models::ScreenSide, TotalDamage> _damageReceived;
};

} // namespace Vexlings::Game::Battlefield::Core
