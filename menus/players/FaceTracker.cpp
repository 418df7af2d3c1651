/*
 * Copies a battle animal's health percentage into a preview whenever the animal's body is damaged
 * or destroyed. Create is the way in: it checks both ends, builds the tracker and subscribes it,
 * and both handlers end in Refresh. The handlers capture the shared pointer, so the tracker
 * outlives the caller's own copy.
 */
#include "menus/players/FaceTracker.h"

#include "battle/entities/damage/Damage.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "ui/players/AnimalPreview.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {

// Gives "null" for a dead reference, so the warning shows which of the two arguments is missing.
template <class T>
std::string NameOf(const vx::ObjectRef<T>& component) {
    return component.alive() && component->gameObjectPtr() ? component->gameObjectPtr()->name() : std::string("null");
}

} // namespace

FaceTracker::FaceTracker(vx::ObjectRef<Core::Animal> animal, vx::ObjectRef<AnimalPreview> preview)
    : _animal(std::move(animal)), _preview(std::move(preview)) {}

std::shared_ptr<FaceTracker> FaceTracker::Create(vx::ObjectRef<Core::Animal> animal, vx::ObjectRef<AnimalPreview> preview) {
    if (!animal.alive() || !preview.alive()) {
        Engine::Debug::LogWarning(vx::Format("Cannot create a FaceTracker: arguments are null. Animal: {0}, preview: {1}",
                                             NameOf(animal), NameOf(preview)));
        return nullptr;
    }
    // Plain new, because std::make_shared can't reach the private constructor.
    std::shared_ptr<FaceTracker> tracker(new FaceTracker(std::move(animal), std::move(preview)));
    const vx::ObjectRef<Core::DamageableEntity>& body = tracker->_animal->Material;
    // Without a live body nothing is subscribed, and the tracker lasts only as long as the caller
    // holds it.
    if (body.alive()) {
        // The body's events own the tracker; they are emptied when the body goes.
        body->DamageReceived += vx::Event<Core::DamageableEntity*, Core::Damage>::Handler::FromCallable(
            "FaceTracker.RefreshAfterAnimalDamage",
            [tracker](Core::DamageableEntity* entity, Core::Damage damage) { tracker->RefreshAfterAnimalDamage(entity, damage); });
        body->Destroyed += vx::Event<Core::DamageableEntity*>::Handler::FromCallable(
            "FaceTracker.RefreshAfterAnimalDead", [tracker](Core::DamageableEntity* entity) { tracker->RefreshAfterAnimalDead(entity); });
    }
    return tracker;
}

void FaceTracker::RefreshAfterAnimalDamage(Core::DamageableEntity*, const Core::Damage&) { Refresh(); }

void FaceTracker::RefreshAfterAnimalDead(Core::DamageableEntity*) { Refresh(); }

void FaceTracker::Refresh() {
    // Either end may have gone by the time an event arrives. Health is read from the animal and
    // not worked out from the damage, so no running total is needed.
    if (!_animal.alive() || !_preview.alive()) return;
    _preview->SetCurrentHealthPercent(_animal->CurrentHealthPercentage());
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls
