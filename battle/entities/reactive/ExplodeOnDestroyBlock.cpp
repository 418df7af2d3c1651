/*
 * Subscribes to the material's Destroyed event and answers it with a delayed blast at the block's
 * position.
 */
#include "battle/entities/reactive/ExplodeOnDestroyBlock.h"

#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/damage/DamageableEntity.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

void ExplodeOnDestroyBlock::Initialize() {
    if (_material.alive()) _material->Destroyed.Add(VX_BIND(this, &ExplodeOnDestroyBlock::ExplodeOnDestroy));
}

void ExplodeOnDestroyBlock::ExplodeOnDestroy(DamageableEntity*) {
    // Unsubscribing before the blast keeps this handler to one run, even if the event were raised
    // again.
    if (_material.alive()) _material->Destroyed.Remove(VX_BIND(this, &ExplodeOnDestroyBlock::ExplodeOnDestroy));
    Explode();
}

void ExplodeOnDestroyBlock::Explode() {
    // Derived classes also call this directly, so it checks for itself that the object is still
    // there before reading its transform.
    if (_power <= 0.0f || IsDestroyed() || gameObjectPtr() == nullptr) return;
    const Engine::Vector3 at = transform().position();
    Explosive::Explode(_power, Engine::Vector2(at.x, at.y), _delay, _sound, _radiusModifier, _showExplosionVfx);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::ExplodeOnDestroyBlock);
