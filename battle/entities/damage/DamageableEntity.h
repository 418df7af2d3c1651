#pragma once
// The component that makes a battlefield body able to take damage: animals, their weapons, fired
// projectiles, fortress blocks, the terrain, drops and special-move items. It owns the body's hit
// points out of a maximum, its classification and damage target, the physical make-up of its rigid
// bodies (material, density, total mass), its damage steps and its queue of damage and healing.
//
// It is an entity of the physics world: it registers when it wakes, is initialised over its first
// world updates in three stages (classification; material and masses; total mass and durability)
// and is then updated once per awake world step in processing-id order. Everything that changes hit
// points, masses or densities happens inside those ordered updates, in the order given here, so
// both devices of a match reach the same values.

#include "battle/core/stage/IOutOfBoundsHandler.h"
#include "battle/entities/damage/CollisionDetector.h"
#include "battle/entities/damage/Damage.h"
#include "battle/entities/damage/DamageableEntityStatus.h"
#include "battle/entities/EntityType.h"
#include "battle/entities/damage/TotalDamage.h"
#include "battle/presentation/effects/SpecialEffectType.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/DamageTarget.h"
#include "models/staticdata/MaterialType.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/Delegate.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class FixedJoint2DComponent;
class Joint2DComponent;
class PhysicsMaterial2D;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
class Transform;
class Tween;
} // namespace Engine

namespace Vexlings::Models {
class IPhysicalModifier;
}

#include <deque>
#include <functional>

