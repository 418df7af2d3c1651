/*
 * Gives icon parts their shared behaviour: Show stores the mission and refreshes, and a part's
 * Refresh then reads the mission's parameters through the index operator.
 */
#include "assets/looks/MissionIconComponent.h"

#include "models/missions/Mission.h"
#include "models/missions/MissionConditionAssignment.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <string>

namespace Vexlings::Game::Menu {

using Models::MissionCondition;

void MissionIconComponent::Show(std::shared_ptr<const Models::Mission> mission) {
    // Must be set before Refresh, which may look up the mission's parameters.
    Mission = std::move(mission);
    Refresh();
}

std::int32_t MissionIconComponent::operator[](MissionCondition condition) const {
    Models::MissionConditionAssignment assignment;
    // No mission, no assignment and an assignment without a parameter all fail alike; a stored
    // parameter of 0 is valid.
    if (Mission == nullptr || !Mission->TryGetCondition(condition, assignment) || !assignment.Parameter())
        throw vx::InvalidOperationException(
            vx::Format("{0} was asked for {1}, but current mission ({2}) does not contain any related assignment",
                       gameObjectPtr() != nullptr ? gameObjectPtr()->name() : std::string(), condition,
                       Mission != nullptr ? Mission->Id() : 0));
    return *assignment.Parameter();
}

void ImageBasedMissionIconComponent::Refresh() {
    // Without an image GetSprite is not called at all; an empty sprite is still passed on.
    if (Image.alive()) Image->SetSprite(GetSprite());
}

} // namespace Vexlings::Game::Menu
