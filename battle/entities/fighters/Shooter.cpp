/*
 * Turns an order to fire, an angle and a power, into projectiles launched in the physics world.
 * Shoot queues one order for each projectile template of the holder's weapon; UpdateEntity takes
 * the front order once its delay has run out, and Fire copies the template, aims it and gives it
 * its launch velocity. The templates are inactive copies, built at the first update or the first
 * Shoot, whichever comes first. A reload counter ties orders to turns: Shoot refuses while it is
 * not zero and raises it afterwards, and the end of the owner's turns brings it down.
 */
#include "battle/entities/fighters/Shooter.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/core/Match.h"
#include "battle/core/BattleDisplays.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/core/ai/IAimCalculator.h"
#include "battle/entities/behaviours/CustomBehaviourRegistry.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "runtime/ValueHelpers.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Weapon.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/extensions/TransformExtensions.h"
#include "utils/geometry/Axis.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Canvas.h"
#include "utils/geometry/Layers.h"
#include "utils/geometry/TransformAspect.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Models::Extensions::ExtensionMethods::KeepSomeDecimalPlacesOnly;

// Ceiling of the reload counter that Shoot sets: a reload time of 300 would give 301 and is held
// at 255.
constexpr std::int32_t kMostTurnsToReload = 255;

// Gives an empty string for a missing holder, weapon or name, so that building the error text in
// Shoot cannot itself fail on one of them.
std::string WeaponName(const Animal* holder) {
    return holder && holder->Weapon ? holder->Weapon->Name().value_or(std::string()) : std::string();
}

} // namespace

// The timer starts as a placeholder of 0 because its real value comes from the shot, which may
// only be read after the null check in the body.
Shooter::ShootingDirections::ShootingDirections(std::shared_ptr<Models::Shot> shootType, std::int16_t directionDeg,
                                                std::uint8_t appliedPower)
    : _timeToShoot(0) {
    if (!shootType) throw vx::ArgumentNullException("shootType");
    _timeToShoot = Utils::FixedStepPeriodicOperation::FromSeconds(shootType->Delay, 0.0f);
    // The argument is moved from here, so the delay has to be read before this line and the
    // projectile looked up through ShootType after it.
    ShootType = std::move(shootType);
    DirectionDeg = static_cast<float>(directionDeg);
    // Maps the byte to a fraction from 0 to 1 with two decimals: 200 / 255 = 0.7843 becomes 0.78.
    // The 256 possible powers thus fall on at most 101 values, and neighbouring powers can fire
    // identically.
    AppliedPower = KeepSomeDecimalPlacesOnly(static_cast<float>(appliedPower) / 255.0f, 2);
    ProjectileType = Models::Extensions::ModelNavigationExtensions::GetProjectile(*ShootType);
}

// A copy fires its own orders: its field list (in the header) gives it the settings only; its
// projectile templates, its holder and its queue of shots are made again, and nothing of a match in
// play goes with it.
Shooter::Shooter() = default;
Shooter::~Shooter() = default;

// The templates and waiting orders are cleared outright, while _templatesMade keeps its value:
// once built, templates are not built again after this call.
void Shooter::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Holder);
    drop.Remap(_referenceBody);
    drop.Remap(_templatesRoot);
    _projectiles.clear();
    _shootsToFire.clear();
    Shooting.Clear();
}

// Empty while there is no living holder, so callers test the result with alive() before using it.
vx::ObjectRef<Opponent> Shooter::Owner() const { return Holder.alive() ? Holder->Owner() : vx::ObjectRef<Opponent>(); }

// Scales the direction by the power, then by the shot's modifier, then by the standard one. A
// power of 0.5 with a shot modifier of 2 leaves the direction's length unchanged before the
// standard modifier. Power outside 0 to 1 is clamped. The products are taken one after the other;
// merging the factors could change the last bits of the floating-point result, and with them the
// flight.
Engine::Vector3 Shooter::GetShootingImpulse(float directionAngleRad, float appliedPower, const Models::Shot& shot) {
    const Engine::Vector3 d = Utils::Geometry2dExtensions::RadToVector3(directionAngleRad);
    const float q = KeepSomeDecimalPlacesOnly(std::clamp(appliedPower, 0.0f, 1.0f), 4);
    Engine::Vector3 v(d.x * q, d.y * q, d.z * q);
    v = Engine::Vector3(v.x * shot.PowerModifier, v.y * shot.PowerModifier, v.z * shot.PowerModifier);
    v = Engine::Vector3(v.x * STANDARD_POWER_MODIFIER, v.y * STANDARD_POWER_MODIFIER, v.z * STANDARD_POWER_MODIFIER);
    return v;
}

