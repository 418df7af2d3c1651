/*
 * Sets fire to the damageable entities in touch with a projectile when its StoppedMoving event
 * fires. Initialize subscribes Ignite and OnBeforeDestroyed takes it off again, so both must name
 * the same binding. Ignite lights the entities first and only then plays sound and effect, whose
 * exceptions end in a warning.
 */
#include "battle/entities/projectiles/Firestarter.h"

#include "assets/ResourceManager.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/effects/EntitiesInTouch.h"
#include "battle/entities/fighters/Projectile.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "runtime/ValueHelpers.h"
#include "runtime/logging/MatchLoggerExtensions.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

void Firestarter::Initialize() {
    if (_projectile.alive()) _projectile->StoppedMoving.Add(VX_BIND(this, &Firestarter::Ignite));
}

void Firestarter::Ignite(Projectile*, bool) {
    if (!_projectile.alive() || !_material.alive()) return;
    Utils::MatchLoggerExtensions::LogMatchInfo(_material.get(), "Firestarter component is igniting");
    // Held in a local so that the callback captures a plain float instead of this; the touch query
    // and the burning both get this one value.
    const float intensity = FireIntensity;
    EntitiesInTouch::Perform(_material.get(), intensity, [intensity](const std::vector<vx::ObjectRef<DamageableEntity>>& touching) {
        for (const auto& item : touching)
            if (item.alive()) BurningBlock::SetOnFire(item.get(), intensity);
    });
    // Looks and sound: a missing clip or effect changes nothing of the fire.
    try {
        const auto clip = AssetsDatabase::ResourceManager::GetAmbientSound(AssetsDatabase::SoundType::Fire, this,
                                                                           AssetsDatabase::CompositeSoundType::Start);
        // The default FireIntensity of 0.2 passes 0.8 as the first argument, and 0.25 already
        // passes 1.
        const float volume = Models::Extensions::ExtensionMethods::FullLerp(4.0f * FireIntensity, 0.0f, 1.0f, 0.5f, 1.0f);
        if (clip.alive()) Utils::AudioPlayer::Play(clip, std::nullopt, volume, 8);
        // The effect is placed at the body's position if there is a live one, else at this
        // object's own transform.
        const auto body = GetComponentInChildren<Engine::Rigidbody2D>(true);
        const Engine::Vector2 at = body.alive() ? body->position() : Engine::Vector2(transform().position().x, transform().position().y);
        SpecialEffectManager::Play("FirePropagate", Engine::Vector3(at.x, at.y, 0.0f), Engine::Quaternion::identity(), 3.0f);
    } catch (...) {
        Engine::Debug::LogWarning("Unable to show the fire start", this);
    }
}

bool Firestarter::OnBeforeDestroyed() {
    // A binding left behind would let a later stop call into a component that is gone.
    if (_projectile.alive()) _projectile->StoppedMoving.Remove(VX_BIND(this, &Firestarter::Ignite));
    return BaseProjectileBehaviour::OnBeforeDestroyed();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Firestarter);
