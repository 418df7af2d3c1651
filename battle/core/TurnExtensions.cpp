/*
 * Turns a finished turn's input into an Attack record. The message type selects the kind, a shot
 * also copies its aim and animal, and the player id and turn number are filled in for every kind
 * at the end.
 */
#include "battle/core/TurnExtensions.h"

#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/ValueHelpers.h"
#include "models/player/Player.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Utils::ExtensionMethods {

Models::Attack GetAttack(const Battlefield::Core::TurnDetails& turn) {
    using Models::Proxy::BinaryMessages::BinaryMessageType;
    if (!turn.ActionPerformed) throw vx::ArgumentException("The turn carries no player input.", "turn");
    // Both links are needed: the id written at the end comes from PlayerInfo, not from the side
    // itself.
    if (!turn.AttackingPlayer || !turn.AttackingPlayer->PlayerInfo)
        throw vx::ArgumentException("The turn has no attacking player.", "turn");

    Models::Attack attack;
    const BinaryMessageType type = turn.ActionPerformed->MessageType();
    switch (type) {
    case BinaryMessageType::Shoot: {
        const auto* shot = dynamic_cast<const Models::Proxy::BinaryMessages::ShootMessage*>(turn.ActionPerformed.get());
        // The type tag and the class are separate facts; a message that reports Shoot but is
        // another class is refused here instead of being dereferenced as null.
        if (shot == nullptr) throw vx::ArgumentException("The shot input is not a shot message.", "turn");
        attack.Type = Models::AttackType::Shoot;
        attack.Angle = shot->Angle;
        attack.Power = shot->Power;
        attack.ShootingAnimal = shot->ShootingAnimal;
        break;
    }
    // Skips and special moves set the kind alone, so angle, power and animal keep the defaults of
    // Attack.
    case BinaryMessageType::SkipTurn:
        attack.Type = Models::AttackType::Skip;
        break;
    case BinaryMessageType::SpecialMove:
        attack.Type = Models::AttackType::SpecialMove;
        break;
    default:
        // The helper returns the exception and the throw happens here, so no record leaves the
        // function for an unsupported type.
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(type);
    }
    attack.AttackingPlayerId = turn.AttackingPlayer->PlayerInfo->Id();
    attack.Turn = turn.TurnNumber;
    return attack;
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