// Maps power 0 to 1 onto volume 0.5 to 1, so the weakest shot is still heard at half volume.
float Shooter::ShootingVolume(float powerFraction) { return powerFraction * 0.5f + 0.5f; }

void Shooter::Awake() {
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->RegisterNewEntity(this);
    for (const auto& component : gameObjectPtr()->components())
        if (auto* calculator = dynamic_cast<AI::IAimCalculator*>(component.get())) {
            // The first component that implements the interface wins; any later one is ignored.
            _aimCalculator = calculator;
            break;
        }
}

void Shooter::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    // A holder that is already set is kept; otherwise the animal on the parent object is taken.
    // Without either, the weapon has no owner and MakeTemplates builds nothing.
    if (!Holder.alive())
        if (const auto parent = gameObjectPtr()->parent()) Holder = parent->GetComponent<Animal>();
    if (Holder.alive()) {
        // The starting count is the plain reload time, without the extra turn that Shoot adds: a
        // reload time of 2 starts at 2 here but becomes 3 after a shot.
        if (Holder->Weapon && Holder->Weapon->StartsUnloaded) TurnsNeededToReload = Holder->Weapon->ReloadTime;
        Holder->Died.Add(VX_BIND(this, &Shooter::HandleAnimalDied));
    }
    // Warns only when both sounds are missing. One alone is accepted, since each is tested before
    // it is played.
    if (!StartShootingSound.alive() && !ProjectileSound.alive())
        Engine::Debug::LogWarning(vx::Format("Weapon {0} has no shooting sounds assigned", gameObjectPtr()->name()), this);
    // Fire launches from this body's position and falls back to the transform when there is none.
    _referenceBody = gameObjectPtr()->GetComponentInChildren<Engine::Rigidbody2D>(true);
    if (Match::IsCurrentlyInstanced()) {
        Match::Singleton()->TurnEnded.Subscribe(VX_BIND(this, &Shooter::ReloadWeapons));
        // Remembered so that OnDestroy takes back only a subscription that was really made.
        _subscribedToTurns = true;
    }
}

// Undoes what the set-up did, testing each partner first because the match, the holder or the
// physics world may already be gone. The templates' root was created without a parent, so it does
// not go with this object and is destroyed explicitly.
void Shooter::OnDestroy() {
    if (_subscribedToTurns && Match::IsCurrentlyInstanced()) Match::Singleton()->TurnEnded.Unsubscribe(VX_BIND(this, &Shooter::ReloadWeapons));
    if (Holder.alive()) Holder->Died.Remove(VX_BIND(this, &Shooter::HandleAnimalDied));
    if (_templatesRoot.alive()) Engine::Destroy(_templatesRoot);
    if (PhysicWorld::IsCurrentlyInstanced() && _entityProcessingId != 0) PhysicWorld::DeregisterEntity(this, false);
}

void Shooter::MakeTemplates() {
    // Set before anything can fail: a missing holder or weapon, or an exception further down, is
    // not retried at the next update or order.
    _templatesMade = true;
    if (!Holder.alive() || !Holder->Weapon) return;
    const bool rightSide = Owner().alive() && Owner()->Side == Models::ScreenSide::RightSide;
    for (const auto& shot : Models::Extensions::ModelNavigationExtensions::GetShoots(*Holder->Weapon)) {
        // Fire finds the template by the shot's id, so two shots of one weapon may not share an
        // id.
        if (_projectiles.contains(shot->Id()))
            throw vx::ArgumentException(vx::Format("An item with the same key has already been added. Key: {0}", shot->Id()));
        const auto model = Models::Extensions::ModelNavigationExtensions::GetProjectile(*shot);
        if (!model) throw vx::ArgumentNullException("projectile");
        const auto source = AssetsDatabase::ResourceManager::Projectiles().Get(model->Id(), this, true);
        // An inactive copy: it wakes, and joins the physics world, only as a fired projectile.
        if (!_templatesRoot.alive()) {
            _templatesRoot = Engine::SceneObject::Create(gameObjectPtr()->name() + " projectile templates");
            _templatesRoot->SetActive(false);
        }
        auto copy = Engine::Instantiate(*source, Engine::Vector3(0.0f, 0.0f, -0.1f), Engine::Quaternion::identity(), _templatesRoot.get());
        copy->SetActive(false);
        copy->SetName(source->name());
        // Every fired shot is a battle projectile with its damageable body, the body first so that
        // it has its total mass when the projectile applies its impulse.
        if (!copy->GetComponent<Projectile>()) {
            if (!copy->GetComponent<DamageableEntity>()) copy->AddComponent<DamageableEntity>();
            copy->AddComponent<Projectile>();
        }
        // Mirrored once on the template, so each projectile copied from it for the right side
        // comes out mirrored already.
        if (rightSide) Utils::ExtensionMethods::Flip(copy->transform(), Utils::TransformAspect::Scale, Utils::Axis::Y);
        Utils::ExtensionMethods::SetPhysicalLayerRecursively(copy.get(), static_cast<int>(Utils::Layers::ProjectileEarly), true, true);
        const auto& registry = CustomBehaviourRegistry::Shared();
        // Behaviours are added last, when the copy already has its damageable body, its projectile
        // component and its layer.
        for (const std::string& behaviour : model->KnownBehaviors(registry)) registry.AddTo(behaviour, *copy);
        _projectiles.emplace(shot->Id(), std::make_pair(shot, copy));
    }
}

