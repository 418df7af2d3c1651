/*
 * Builds the condition objects of a mission from a fixed table that maps full class names to
 * functions making them. Create turns the assignment's kind into such a name, finds the maker, and
 * fills in the new object before letting it initialize itself. IsKnown asks the same table, so
 * both agree on which kinds exist. Derived conditions read their setting through Parameter, which
 * works only once Create has stored the assignment.
 */
#include "battle/missions/MissionTrackingCondition.h"

#include "battle/missions/conditions/AwardCollectionCondition.h"
#include "battle/missions/conditions/DamageCollectionCondition.h"
#include "battle/missions/conditions/ElementCondition.h"
#include "battle/missions/conditions/FortressHealthCondition.h"
#include "battle/missions/conditions/HitTargetCondition.h"
#include "battle/missions/conditions/RaceCondition.h"
#include "battle/missions/conditions/SpecialMoveCondition.h"
#include "battle/missions/conditions/WeaponCondition.h"
#include "battle/missions/conditions/WinCondition.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <map>

namespace Vexlings::Game::Battlefield::Missions {

namespace {

using Maker = std::function<std::unique_ptr<MissionTrackingCondition>()>;

// The key comes from the same INSTANCE_NAME pattern that Create formats, so the two spellings
// cannot drift apart. The maker captures nothing and gives a fresh object on each call.
template <class T>
std::pair<const std::string, Maker> Entry(const char* kind) {
    return {vx::Format(MissionTrackingCondition::INSTANCE_NAME, std::string(kind)), [] { return std::make_unique<T>(); }};
}

// The condition classes by full name.
const std::map<std::string, Maker>& Registry() {
    // Built on the first call and kept from then on. A new condition class needs an entry here,
    // with its kind spelled as ToString spells it; otherwise Create logs the kind and returns
    // null.
    static const std::map<std::string, Maker> registry{
        Entry<WeaponCondition>("Weapon"),
        Entry<ElementCondition>("Element"),
        Entry<RaceCondition>("Race"),
        Entry<SpecialMoveCondition>("SpecialMove"),
        Entry<FortressHealthCondition>("FortressHealth"),
        Entry<AwardCollectionCondition>("AwardCollection"),
        Entry<HitTargetCondition>("HitTarget"),
        Entry<DamageCollectionCondition>("DamageCollection"),
        Entry<WinCondition>("Win"),
    };
    return registry;
}

} // namespace

bool MissionTrackingCondition::IsKnown(const std::string& fullName) { return Registry().contains(fullName); }

std::unique_ptr<MissionTrackingCondition> MissionTrackingCondition::Create(MissionTracker* tracking,
                                                                           const Models::MissionConditionAssignment* condition) {
    if (tracking == nullptr) throw vx::ArgumentNullException("tracking");
    if (condition == nullptr) throw vx::ArgumentNullException("condition");
    // A combination of flags has no single name, and so no class.
    const std::string className = vx::Format(INSTANCE_NAME, ToString(condition->Condition()));
    const auto found = Registry().find(className);
    if (found == Registry().end()) {
        Engine::Debug::LogException(std::make_exception_ptr(vx::NotImplementedException(className + " has not been implemented yet")));
        return nullptr;
    }
    auto made = found->second();
    // The assignment is copied, so the caller's object need not outlive this call. It and the
    // tracker must be in place before Initialize, because overrides read Parameter() and may reach
    // the players through Tracker.
    made->_conditionAssignment = *condition;
    made->Tracker = tracking;
    made->Initialize();
    return made;
}

std::int32_t MissionTrackingCondition::Parameter() const {
    const auto parameter = _conditionAssignment.Parameter();
    // Tests whether a parameter is present, not its value: a stored 0 is returned like other
    // numbers.
    if (!parameter)
        throw vx::InvalidOperationException(vx::Format("{0} mission condition has no parameter", _conditionAssignment.Condition()));
    return *parameter;
}

} // namespace Vexlings::Game::Battlefield::Missions
