#pragma once
// The mission counts only turns shot with one weapon: it can progress only while an animal of the
// owner carries that weapon, and fails once the last such animal dies. Only the weapons whose
// damage comes after the shot count their after-turn effects.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"

#include "base/types/Delegate.h"
#include "base/types/Event.h"

#include <array>
#include <memory>

namespace Vexlings::Models {
class Weapon;
}

namespace Vexlings::Game::Battlefield::Core {
class Animal;
}

namespace Vexlings::Game::Battlefield::Missions {

class WeaponCondition final : public MissionTrackingCondition,
                              public ITurnCondition,
                              public IMatchPrecondition,
                              public IFailableCondition,
                              public IEventLinkedCondition {
public:
    static constexpr std::array<std::int32_t, 1> _weaponsThatAreAllowedDuringEndTurnEffects{9};

    std::shared_ptr<Models::Weapon> Weapon;

    // The weapon of the parameter's id from the static data (failing when it has none).
    void Initialize() override;

    bool ExcludeEndTurnEffects() const override { return _excludeEndTurnEffects; }
    bool SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const override;
    bool SatisfiesMatchPreconditions() const override { return IsDesiredWeaponAvailable(); }
    vx::Event<>& Failed() override { return _failed; }
    void LinkToEvents() override;
    void UnlinkFromEvents() override;

    // Some living animal of the owner carries this very weapon.
    bool IsDesiredWeaponAvailable() const;

private:
    void HandleAnimalKilled(Core::Animal* animal);

    std::int32_t _weaponId = 0;
    bool _excludeEndTurnEffects = true;
    vx::Event<> _failed;
    vx::Delegate<void(Core::Animal*)> _killedLink;
};

} // namespace Vexlings::Game::Battlefield::Missions