// Takes the angle in degrees and the power as a byte. Nothing leaves the weapon here: the orders
// wait in the queue until UpdateEntity finds them due.
void Shooter::Shoot(std::int16_t angle, std::uint8_t power) {
    if (TurnsNeededToReload != 0) {
        const vx::InvalidOperationException error(vx::Format(
            "{0} Vexling of {1} Player cannot shoot because its weapon ({2}) needs {3} more turn(s) to reload!",
            Holder.alive() ? ToString(Holder->Type) : std::string(), Owner().alive() ? ToString(Owner()->Side) : std::string(),
            WeaponName(Holder.get()), TurnsNeededToReload));
        // The match is told before the throw, so the refusal reaches it even if a caller swallows
        // the exception.
        if (Match::IsCurrentlyInstanced()) Match::Singleton()->NotifyBlockingError(std::make_exception_ptr(error));
        throw error;
    }
    _lastAngle = angle;
    _lastPower = power;
    // An order can arrive before the first update. Building here, ahead of the queue and the
    // counter, means that a failure leaves both untouched.
    if (!_templatesMade) MakeTemplates();
    // Each template gets its own order with the same angle and power; the delays and deviations of
    // the shots are what set them apart.
    for (const auto& [id, entry] : _projectiles) _shootsToFire.emplace_back(entry.first, angle, power);
    SetIdle(false);
    // Saturates: a weapon that reloads for ever never counts back to loaded.
    const std::int32_t reloadTime = Holder.alive() && Holder->Weapon ? Holder->Weapon->ReloadTime : 0;
    // The extra 1 makes even a reload time of 0 block a second order until a turn of the owner has
    // been counted; a reload time of 2 gives 3.
    TurnsNeededToReload = std::min(reloadTime + 1, kMostTurnsToReload);
    if (StartShootingSound.alive())
        Utils::AudioPlayer::Play(StartShootingSound, transform().position(), ShootingVolume(static_cast<float>(power) / 255.0f), 10, 1.0f);
    // Looks only: the side's bar shows the reload starting.
    if (const auto owner = Owner(); owner.alive() && owner->Ui && Holder.alive()) owner->Ui->NotifyWeaponFired(Holder->Type);
}

// Only the front order is asked whether it is due, so at most one shot leaves per update, and an
// order with a long delay holds back those queued behind it.
bool Shooter::UpdateEntity() {
    if (!_templatesMade) MakeTemplates();
    if (_shootsToFire.empty() || !_shootsToFire.front().IsTimeToShoot()) return UpdateWithoutFiring();
    ShootingDirections directions = std::move(_shootsToFire.front());
    // Removed before firing, so an exception in Fire cannot leave the order at the front to be
    // fired again.
    _shootsToFire.pop_front();
    Fire(std::move(directions));
    return false;
}

