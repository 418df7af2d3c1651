/*
 * Trigger callbacks only record what crossed the bound, and the handlers are told later, from
 * UpdateEntity, when the world steps. ActivateOnTriggerEnter lets exactly one of the two callbacks
 * through to HandleCollider, which filters the collider, finds its handler and queues it. Queuing
 * also clears the idle flag, which UpdateEntity sets again once it finds the queue empty.
 */
#include "battle/core/stage/StageBound.h"

#include "battle/entities/damage/CollisionDetector.h"
#include "runtime/logging/MatchLoggerExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

// The nearest out-of-bounds handler on the object or its parents, with the component behind it.
std::pair<IOutOfBoundsHandler*, vx::ObjectRef<Engine::Component>> FindHandler(const Engine::SceneObject& object) {
    // The walk starts at the object itself, so its own handler wins over one on a parent.
    for (const Engine::SceneObject* at = &object; at != nullptr; at = at->parent().get()) {
        for (const auto& component : at->GetComponents<Engine::Component>())
            if (auto* handler = dynamic_cast<IOutOfBoundsHandler*>(component.get())) return {handler, component};
    }
    return {nullptr, {}};
}

const IInitializedInPhysicWorldUpdate* AsEntity(const IOutOfBoundsHandler* handler) {
    return dynamic_cast<const IInitializedInPhysicWorldUpdate*>(handler);
}

} // namespace

void StageBound::OnTriggerEnter2D(Engine::Collider2DComponent* other) {
    if (ActivateOnTriggerEnter) HandleCollider(other);
}

void StageBound::OnTriggerExit2D(Engine::Collider2DComponent* other) {
    if (!ActivateOnTriggerEnter) HandleCollider(other);
}

void StageBound::HandleCollider(Engine::Collider2DComponent* collider) {
    if (collider == nullptr || collider->IsDestroyed() || !collider->enabled()) return;
    const Engine::SceneObject* object = collider->gameObjectPtr();
    if (object == nullptr || object->IsDestroyed()) return;
    auto [handler, owner] = FindHandler(*object);
    if (handler == nullptr) return;
    if (CheckForObjectSpecificIgnore && handler->ShouldIgnoreBounds(*this)) return;
    // Entity 3 with body 7 gives 3 * 65536 + 7 = 196615, so entries sort by entity first and body
    // second. The detector is looked up on the collider's own object, not the handler's; without
    // one the low part stays 0.
    int key = handler->EntityProcessingId() << 16;
    if (const auto detector = object->GetComponent<CollisionDetector>()) key += detector->BodyId();
    // Several colliders of one body may report before the next step; the first entry stands.
    if (_objectsToDestroy.contains(key)) return;
    _objectsToDestroy.emplace(key, Queued{handler, owner});
    SetIdle(false);
    Utils::MatchLoggerExtensions::LogMatchInfo(AsEntity(handler), "EXIT FROM STAGE: IOutOfBoundsHandler enqueued for processing");
}

bool StageBound::UpdateEntity() {
    // Mostly nothing has left the stage since the last step: the world then passes the bound by
    // until something leaves.
    if (_objectsToDestroy.empty()) {
        SetIdle(true);
        return false;
    }
    for (const auto& [key, queued] : _objectsToDestroy) {
        // The owner must be tested before the handler is called, since the raw pointer cannot show
        // that its component was destroyed while queued. IsOutsideBounds is asked again for each
        // entry because one entity may be queued under several bodies.
        if (queued.handler == nullptr || !queued.owner.alive() || queued.handler->IsOutsideBounds()) continue;
        Utils::MatchLoggerExtensions::LogMatchInfo(AsEntity(queued.handler), "EXIT FROM STAGE: calling IOutOfBoundsDestroyable.SetOutsideGameArea()");
        queued.handler->SetOutsideGameArea();
    }
    _objectsToDestroy.clear();
    return false;
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::StageBound);
