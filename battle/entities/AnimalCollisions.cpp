/*
 * Switches collisions between one projectile and one side's animals, pair by pair. It finds the
 * side in the current match, then walks its living animals and hands each matching pair of
 * colliders to the physics engine.
 */
#include "battle/entities/AnimalCollisions.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"

#include "base/types/ObjectRef.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/colliders/Collider2DComponent.h"

#include <string>

namespace Vexlings::Game::Utils::Geometry2dExtensions {

using Engine::Collider2DComponent;
using Engine::SceneObject;

void IgnoreCollisionWithAnimals(const SceneObject* projectile, Models::ScreenSide side, bool ignoreThem) {
    using Battlefield::Core::Match;
    if (projectile == nullptr || !Match::IsCurrentlyInstanced()) return;
    const Match* match = Match::Singleton();
    vx::ObjectRef<Battlefield::Core::Opponent> opponent;
    // There is no early exit, so if several living sides matched, the last would be used.
    for (const auto& candidate : match->Sides())
        if (candidate.alive() && candidate->Side == side) opponent = candidate;
    if (!opponent.alive()) return;

    // Collected once, because the same set is paired with each body and head below.
    const auto projectileColliders = projectile->GetComponentsInChildren<Collider2DComponent>(true);
    for (const auto& [type, animal] : opponent->Animals) {
        if (!animal.alive() || animal->IsDead()) continue;
        for (const auto& animalCollider : animal->GetComponentsInChildren<Collider2DComponent>(true)) {
            const std::string& name = animalCollider->gameObject()->name();
            // Parts are recognised by the exact, case-sensitive name of the object holding the
            // collider; a renamed part would be skipped silently.
            if (name != "Body" && name != "Head") continue;
            // A projectile with 2 colliders against 3 living animals, each with one body and one
            // head collider, takes 2 * 3 * 2 = 12 calls.
            for (const auto& projectileCollider : projectileColliders)
                Engine::Physics2D::IgnoreCollision(*animalCollider, *projectileCollider, ignoreThem);
        }
    }
}

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