void Shooter::Fire(ShootingDirections directions) {
    const Models::Shot& shot = *directions.ShootType;
    float dev = shot.Deviation;
    if (shot.MaxRandomAdditionalDeviation != 0.0f) {
        // Drawn from the match's generator, and only for shots with a random part. Adding or
        // dropping a draw would shift the numbers that later callers receive.
        const float r = Match::GetRandomNumber(1.0f);
        // Subtracting 0.5 centres the spread on the fixed deviation: with a maximum of 10, a draw
        // of 0.75 adds 2.5 degrees and a draw of 0.25 takes 2.5 away.
        dev = dev + ((r + (-0.5f)) * shot.MaxRandomAdditionalDeviation);
    }
    const float z = KeepSomeDecimalPlacesOnly(dev == 0.0f ? directions.DirectionDeg : directions.DirectionDeg + dev, 2);
    const auto& projectileTemplate = _projectiles.at(shot.Id()).second;
    Engine::Vector2 start;
    if (_referenceBody.alive()) {
        start = _referenceBody->position();
    } else {
        const Engine::Vector3 p = transform().position();
        start = Engine::Vector2(p.x, p.y);
    }
    // The template is inactive and so is its copy, which leaves time to fill in the projectile
    // before it wakes.
    auto copy = Engine::Instantiate(*projectileTemplate, Engine::Vector3(start.x, start.y, -0.027f),
                                    Utils::ExtensionMethods::GetQuaternionSAFE(z));
    copy->SetName(projectileTemplate->name());
    Utils::MatchLogger::LogFormat("Shooting {0} projectile:\nSHOOTING DIRECTIONS: direction: {1:G9}&deg;, power: {2:G9}\nINSTANTIATED "
                                  "IN: position: {3:G9}, {4:G9}\nTARGET ROTATION: {5:G9}&deg; (deviation: {6:G9}&deg;)",
                                  projectileTemplate->name(), directions.DirectionDeg, directions.AppliedPower, start.x, start.y, z, dev);
    const auto projectile = copy->GetComponent<Projectile>();
    if (!projectile) throw vx::NullReferenceException(vx::Format("{0} has no Projectile component", projectileTemplate->name()));
    // Rotation and side are set before activation, so they are already there when the projectile
    // wakes.
    projectile->InitialRotation = z;
    projectile->OwnerSide = Owner();
    copy->SetActive(true);
    // Degrees to radians, deviation included: 47.5 degrees becomes 0.829. The impulse and the
    // listeners of Shooting use this same rounded angle.
    const float a = KeepSomeDecimalPlacesOnly(z * 0.017453292f, 4);
    const Engine::Vector3 impulse = GetShootingImpulse(a, directions.AppliedPower, shot);
    // Setting this after activation is still in time, because the projectile applies it only two
    // world updates after joining the world.
    projectile->FiringImpulse = Engine::Vector2(impulse.x, impulse.y);
    if (_shootingAnimationInhibitedThreshold < PhysicWorld::Time()) {
        // The muzzle flash, once for a burst of shots: looks only, so it never stops the shot.
        try {
            const Engine::Vector3 direction = impulse.normalized();
            SpecialEffectManager::Play("Shoot", transform().position() + direction, z, directions.AppliedPower);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
        // Moved forward even when the effect failed, so a broken effect is logged once per delay
        // and not for each shot of a burst.
        _shootingAnimationInhibitedThreshold = PhysicWorld::Time() + SHOOTING_ANIMATION_REPEAT_DELAY;
    }
    if (ProjectileSound.alive())
        Utils::AudioPlayer::Play(ProjectileSound, transform().position(), ShootingVolume(directions.AppliedPower), 6, 1.0f);
    // Raised last, so listeners receive a projectile that is active and has its side and impulse.
    // The angle they get is in radians.
    Utils::ExtensionMethods::SafeInvoke(Shooting, copy.get(), this, a, directions.AppliedPower);
}

void Shooter::ReloadWeapons() {
    // Leaving at zero keeps the counter from going negative, which Shoot would also take as still
    // reloading.
    if (TurnsNeededToReload == 0 || !Match::IsCurrentlyInstanced()) return;
    const Match& match = *Match::Singleton();
    const vx::ObjectRef<Opponent> owner = Owner();
    if (!owner.alive() || match.PlayerInTurn().get() != owner.get() || match.PlayedTurns().empty()) return;
    const auto& turns = match.PlayedTurns();
    // Walks back from the newest turn to the owner's latest one, passing over empty entries and
    // the other side's turns. That one turn decides: if it was consumed the counter drops by one,
    // if not it stays, and older turns are never looked at.
    for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn) {
        if (!*turn || (*turn)->AttackingPlayer.get() != owner.get()) continue;
        if ((*turn)->Consumed) --TurnsNeededToReload;
        return;
    }
}

// Orders still waiting for their delay are dropped with the animal. Projectiles already fired are
// objects of their own and are not touched here.
void Shooter::HandleAnimalDied(Animal* /*animal*/) {
    // Out of the world first, so that nothing of the simulation still counts on this weapon when the
    // interface learns that it can no longer aim with it.
    _shootsToFire.clear();
    if (const auto owner = Owner(); owner.alive() && owner->Ui) owner->Ui->RemoveShooter(*this);
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::DeregisterEntity(this, false);
}

// Reached with an empty queue or with a front order that is not due yet. In the second case the
// shooter must not go idle, or the waiting order would no longer be checked.
bool Shooter::UpdateWithoutFiring() {
    // Between orders there is nothing to count down: the world passes the shooter by until Shoot.
    SetIdle(_shootsToFire.empty());
    return false;
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Shooter);