namespace Vexlings::Game::Battlefield::Core {

class AreaSensor;
class IAudioEmitter;
class IDamageableAppearance;
class IPlayerControlled;
class Opponent;

class DamageableEntity : public Engine::ComponentBase<DamageableEntity>,
                         public IProcessedInPhysicWorldUpdate,
                         public IOutOfBoundsHandler {
public:
    using DamageModifier = vx::Delegate<Core::Damage(DamageableEntity*, Core::Damage)>;

    static constexpr int DESTRUCTION_DELAY = 2;
    static constexpr float MIN_DAMAGE_FOR_EFFECTS = 2.5f;
    static constexpr float MIN_DAMAGE_FOR_SOUNDS = 2.5f;
    static constexpr float DEFAULT_LINEAR_DRAG = 0.0f;
    static constexpr float DEFAULT_ANGLE_DRAG = 0.75f;
    static constexpr float SPEED_THRESHOLD_TO_USE_HIT_INSTEAD_OF_DESTROYED_FX = 600.0f;
    static constexpr Engine::Quaternion DefaultDestructionEffectQuaternion = Engine::Quaternion::identity();
    // Every damage type, in the order a queue is applied.
    static constexpr std::array<Models::DamageType, 5> DAMAGE_TYPES{
        Models::DamageType::Fire, Models::DamageType::Electric, Models::DamageType::Explosion,
        Models::DamageType::Impact, Models::DamageType::Heal};
    // The header of the tab-separated damage log; the battle controller resets it when a match starts.
    static constexpr const char* DAMAGE_LIST_HEADER = "sep=\t\nTime\tDamage\tEntity\tRemaining HP\tGlobal damage";
    static std::string DamageList;

    DamageableEntity();
    ~DamageableEntity() override;

    // Editor-set settings.
    bool AvoidEffectsOnDestruction = false;
    // The hit effect the body shows, and the colour of its impact and destruction particles.
    SpecialEffectType CollisionEffect = SpecialEffectType::None;
    Engine::Color ParticlesColor = Engine::Color::white();
    Models::MaterialType Material = Models::MaterialType::Bamboo;
    // Computed at initialisation except for drops and special-move items.
    float MaxDurability = std::numeric_limits<float>::infinity();
    bool UseEditorSpecifiedMassAndDurability = false;
    MassCalculationMode MassCalculation = MassCalculationMode::AutoMass;

    template <class V>
    static void Fields(V& v) {
        v.Value("AvoidEffectsOnDestruction", &DamageableEntity::AvoidEffectsOnDestruction);
        v.Value("CollisionEffect", &DamageableEntity::CollisionEffect);
        v.Value("ParticlesColor", &DamageableEntity::ParticlesColor);
        v.Value("Material", &DamageableEntity::Material);
        v.Value("MaxDurability", &DamageableEntity::MaxDurability);
        v.Value("UseEditorSpecifiedMassAndDurability", &DamageableEntity::UseEditorSpecifiedMassAndDurability);
        v.Value("MassCalculation", &DamageableEntity::MassCalculation);
    }

    // --- Readable state
    float CurrentDurability() const noexcept { return _currentHitPoints; }
    float CurrentDurabilityRatio() const noexcept;
    int CurrentDamageStep() const;
    // PhysicsException "This DamageableEntity has not been initalized yet" before it is computed.
    float TotalMass() const;
    DamageableEntityStatus Status() const noexcept { return _status; }
    EntityType Type() const noexcept { return _entityType; }
    Models::DamageTarget TargetType() const noexcept { return _targetType; }
    int DurabilitySteps() const noexcept { return _durabilitySteps; }
    bool JustSwitchedDamageStep() const noexcept { return _justSwitchedDamageStep; }
    bool IsOutsideBounds() const override { return _isOutsideBounds; }
    // Whether the stage bound leaves this entity alone: what the owner's function answers, no
    // without one (a boomerang ignores every bound).
    bool ShouldIgnoreBounds(const StageBound& stageBound) const override;
    void SetBoundsIgnoreFunction(std::function<bool(const StageBound&)> function) { _boundsIgnoreFunction = std::move(function); }
    // The make-up found at initialisation names a material (which ApplyMaterialInfo needs).
    bool HasMaterial() const;
    // The component of the same object that belongs to a side, if any (none once it is destroyed).
    IPlayerControlled* PlayerControlledEntity() const noexcept;
    // The side the entity's damage counts for: its player-controlled component's owner, or, once
    // that component is gone (a weapon released by its dead animal), the side it belonged to.
    vx::ObjectRef<Opponent> DamageOwner() const;
    // The damage applied in the latest damage processing, in the row of the target type; none until
    // the entity is running.
    const TotalDamage* LastFrameDamage() const noexcept { return _lastFrameDamage ? &*_lastFrameDamage : nullptr; }
    const std::vector<vx::ObjectRef<Engine::Joint2DComponent>>& ConnectedJoints() const noexcept { return _connectedJoints; }
    // Every rigid body of the entity with its detector, in the order found.
    const std::vector<std::pair<vx::ObjectRef<Engine::Rigidbody2D>, vx::ObjectRef<CollisionDetector>>>& Rigidbodies() const noexcept {
        return _rigidbodies;
    }
    // The trigger copies of the body's colliders that find what touches it: made on first reading,
    // one per active collider of the bodies (joint colliders left out), and kept; none for an entity
    // without bodies or hit points.
    const std::vector<vx::ObjectRef<AreaSensor>>& AreaSensors();
    // Where the body's hit and destruction sounds come from: the emitter component of its own
    // object (an animal), else one over its material's sounds made at initialisation; none for a
    // material without sounds.
    IAudioEmitter* SoundEmitter() const;
    void SetSoundEmitter(std::shared_ptr<IAudioEmitter> emitter);
    // The least real-time seconds between two hit sounds.
    float AudioIntervalBetweenSounds() const noexcept { return _audioIntervalBetweenSounds; }
    // The transform that stands for the body's position (an animal's "Body" child).
    Engine::Transform* ObjectTransform() const;
    void SetObjectTransform(Engine::Transform* transform);

    // --- Damage
    // Queues damage (healing for Heal, with a positive amount). Nothing for 0; a non-finite amount is
    // refused with a log. Blocks, weapons and the other fortress items take the match's damage
    // modifier; animals, projectiles and healing do not.
    void Damage(float damage, Models::DamageType type);
    void Damage(float damage, Models::DamageType type, Engine::Vector2 contactPosition, Engine::Vector2 impactDirection);
    // Remembers the strongest hit of the step.
    void SetDamageEffect(float intensity, std::optional<Engine::Vector2> contactPosition = std::nullopt,
                         std::optional<Engine::Vector2> impactDirection = std::nullopt);
    // ArgumentNullException "damageModifier" for an empty modifier.
    void AddDamageModifier(const DamageModifier& damageModifier);
    void RemoveDamageModifier(const DamageModifier& damageModifier);
    void ClearDamageModifiers();
    std::size_t DamageModifierCount() const noexcept { return _damageModifiers.size(); }
    // Queues exactly the damage that takes the entity's hit points to 0, whatever the match's damage
    // modifier (an invulnerable entity first gets 1 hit point of 1).
    void Destroy();
    void MakeInvulnerable();

    // --- Physical make-up (inside the physics world's updates only)
    void ChangeMaxDurability(float maxDurability, std::optional<float> currentHitPoints = std::nullopt);
    void ApplyMaterialInfo(const Models::IPhysicalModifier* modifier = nullptr,
                           bool forceInitializingTotalMassAndDurabiltyImmediately = false);
    void ChangeTotalMass(float newTotalMass);
    void ChangeAngularDrag(float angularDrag);
    void MultiplyDensity(float densityModifier);
    // Takes the bodies, joints and colliders out and hides the sprites; the entity keeps its hit
    // points and stays registered.
    void Freeze();
    // Called by the stage bounds when the body leaves the stage.
    void SetOutsideGameArea() override;

    // Applied at the start of the next running update (the last call wins).
    void SetLayer(int newLayer, bool applyToNestedDamageableEntities = true, std::optional<int> onlyIfItMatchesLayer = std::nullopt);
    // Queues an action for the start of the next running update, where the queued actions run first
    // in first out, each in isolation (a failure is logged and the next one runs); actions queued by
    // them run in the same pass.
    void CallOnNextUpdate(std::function<void()> action);

    // The entity's collisions, raised in its running update once per collision report queued by its
    // detectors since the previous update, in ascending collision-solving order. The first handler
    // makes the detectors queue, the last one taken off stops them.
    void AddCollidedHandler(const CollisionDetector::CollisionHandler& handler);
    void RemoveCollidedHandler(const CollisionDetector::CollisionHandler& handler);
    // The reports waiting for the next running update; none while nothing listens.
    std::size_t QueuedCollisionCount() const noexcept { return _collisionsDetected ? _collisionsDetected->size() : 0; }

    // Raised when the entity is removed.
    vx::Event<DamageableEntity*> Destroyed;
    // Raised once per damage type applied in an update, with the applied amount (negative for
    // healing) and the type after the modifiers.
    vx::Event<DamageableEntity*, Core::Damage> DamageReceived;

    // --- The physics world's entity
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }
    // Switching it on or destroying it lowers its dormancy (see OnEnable and OnDestroy).
    bool WakesWhenSwitchedOnOrDestroyed() const noexcept override { return true; }
    void InitializeInFixedUpdate(int entityProcessingId) override;
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }

    void Awake() override;
    // Switched on, it has its next update again, whoever switched it on.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Once destroyed: lets go of destroyed parts, of queued actions, modifiers and handlers.
    void ReleaseReferences() override;

