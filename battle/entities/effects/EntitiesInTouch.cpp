/*
 * Finds what touches an entity and hands the list on in a fixed order, so that effects applied one
 * by one run in the same sequence whatever order the physics query gave. The caller's action is
 * wrapped, and the wrapper sorts each result before the action sees it.
 */
#include "battle/entities/effects/EntitiesInTouch.h"

#include "battle/core/stage/AreaSensor.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "utils/geometry/TouchExtensions.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core::EntitiesInTouch {

std::vector<vx::ObjectRef<DamageableEntity>> InSimulationOrder(std::vector<vx::ObjectRef<DamageableEntity>> entities) {
    // Both keys are read through the references, so each entry must be alive at this point.
    std::stable_sort(entities.begin(), entities.end(), [](const auto& a, const auto& b) {
        if (a->Type() != b->Type()) return a->Type() < b->Type();
        return a->EntityProcessingId() < b->EntityProcessingId();
    });
    return entities;
}

void Perform(DamageableEntity* entity, float margin,
             std::function<void(const std::vector<vx::ObjectRef<DamageableEntity>>&)> action) {
    Utils::ExtensionMethods::PerformOnObjectsInTouch<DamageableEntity>(
        entity, margin,
        std::function<void(const std::vector<vx::ObjectRef<DamageableEntity>>&)>(
            [action = std::move(action)](const std::vector<vx::ObjectRef<DamageableEntity>>& found) {
                action(InSimulationOrder(found));
            }));
}

} // namespace Vexlings::Game::Battlefield::Core::EntitiesInTouch
