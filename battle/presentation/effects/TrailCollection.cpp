/*
 * Keeps the trails of shot projectiles on the battlefield after the projectiles are gone and fades
 * them turn by turn. Bind listens to the shooters, HandleShooting to each projectile fired, and
 * KeepTrailsOf collects the trails once that projectile is destroyed. The slots hold trails by
 * age, newest in slot 0, and FadeTrails moves them on by one at each turn start.
 */
#include "battle/presentation/effects/TrailCollection.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/fighters/Shooter.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/TrailRenderer.h"

namespace Vexlings::Game::Battlefield {

TrailCollection::TrailCollection() = default;
TrailCollection::~TrailCollection() = default;

void TrailCollection::AddTrail(const vx::ObjectRef<Engine::TrailRenderer>& trail) {
    if (!trail.alive() || !Enabled) return;
    // Kept until faded out, where it was when its projectile went.
    trail->SetEmitting(false);
    trail->SetTime(Engine::TrailRenderer::kForever);
    // Moved out of the projectile's hierarchy, so that the trail does not go with it.
    trail->gameObjectPtr()->SetParent(gameObjectPtr(), true);
    _slots[0].push_back(trail);
}

void TrailCollection::FadeTrails() {
    for (const auto& trail : _slots[kSlots - 1])
        if (trail.alive()) Engine::Destroy(trail->gameObjectPtr());
    // Runs from the oldest slot down, so each slot is moved on before it is overwritten; the other
    // way round, new trails would pass through all slots in one turn.
    for (std::size_t slot = kSlots - 1; slot > 0; --slot) {
        _slots[slot] = std::move(_slots[slot - 1]);
        for (const auto& trail : _slots[slot]) {
            if (!trail.alive()) continue;
            Engine::Color tint = trail->tintColor();
            // Set, not multiplied, so visibility depends on the slot alone.
            tint.a = kSlotVisibility[slot];
            trail->SetTintColor(tint);
        }
    }
    // A moved-from container has no guaranteed content, so it is emptied before new trails arrive.
    _slots[0].clear();
}

void TrailCollection::Awake() {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    Core::Match* match = Core::Match::Singleton();
    match->TurnStarting.Subscribe(VX_BIND(this, &TrailCollection::FadeTrails));
    // Without the sides there are no shooters to listen to yet, so binding waits for the match.
    if (match->SidesInitialized()) Bind();
    else match->MatchInitialized.Subscribe(VX_BIND(this, &TrailCollection::Bind));
}

void TrailCollection::OnDestroy() {
    if (Core::Match::IsCurrentlyInstanced()) {
        Core::Match* match = Core::Match::Singleton();
        match->TurnStarting.Unsubscribe(VX_BIND(this, &TrailCollection::FadeTrails));
        match->MatchInitialized.Unsubscribe(VX_BIND(this, &TrailCollection::Bind));
    }
    for (const auto& shooter : _shooters)
        if (shooter.alive()) shooter->Shooting.Remove(VX_BIND(this, &TrailCollection::HandleShooting));
    _shooters.clear();
    for (auto& slot : _slots) slot.clear();
}

void TrailCollection::Bind() {
    // Binding twice would hook each shooter twice and collect the same trails again.
    if (IsDestroyed() || _bound || !Core::Match::IsCurrentlyInstanced()) return;
    _bound = true;
    for (const auto& side : Core::Match::Singleton()->Sides()) {
        if (!side.alive()) continue;
        for (const auto& [type, animal] : side->Animals) {
            if (!animal.alive() || !animal->Shooter.alive()) continue;
            animal->Shooter->Shooting.Add(VX_BIND(this, &TrailCollection::HandleShooting));
            _shooters.push_back(animal->Shooter);
        }
    }
}

void TrailCollection::HandleShooting(Engine::SceneObject* projectile, Core::Shooter* /*shooter*/, float /*directionAngle*/,
                                     float /*power*/) {
    if (projectile == nullptr) return;
    if (const auto component = projectile->GetComponent<Core::Projectile>(); component.alive())
        component->Destroyed.Add(VX_BIND(this, &TrailCollection::KeepTrailsOf));
}

void TrailCollection::KeepTrailsOf(Core::Projectile* projectile) {
    // A projectile may still be flying when this collection goes, as OnDestroy unhooks only the
    // shooters.
    if (projectile == nullptr || IsDestroyed()) return;
    for (const auto& trail : projectile->GetComponentsInChildren<Engine::TrailRenderer>(true)) AddTrail(trail);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::TrailCollection);