protected:
    float _currentHitPoints = std::numeric_limits<float>::infinity();

private:
    void DetermineEntityType();
    void InitializePhysicalProperties();
    void InitializeTotalMassAndDurability();
    // The body's sound emitter and its interval between hit sounds, by entity type.
    void ChooseSoundEmitter();
    void RecalculateTotalMass();
    // The one static-data material of that name; an error when none or several have it.
    std::int32_t FindMaterialId(const std::string& materialName) const;
    float UpdateDamage();
    void DeliverQueuedCollisions();
    void QueueCollision(std::shared_ptr<CollisionDetector::CollisionDetails> details);
    void ReportDamage(Core::Damage damage);
    void SwitchDamageStepIfNeeded();
    // The looks and sounds of an applied damage: hit effects, camera shake, the hit sound, the
    // squash. Real time and the engine's random numbers only; a failure is logged and the damage
    // processing goes on.
    void ApplyEffects(Core::Damage damage);
    // False when the feedback stops there (an invulnerable animal is not squashed either).
    bool PlayHitSound(float amount);
    void PlayDestructionSound();
    void PlayDestructionEffects();
    // The squash of a block's sprite, harder the harder the hit.
    void Squash(float amount);
    void HandleDestruction();
    void EnsureInPhysicWorldUpdates() const;

    static std::map<std::int32_t, vx::ObjectRef<Engine::PhysicsMaterial2D>>& MaterialsCache();

    std::optional<TotalDamage> _lastFrameDamage;
    std::optional<std::vector<vx::ObjectRef<AreaSensor>>> _sensors;
    EntityType _entityType = EntityType::Undetermined;
    DamageableEntityStatus _status = DamageableEntityStatus::Uninitialized;
    std::vector<IDamageableAppearance*> _damageableAppearances;
    int _durabilitySteps = 1;
    int _entityProcessingId = 0;
    std::shared_ptr<Models::IPhysicalModifier> _physicalModifier;
    int _previousDamageStep = 1;
    vx::ObjectRef<Engine::SpriteRenderer> _sprite;
    int _destructionDelay = DESTRUCTION_DELAY;
    float _destructionEffectIntensity = 0.0f;
    std::optional<int> _newLayerToSet;
    bool _applyNewLayerToNested = true;
    std::optional<int> _onlyIfItMatchesLayer;
    vx::ObjectRef<Engine::Rigidbody2D> _firstRigidbody;
    std::queue<std::function<void()>> _actionsToCallOnTheNextUpdate;
    bool _justSwitchedDamageStep = false;
    // The object whose transform stands for the body.
    vx::ObjectRef<Engine::SceneObject> _objectTransform;
    std::vector<std::pair<vx::ObjectRef<Engine::Rigidbody2D>, vx::ObjectRef<CollisionDetector>>> _rigidbodies;
    float _totalMass = std::numeric_limits<float>::quiet_NaN();
    // The component that belongs to a side, checked alive before use, and the side it last had.
    vx::ObjectRef<Engine::Component> _playerControlledComponent;
    vx::ObjectRef<Opponent> _lastKnownOwner;
    vx::Event<std::shared_ptr<CollisionDetector::CollisionDetails>> _collidedEvent;
    std::optional<std::vector<std::shared_ptr<CollisionDetector::CollisionDetails>>> _collisionsDetected;
    vx::ObjectRef<Engine::SpriteRenderer> _deformingSprite;
    Engine::Vector3 _defaultSpriteScale = Engine::Vector3::one();
    // The running squash and the hit it shows.
    vx::ObjectRef<Engine::Tween> _squash;
    float _squashAmount = 0.0f;
    Models::DamageTarget _targetType = Models::DamageTarget::Fortress;
    std::vector<vx::ObjectRef<Engine::Joint2DComponent>> _connectedJoints;
    std::vector<DamageModifier> _damageModifiers;
    // Each body's mass as found at initialisation, by body.
    std::map<const Engine::Rigidbody2D*, float> _editorSpecifiedMass;
    float _maxDamageThisFrame = 0.0f;
    // Real-time seconds between two hit effects, and the time before which none starts.
    float _intervalBetweenEffects = 0.5f;
    float _timeOfNextEffect = 0.0f;
    // The same for hit sounds; the interval follows the entity type.
    float _audioIntervalBetweenSounds = 1.0f;
    float _timeOfNextSound = 0.0f;
    // The emitter made for the body, or the component of its object that is one.
    std::shared_ptr<IAudioEmitter> _ownSoundEmitter;
    vx::ObjectRef<Engine::Component> _soundEmitterComponent;
    // The animal's kind, for its sounds.
    std::optional<Models::AnimalType> _animalType;
    Engine::Vector2 _hitPosition;
    Engine::Vector2 _hitDirection;
    std::mutex _damageLock;
    std::vector<Core::Damage> _damageToApply;
    // Whether _damageToApply holds anything: the update of every step looks here before it locks.
    std::atomic<bool> _hasDamageToApply{false};
    bool _isOutsideBounds = false;
    std::function<bool(const StageBound&)> _boundsIgnoreFunction;
    // A material lookup that failed is reported once; the entity then goes on without a material.
    bool _materialLookupFailed = false;
    bool _handlingDestruction = false;
};

} // namespace Vexlings::Game::Battlefield::Core
