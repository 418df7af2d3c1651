/*
 * Keeps the books of one turn while it is played. The constructor fixes the two sides, AddDamage
 * adds each hit to a table per screen side and to the inflicted total, and the queries read those
 * tables or the recorded input. SpecialMoveUsed and WeaponUsed work from the runtime type of
 * ActionPerformed, so they answer false and null until an input is set.
 */
#include "battle/core/TurnDetails.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/player/Player.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

// The reference is tested first because the game object can only be asked for through a living
// side.
bool IsMissing(const vx::ObjectRef<Opponent>& side) {
    return !side.alive() || vx::IsNullOrFakeNull(side->gameObjectPtr());
}

std::string PlayerName(const Opponent& side) {
    return side.PlayerInfo ? side.PlayerInfo->Name().value_or(std::string()) : std::string();
}

} // namespace

TurnDetails::TurnDetails(std::int16_t turnNumber, vx::ObjectRef<Opponent> attackingPlayer,
                         vx::ObjectRef<Opponent> attackedPlayer)
    : TurnNumber(turnNumber), AttackingPlayer(std::move(attackingPlayer)), AttackedPlayer(std::move(attackedPlayer)) {
    // Tests the members, since the parameters have already been moved from. Throwing here also
    // keeps PlayerName below from dereferencing a missing side.
    if (IsMissing(AttackingPlayer)) throw vx::ArgumentNullException("attackingPlayer");
    if (IsMissing(AttackedPlayer)) throw vx::ArgumentNullException("attackedPlayer");
    Engine::Debug::Log(vx::Format("[TURN FLOW - {0:00}] New turn created: #{1}, Attacking player: {2}", TurnNumber,
                                  TurnNumber, PlayerName(*AttackingPlayer)));
}

void TurnDetails::AddDamage(const vx::ObjectRef<Opponent>& opponent, Damage damage, Models::DamageTarget target) {
    if (IsMissing(opponent)) throw vx::ArgumentNullException("opponent");
    // Leaves before a table is created, so a hit of 0 does not make HasDamageReceived true. Only
    // exactly 0 is dropped.
    if (damage.Amount == 0.0f) return;
    auto entry = _damageReceived.find(opponent->Side);
    // The first hit on a side creates its table; later hits find it and add up per target and
    // damage type.
    if (entry == _damageReceived.end()) entry = _damageReceived.emplace(opponent->Side, TotalDamage(opponent->Side)).first;
    TotalDamage& table = entry->second;
    table.Set(target, damage.Type, table.Get(target, damage.Type) + damage.Amount);
    // Asks the match who is in turn now rather than using AttackingPlayer. If the side in turn
    // takes 10 from its own shot and the other side 25, both tables grow but TotalDamageInflicted
    // rises by 25 only. With no match instanced, every hit counts.
    const bool inTurn = Match::IsCurrentlyInstanced() && Match::Singleton()->PlayerInTurn().get() == opponent.get();
    if (!inTurn) TotalDamageInflicted = TotalDamageInflicted + damage.Amount;
}

TotalDamage TurnDetails::GetDamageReceived(const vx::ObjectRef<Opponent>& damagedOpponent) const {
    const Models::ScreenSide side = damagedOpponent.alive() ? damagedOpponent->Side : Models::ScreenSide::LeftSide;
    if (const auto found = _damageReceived.find(side); found != _damageReceived.end()) return found->second;
    return TotalDamage(side);
}

bool TurnDetails::SpecialMoveUsed() const {
    return dynamic_cast<const Models::Proxy::BinaryMessages::SpecialMoveMessage*>(ActionPerformed.get()) != nullptr;
}

std::shared_ptr<Models::Weapon> TurnDetails::WeaponUsed() const {
    const auto* shot = dynamic_cast<const Models::Proxy::BinaryMessages::ShootMessage*>(ActionPerformed.get());
    if (shot == nullptr || !AttackingPlayer.alive()) return nullptr;
    // The message carries only the animal's key, so the weapon is read from the animal at the time
    // of the call. Once that animal is gone the answer is null, even though the shot took place.
    const auto animal = AttackingPlayer->Animals.find(shot->ShootingAnimal);
    if (animal == AttackingPlayer->Animals.end() || !animal->second.alive()) return nullptr;
    return animal->second->Weapon;
}

} // namespace Vexlings::Game::Battlefield::Core
