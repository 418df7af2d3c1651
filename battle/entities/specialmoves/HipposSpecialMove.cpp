/*
 * Shakes the fortress without moving any ground: a fixed box under it gets a surface speed that
 * swings back and forth. Initialize builds the box once and leaves it inactive;
 * ActivateSpecialAbility places it under the fortress, wakes what stands there and works out how
 * fast the amplitude grows. PerformFixedUpdate then drives speed and amplitude step by step and
 * puts the box away at the end. Both methods rely on the objects Initialize created.
 */
#include "battle/entities/specialmoves/HipposSpecialMove.h"

#include "battle/core/Opponent.h"
#include "battle/entities/Stage.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/effectors/SurfaceEffector2D.h"

#include <cmath>
#include <numbers>

namespace Vexlings::Game::Battlefield::Core {

Engine::SceneObject* HipposSpecialMove::ShakingGround() const {
    return _shakingGroundGO.alive() ? _shakingGroundGO.get() : nullptr;
}

float HipposSpecialMove::SurfaceSpeed() const { return _shakingGroundEffector.alive() ? _shakingGroundEffector->speed() : 0.0f; }

void HipposSpecialMove::Initialize() {
    const auto rival = Rival();
    const std::string sideName = rival.alive() ? Models::ToString(rival->Side) : std::string("RightSide");
    _shakingGroundGO = Engine::SceneObject::Create(sideName + " Shaking Terrain");
    _shakingGroundGO->SetParent(gameObjectPtr(), true);
    // A static body stays put under load, so only the effector's surface speed acts on what stands
    // on it.
    _shakingGroundGO->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
    _shakingGroundCollider = _shakingGroundGO->AddComponent<Engine::BoxCollider2DComponent>();
    auto ground = _shakingGroundGO->AddComponent<DamageableEntity>();
    // No finite amount of damage adds up to this durability.
    ground->MaxDurability = std::numeric_limits<float>::infinity();
    ground->SetObjectTransform(&_shakingGroundGO->transform());
    // The ground hits like the central terrain does.
    const auto central = Engine::SceneObject::Find("Central Terrain");
    // Without a central terrain, or without the component on it, the ground keeps the component's
    // own defaults.
    const auto centralEntity = central ? central->GetComponent<DamageableEntity>() : vx::ObjectRef<DamageableEntity>();
    if (centralEntity.alive()) {
        ground->ParticlesColor = centralEntity->ParticlesColor;
        ground->CollisionEffect = centralEntity->CollisionEffect;
        ground->Material = centralEntity->Material;
    }
    _shakingGroundEffector = _shakingGroundGO->AddComponent<Engine::SurfaceEffector2D>();
    _shakingGroundEffector->forceScale = EffectorForceScale;
    _shakingGroundEffector->speedVariation = EffectorSpeedVariation;
    _shakingGroundEffector->useContactForce = EffectorUseContactForce;
    _shakingGroundGO->SetLayer(static_cast<int>(Utils::Layers::Ground));
    // Stays out of the physics until the activation has given it a place and a size.
    _shakingGroundGO->SetActive(false);
}

void HipposSpecialMove::ActivateSpecialAbility() {
    _isActive = true;
    Fortress* fortress = RivalFortress();
    if (fortress == nullptr) throw vx::InvalidOperationException("HipposSpecialMove needs the rival's fortress");
    const Engine::Rect bounds = fortress->GetFortressBounds(true);
    // Reaches two units past the fortress on each side.
    const Engine::Vector2 size(bounds.size().x + 4.0f, 6.0f);
    // The box is 6 high, so its centre lies 3 below its top. With the terrain at 0 the centre is
    // at -3 + 0.005 + 0.02 = -2.975, which puts the top at 0.025, just clear of the terrain.
    _center = Engine::Vector2(bounds.center().x, ((Stage::Singleton()->TerrainHeight() - 3.0f) + GroundHeight) + ContactClearance);
    _shakingGroundGO->transform().SetPosition(Engine::Vector3(_center.x, _center.y, 0.0f));
    _shakingGroundCollider->SetSize(size);
    _shakingGroundGO->SetActive(true);
    // Bodies at rest on the terrain sleep, and a new ground does not wake them: what stands on it is
    // woken so that the ground carries it.
    const Engine::Vector2 reach(size.x, size.y + 2.0f);
    // Raised by 1 and 2 taller than the ground, the search box shares its bottom and reaches 2
    // above its top. Colliders without a body have nothing to wake.
    for (Engine::Collider2DComponent* collider : Engine::Physics2D::OverlapBoxAll(_center + Engine::Vector2(0.0f, 1.0f), reach, 0.0f))
        if (Engine::Rigidbody2D* body = collider->attachedRigidbody()) body->WakeUp();
    _activeDuration = AvailableDuration();
    _activeRange = AvailableIntensity();
    SecondsToEnsureAwake = _activeDuration;
    // Doubled so that the peak comes at half the duration. An intensity of 4 over 5 seconds gives
    // 4 * 0.025 / 5 * 2 = 0.04 per step, which reaches 4 after 100 of the 200 steps.
    _activeRangeIncrease = ((_activeRange * 0.025f) / _activeDuration) * 2.0f;
    // The rumble grows to its peak halfway through the shaking, louder the more the bar was
    // overcharged, and fades a second after it; the cruel overlay lasts as long as the shaking.
    PlayGrowingAmbientSound(_activeDuration + 1.0f, _activeDuration * 0.5f, _activeDuration * 0.5f,
                            VariablePowerBar().OverchargePercent() * 0.2f + 0.8f, true);
    SetupCruelMove(SecondsToEnsureAwake, true, 0.25f);
}

void HipposSpecialMove::PerformFixedUpdate() {
    if (!_isActive) return;
    constexpr float pi = std::numbers::pi_v<float>;
    // This is sin(2 * pi * t) times the amplitude: full speed one way at t = 0.25, zero at 0.5 and
    // full speed the other way at 0.75. The first step gives 0, as time and amplitude both start
    // there.
    const float speed = std::sin((_currentTime * pi) + (_currentTime * pi)) * _currentRange;
    if (_shakingGroundEffector.alive()) _shakingGroundEffector->SetSpeed(speed);
    _currentRange += _activeRangeIncrease;
    _currentTime += 0.025f;
    // The end is tested before the peak, so the last step resets the state instead of turning the
    // growth around. Past the peak the sign flips and the same amount is taken off at each step.
    if (_currentTime >= _activeDuration) {
        _isActive = false;
        _currentTime = 0.0f;
        _currentRange = 0.0f;
        if (_shakingGroundEffector.alive()) _shakingGroundEffector->SetSpeed(0.0f);
        if (_shakingGroundGO.alive()) _shakingGroundGO->SetActive(false);
    } else if (_currentRange > _activeRange) {
        _activeRangeIncrease = -_activeRangeIncrease;
    }
    // Passing the mark shakes the camera and moves the mark one second on, which spaces the shakes
    // about a second apart.
    if (_currentTime > _nextCameraShake) {
        if (const auto camera = SmoothCamera2D::OfMainCamera(); camera.alive()) camera->AddShake(AvailableIntensity() + 1.0f);
        _nextCameraShake = _currentTime + 1.0f;
    }
}

void HipposSpecialMove::ReleaseReferences() {
    VariableIntensitySpecialMove::ReleaseReferences();
    _shakingGroundGO = {};
    _shakingGroundCollider = {};
    _shakingGroundEffector = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::HipposSpecialMove);
