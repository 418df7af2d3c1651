/*
 * Ties a mission to one weapon, which the turn check, the precondition and the kill handler
 * compare against. Initialize has to run before them, since Weapon is empty until then.
 * LinkToEvents subscribes to the owner's kills; each kill looks again for a living carrier and
 * raises Failed when there is none.
 */
#include "battle/missions/conditions/WeaponCondition.h"

#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/missions/MissionTracker.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/staticdata/Weapon.h"
#include "runtime/events/SafeInvoke.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Missions {

void WeaponCondition::Initialize() {
    _weaponId = Parameter();
    Weapon = Data::GameData::StaticGameData().Get<Models::Weapon>(_weaponId);
    // Not being in the list means excluded: id 9 is found and gives false, while id 8 is not and
    // gives true.
    _excludeEndTurnEffects = std::find(_weaponsThatAreAllowedDuringEndTurnEffects.begin(), _weaponsThatAreAllowedDuringEndTurnEffects.end(),
                                       _weaponId) == _weaponsThatAreAllowedDuringEndTurnEffects.end();
}

bool WeaponCondition::SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses /*matchStatus*/) const {
    const auto used = turn.WeaponUsed();
    return Utils::ModelsExtensions::IsSameEntity(used.get(), Weapon.get());
}

bool WeaponCondition::IsDesiredWeaponAvailable() const {
    if (!Tracker->Owner.alive()) return false;
    for (const auto& [type, animal] : Tracker->Owner->Animals)
        if (animal.alive() && !animal->IsDead() && animal->Weapon && Utils::ModelsExtensions::IsSameEntity(animal->Weapon.get(), Weapon.get()))
            return true;
    return false;
}

void WeaponCondition::LinkToEvents() {
    // A second call while linked does nothing, so the handler is not added twice.
    if (!Tracker->Owner.alive() || _killedLink) return;
    _killedLink = vx::Delegate<void(Core::Animal*)>([this](Core::Animal* animal) { HandleAnimalKilled(animal); });
    Tracker->Owner->AnimalKilled.Add(_killedLink);
}

void WeaponCondition::UnlinkFromEvents() {
    if (!_killedLink) return;
    if (Tracker->Owner.has_value()) Tracker->Owner->AnimalKilled.Remove(_killedLink);
    _killedLink = {};
}

void WeaponCondition::HandleAnimalKilled(Core::Animal* /*animal*/) {
    if (IsDesiredWeaponAvailable()) return;
    // Once: the subscribers hear of it a single time and are then let go.
    const vx::Event<> failed = _failed;
    // Emptied before the call, so a handler subscribed while the old ones run stays in the new
    // event instead of being wiped.
    _failed = vx::Event<>();
    Utils::ExtensionMethods::SafeInvoke(failed);
}

} // namespace Vexlings::Game::Battlefield::Missions
