/*
 * Carries a damageable object through its life: classifies it, gives its bodies mass and
 * durability, then collects damage and collisions and applies them in the physics world's ordered
 * update. InitializeInFixedUpdate must run first; the next two UpdateEntity calls finish mass,
 * sounds and hit points, and later calls apply damage. Damage, Destroy and QueueCollision only
 * queue work and wake the entity; UpdateDamage drains the queues, changes the hit points, reports
 * to the match and shows effects. At zero hit points it disables the component, which leads
 * through OnDisable to HandleDestruction, where the world lets the entity go and Destroyed is
 * raised.
 */
#include "battle/entities/damage/DamageableEntity.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/sounds/SoundAssets.h"
#include "battle/core/stage/AreaSensor.h"
#include "battle/entities/audio/ConstantAudioEmitter.h"
#include "battle/entities/audio/RandomlyPitchedAudioEmitter.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/CollisionDetector.h"
#include "battle/entities/damage/IDamageableAppearance.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/NumberHelpers.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/PhysicalModifier.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "utils/exceptions/PhysicsException.h"
#include "utils/extensions/EventExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/ColliderOutlineExtensions.h"
#include "utils/geometry/Layers.h"
#include "utils/geometry/MinMaxRange.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Models::DamageTarget;
using Models::DamageType;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::MatchLoggerExtensions;

// The name parts that classify an entity, in the order they are tried.
struct NamePart {
    std::string_view Part;
    EntityType Type;
};
// The first part found anywhere in the name wins, and the search is case-sensitive, so reordering
// the rows can change types. For example "W_Vexling" holds both "W_" and "Vexling" and becomes a
// Weapon, because that row comes earlier.
constexpr NamePart kNameParts[] = {
    {"_Drop", EntityType::Drop},       {"P_", EntityType::Projectile},   {"BB_", EntityType::Block},
    {"W_", EntityType::Weapon},        {"Vexling", EntityType::Animal},  {"Terrain", EntityType::Terrain},
    {"Column", EntityType::Terrain},   {"Bound", EntityType::BoundsSensor}, {"SM ", EntityType::SpecialMoveItem},
};

// "The smaller of a and b": a when a < b, else b.
float Smaller(float a, float b) { return a < b ? a : b; }

// Gives 0 when the match setup holds no id, so that an exception can still be built outside a
// match.
int CurrentMatchId() {
    const auto id = ApiProxy::MatchSetup::Id();
    return id.value_or(0);
}

} // namespace

std::string DamageableEntity::DamageList = DamageableEntity::DAMAGE_LIST_HEADER;

DamageableEntity::DamageableEntity() = default;
DamageableEntity::~DamageableEntity() = default;

// The list is built at the first call and kept, even when that call finds no bodies or no hit
// points left. Callers therefore get the sensors of the moment of the first request, not of the
// colliders as they are now.
const std::vector<vx::ObjectRef<AreaSensor>>& DamageableEntity::AreaSensors() {
    if (_sensors) return *_sensors;
    _sensors.emplace();
    if (_rigidbodies.empty() || !(_currentHitPoints > 0.0f)) return *_sensors;
    for (const auto& [body, detector] : _rigidbodies) {
        if (!detector.alive()) continue;
        for (const auto& collider : detector->GetComponentsInChildren<Engine::Collider2DComponent>()) {
            // Disabled colliders and those with "Joint" anywhere in their object's name get no
            // sensor.
            if (!collider->enabled() || collider->gameObjectPtr()->name().find("Joint") != std::string::npos) continue;
            _sensors->push_back(AreaSensor::Create(collider.get()));
        }
    }
    return *_sensors;
}

// Lets go of references whose targets are destroyed and keeps those still alive, but empties the
// pending actions, damage modifiers and event subscribers whatever their state. An entity that has
// gone through this no longer delivers collisions, since the collision queue itself is dropped.
void DamageableEntity::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_sprite);
    drop.Remap(_firstRigidbody);
    drop.Remap(_objectTransform);
    drop.Remap(_deformingSprite);
    if (_squash.alive()) _squash->Kill();
    _squash.reset();
    std::erase_if(_rigidbodies, [](const auto& pair) { return !pair.first.alive() || !pair.second.alive(); });
    std::erase_if(_connectedJoints, [](const auto& joint) { return !joint.alive(); });
    _actionsToCallOnTheNextUpdate = {};
    _damageModifiers.clear();
    drop.Remap(_playerControlledComponent);
    drop.Remap(_lastKnownOwner);
    drop.Remap(_soundEmitterComponent);
    _ownSoundEmitter.reset();
    _collidedEvent.Clear();
    if (_sensors) std::erase_if(*_sensors, [](const auto& sensor) { return !sensor.alive(); });
    _collisionsDetected.reset();
    Destroyed.Clear();
    DamageReceived.Clear();
}

std::map<std::int32_t, vx::ObjectRef<Engine::PhysicsMaterial2D>>& DamageableEntity::MaterialsCache() {
    // Shared by every damageable entity of the process: one engine material per static material.
    static std::map<std::int32_t, vx::ObjectRef<Engine::PhysicsMaterial2D>> cache;
    return cache;
}

// Called first by the methods that change mass, drag, durability or the existence of bodies,
// because both devices must make such changes at the same point of the ordered update.
void DamageableEntity::EnsureInPhysicWorldUpdates() const {
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::PhysicWorldUpdates, gameObjectPtr());
}

// --- Readable values ----------------------------------------------------------------------------

float DamageableEntity::CurrentDurabilityRatio() const noexcept {
    // Infinity divided by infinity is not a number, so an entity without a durability limit is
    // reported as full before the division is reached.
    if (std::isinf(MaxDurability)) return 1.0f;
    return _currentHitPoints / MaxDurability;
}

// Steps count from 1 (intact) to _durabilitySteps. With 3 steps, an animal at 50 of 100 gives (1 -
// 0.5) × 3 = 1.5, floor 1, step 2; at 0 the formula gives 4 and is capped to 3. Blocks square the
// ratio and so look damaged sooner: at 0.7 the square is 0.49, which gives 1.53 and step 2, where
// the plain ratio would still give step 1.
int DamageableEntity::CurrentDamageStep() const {
    if (std::isinf(_currentHitPoints)) return 1;
    float r = _currentHitPoints / MaxDurability;
    if (_entityType == EntityType::Block) r = r * r;
    const float raw = (1.0f - r) * static_cast<float>(_durabilitySteps);
    const int step = static_cast<int>(std::floor(raw)) + 1;
    return std::min(step, _durabilitySteps);
}

// Not-a-number marks a mass that has not been worked out yet. Throwing here keeps it from
// spreading silently into impact and durability calculations.
float DamageableEntity::TotalMass() const {
    if (std::isnan(_totalMass))
        throw Exceptions::PhysicsException(CurrentMatchId(), "This DamageableEntity has not been initalized yet");
    return _totalMass;
}

// The scene object is what is stored, not the transform, because its reference can tell whether
// the object still lives. The result is null once it is gone, so callers fall back to the entity's
// own transform.
Engine::Transform* DamageableEntity::ObjectTransform() const {
    return _objectTransform.alive() ? &_objectTransform->transform() : nullptr;
}

void DamageableEntity::SetObjectTransform(Engine::Transform* transform) {
    _objectTransform = transform != nullptr ? vx::ObjectRef<Engine::SceneObject>(&transform->gameObject()) : vx::ObjectRef<Engine::SceneObject>();
}

// --- Waking and the three stages ----------------------------------------------------------------

void DamageableEntity::Awake() {
    // Without an existing physics world the entity is not registered here, and asking for the
    // singleton is avoided.
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->RegisterNewEntity(this);
}

// The name decides before the components do: components are asked only when no name part matches,
// again in a fixed order. An object that neither way can classify throws, since type drives mass,
// durability, sounds and effects alike.
void DamageableEntity::DetermineEntityType() {
    const Engine::SceneObject& object = *gameObjectPtr();
    const std::string& name = object.name();
    for (const NamePart& part : kNameParts) {
        if (name.find(part.Part) != std::string::npos) {
            _entityType = part.Type;
            return;
        }
    }
    if (object.GetComponent<Projectile>()) _entityType = EntityType::Projectile;
    else if (object.GetComponent<BuildingBlock>()) _entityType = EntityType::Block;
    else if (object.GetComponent<Animal>()) _entityType = EntityType::Animal;
    else if (object.GetComponent<Shooter>()) _entityType = EntityType::Weapon;
    else throw vx::NotImplementedException("Unable to determine EntityType for " + name);
}

// The first of three stages. It finds the type, appearances, bodies and detectors, but leaves the
// bodies out of the simulation; mass and durability follow in the next two UpdateEntity calls. It
// must run before those, because they read the type and the body list collected here.
void DamageableEntity::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    DetermineEntityType();
    // Everything that is not an animal counts as fortress for the damage totals, projectiles and
    // terrain included; ReportDamage later decides which types are reported at all.
    _targetType = _entityType == EntityType::Animal ? DamageTarget::Animal : DamageTarget::Fortress;
    // Bodies whose template names no hit effect take the one of their kind.
    if (CollisionEffect == SpecialEffectType::None) {
        if (_entityType == EntityType::Projectile) CollisionEffect = SpecialEffectType::ProjectileImpact;
        else if (_entityType == EntityType::Terrain) CollisionEffect = SpecialEffectType::TerrainImpact;
        else if (_entityType == EntityType::Animal || _entityType == EntityType::Block || _entityType == EntityType::Weapon)
            CollisionEffect = SpecialEffectType::Impact;
    }

    Engine::SceneObject& object = *gameObjectPtr();
    // Every component of every block and fighter is asked what it is, and a battle has few kinds of
    // components: the engine's cast remembers each kind's answer instead of walking its classes again.
    _damageableAppearances.clear();
    for (const auto& component : object.GetComponentsInChildren<Engine::Component>())
        if (auto* appearance = Engine::ObjectCast<IDamageableAppearance>(component.get())) _damageableAppearances.push_back(appearance);
    // Without any appearance an animal has three steps and everything else one, which means no
    // visible change of step.
    _durabilitySteps = _entityType == EntityType::Animal ? 3 : 1;
    if (!_damageableAppearances.empty()) {
        // The shortest list sets the number of steps, so that every appearance has a picture for
        // each step it is asked to show. Appearances with 4 and 3 steps give 3.
        std::size_t fewest = _damageableAppearances.front()->DamageSteps().size();
        for (const IDamageableAppearance* appearance : _damageableAppearances)
            fewest = std::min(fewest, appearance->DamageSteps().size());
        _durabilitySteps = static_cast<int>(fewest);
    }
    _playerControlledComponent = {};
    // Only components on the entity's own object are looked at, and the first living one that is
    // player controlled is kept; DamageOwner asks it for the owner.
    for (const auto& component : object.components()) {
        if (Engine::ObjectCast<IPlayerControlled>(component.get()) != nullptr && !component->IsDestroyed()) {
            _playerControlledComponent = component;
            break;
        }
    }

    _rigidbodies.clear();
    for (const auto& body : object.GetComponentsInChildren<Engine::Rigidbody2D>(true)) {
        // The bodies of a nested damageable entity (an animal's weapon) are that entity's own.
        if (body->gameObjectPtr() != &object)
            if (const auto owner = body->gameObjectPtr()->GetComponentInParent<DamageableEntity>(true); owner && owner.get() != this) continue;
        // The body stays out of the simulation until InitializeTotalMassAndDurability switches it
        // on, so it cannot move or collide with a provisional mass.
        body->SetSimulated(false);
        // The mass must be recorded before automatic mass is switched on, which replaces it with
        // one worked out from the colliders. ApplyMaterialInfo needs the recorded value in the
        // modes that respect the template's mass.
        _editorSpecifiedMass[body.get()] = body->mass();
        body->SetUseAutoMass(true);
        vx::ObjectRef<CollisionDetector> detector = body->GetComponent<CollisionDetector>();
        if (!detector) detector = body->gameObjectPtr()->AddComponent<CollisionDetector>();
        // Handlers that came before the detectors hear of them through the queue like the others,
        // so that they run in the ordered update rather than in the engine's contact report.
        if (_collisionsDetected) {
            // Removing first keeps the subscription single when this detector already carried it;
            // with two, one contact would be queued and handled twice.
            detector->Collided.Remove(VX_BIND(this, &DamageableEntity::QueueCollision));
            detector->Collided.Add(VX_BIND(this, &DamageableEntity::QueueCollision));
        }
        _rigidbodies.emplace_back(body, detector);
        // An already chosen first body is kept; it serves as the fallback for the hit position and
        // for the object's transform.
        if (!_firstRigidbody) _firstRigidbody = body;
    }

    // The size of the destruction effect follows the collider area, held between 0.1 and 1. An
    // area of 2 gives 0.4, or 0.2 for a projectile, whose area is halved; an area of 5 or more
    // gives 1.
    float area = 0.0f;
    for (const auto& collider : object.GetComponentsInChildren<Engine::Collider2DComponent>())
        area += Utils::Geometry2dExtensions::Area(collider.get(), true);
    if (_entityType == EntityType::Projectile) area *= 0.5f;
    _destructionEffectIntensity = std::clamp(area / 5.0f, 0.1f, 1.0f);

    if (_entityType == EntityType::Block && !_deformingSprite)
        _deformingSprite = object.GetComponentInChildren<Engine::SpriteRenderer>(true);
    // Squash starts from this scale each time, so it has to be read while the sprite is still
    // undeformed.
    if (_deformingSprite) _defaultSpriteScale = _deformingSprite->transform().localScale();
    _status = DamageableEntityStatus::AwaitingForBasicParameters;
    SetDormant(false);
}

// Exactly one material may carry the name. None, several, or a static data cache that is not
// initialized yet all end in the exception, since a guessed material would give a wrong mass.
std::int32_t DamageableEntity::FindMaterialId(const std::string& materialName) const {
    std::int32_t found = 0;
    int matches = 0;
    if (Models::Caching::Cache::IsInitialized())
        for (const auto& material : Models::Caching::Cache::Manager().GetAll<Models::Material>())
            if (material && material->Name() == materialName) {
                found = material->Id();
                ++matches;
            }
    if (matches != 1)
        throw vx::InvalidOperationException(
            vx::Format("{0} materials named \"{1}\" in the static data, where exactly one is expected", matches, materialName));
    return found;
}

// The second stage: picks the physical modifier for the type, applies its material to the
// colliders and chooses the sounds. With UseEditorSpecifiedMassAndDurability set, the material and
// mass steps are skipped, while the transform, the sounds and the change of status still happen.
void DamageableEntity::InitializePhysicalProperties() {
    if (!UseEditorSpecifiedMassAndDurability) {
        const Engine::SceneObject& object = *gameObjectPtr();
        // A material that the static data lacks (or holds twice) is reported once; the body then
        // keeps its own colliders' make-up instead of failing the stage again at every step.
        auto defaultWithMaterial = [&](const std::string& materialName) -> std::shared_ptr<Models::IPhysicalModifier> {
            auto modifier = std::make_shared<Models::PhysicalModifier>(Models::PhysicalModifier::Default());
            try {
                modifier->SetMaterialId(FindMaterialId(materialName));
            } catch (...) {
                _materialLookupFailed = true;
                Engine::Debug::LogException(std::current_exception(), this);
                return nullptr;
            }
            return modifier;
        };
        _physicalModifier.reset();
        switch (_entityType) {
        case EntityType::Animal:
            // The assignment doubles as the test: a failed lookup leaves the modifier null, and
            // the block below that applies the material is then passed over. Organic matter counts
            // at 0.3 of its density for an animal.
            if ((_physicalModifier = defaultWithMaterial("Organic"))) _physicalModifier->SetDensityModifier(0.3f);
            break;
        case EntityType::Projectile:
            if (auto projectile = object.GetComponent<Projectile>()) _physicalModifier = projectile->Info();
            break;
        case EntityType::Weapon:
            _physicalModifier = defaultWithMaterial("Hard plastic");
            break;
        case EntityType::Block:
            if (auto block = object.GetComponent<BuildingBlock>()) _physicalModifier = block->Info();
            // The joints are gathered only for blocks; other types keep an empty list from this
            // stage.
            _connectedJoints = object.GetComponentsInChildren<Engine::Joint2DComponent>();
            break;
        case EntityType::Terrain: {
            // This sum holds only until the next stage, which recalculates the mass and then fixes
            // it at 4 for terrain.
            float mass = 0.0f;
            for (const auto& body : object.GetComponentsInChildren<Engine::Rigidbody2D>()) mass += body->mass();
            _totalMass = mass;
            break;
        }
        case EntityType::Drop:
        case EntityType::SpecialMoveItem:
            // The template's MaxDurability is used here as a modifier and later replaced by the
            // computed result. With a value of 2 and a total mass of 10, the next stage works out
            // 2 × (sqrt(100) / 10) × 200 = 400.
            if ((_physicalModifier = defaultWithMaterial(ToString(Material))))
                _physicalModifier->SetDurabilityModifier(MaxDurability);
            break;
        default:
            break;
        }
        // The material comes first because it sets the densities and with them the masses.
        // ChangeTotalMass below scales those masses to a fixed total, and the densities applied
        // afterwards would undo that.
        if (_physicalModifier && _physicalModifier->MaterialId() > 0) ApplyMaterialInfo(nullptr, false);
        // A projectile's weight depends on its density modifier alone, not on the size of its
        // colliders: a modifier of 2 gives twice the standard projectile mass.
        if (_entityType == EntityType::Projectile && _physicalModifier)
            ChangeTotalMass(_physicalModifier->DensityModifier() * Projectile::STANDARD_PROJECTILE_MASS);
        if (_entityType == EntityType::Weapon) {
            // A weapon is given almost no mass and a strong angular drag, whatever its material
            // says.
            ChangeTotalMass(0.01f);
            ChangeAngularDrag(10.0f);
        }
    }
    // A transform that was set earlier is kept; otherwise the first body's object marks where the
    // entity is.
    if (!_objectTransform && _firstRigidbody.alive()) _objectTransform = _firstRigidbody->gameObject();
    ChooseSoundEmitter();
    // The total mass is summed only at the next update, after the densities set here; until then
    // TotalMass may still throw.
    _status = DamageableEntityStatus::AwaitingForMassCalculation;
    SetDormant(false);
    MatchLoggerExtensions::LogMatchInfo(this, "InitializePhysicalProperties ended");
}

// An audio emitter on the object itself goes first; without one, an emitter is built from the
// sounds of the material. Types missing from the interval table, such as terrain, wait 1 second
// between hit sounds.
void DamageableEntity::ChooseSoundEmitter() {
    // Least real-time seconds between two hit sounds, by entity type.
    static const std::map<EntityType, float> defaultAudioIntervals{
        {EntityType::Animal, 1.5f}, {EntityType::Block, 0.5f}, {EntityType::Weapon, 0.5f}};
    // Block sounds vary within four semitones either way.
    static const float minPitchOnBlocks = Models::Extensions::ExtensionMethods::GetPitchChange(-4.0f);
    static const float maxPitchOnBlocks = Models::Extensions::ExtensionMethods::GetPitchChange(4.0f);
    _soundEmitterComponent = {};
    _ownSoundEmitter.reset();
    for (const auto& component : gameObjectPtr()->components())
        if (Engine::ObjectCast<IAudioEmitter>(component.get()) != nullptr && !component->IsDestroyed()) {
            _soundEmitterComponent = component;
            break;
        }
    if (!_soundEmitterComponent.alive()) {
        // Sounds are looks only: a body whose material has none, or whose sounds cannot be read,
        // stays silent.
        try {
            const auto assets = AssetsDatabase::ResourceManager::Materials().GetAssets(Material);
            if (const auto sounds = assets.alive() ? assets->Sounds() : vx::ObjectRef<AssetsDatabase::SoundAssets>();
                sounds.alive() && sounds->HasSounds()) {
                // Blocks get a random pitch within the limits above, the other types a constant
                // pitch of 1.
                if (_entityType == EntityType::Block)
                    _ownSoundEmitter = std::make_shared<RandomlyPitchedAudioEmitter>(sounds, minPitchOnBlocks, maxPitchOnBlocks);
                else
                    _ownSoundEmitter = std::make_shared<ConstantAudioEmitter>(sounds, 1.0f);
            }
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    const auto interval = defaultAudioIntervals.find(_entityType);
    _audioIntervalBetweenSounds = interval == defaultAudioIntervals.end() ? 1.0f : interval->second;
}

IAudioEmitter* DamageableEntity::SoundEmitter() const {
    if (_soundEmitterComponent.alive()) return Engine::ObjectCast<IAudioEmitter>(_soundEmitterComponent.get());
    return _ownSoundEmitter.get();
}

// The component reference is cleared because SoundEmitter prefers a living component, which would
// hide the emitter set here. Passing null silences the entity.
void DamageableEntity::SetSoundEmitter(std::shared_ptr<IAudioEmitter> emitter) {
    _soundEmitterComponent = {};
    _ownSoundEmitter = std::move(emitter);
}

// Gives the bodies the friction, bounce and density of a material. A given modifier is copied and
// becomes the entity's own; null reuses the present one. A material that cannot be found throws
// before any body is touched, so the bodies are not left half changed.
void DamageableEntity::ApplyMaterialInfo(const Models::IPhysicalModifier* modifier,
                                         bool forceInitializingTotalMassAndDurabiltyImmediately) {
    EnsureInPhysicWorldUpdates();
    if (modifier != nullptr)
        _physicalModifier = std::make_shared<Models::PhysicalModifier>(modifier->MaterialId(), modifier->DensityModifier(),
                                                                       modifier->DurabilityModifier());
    std::shared_ptr<Models::Material> material;
    if (_physicalModifier) {
        // A lookup that throws is treated like one that finds nothing, so callers meet a single
        // kind of exception for a missing material.
        try {
            material = Models::Extensions::ModelNavigationExtensions::GetMaterial(*_physicalModifier);
        } catch (const vx::Exception&) {
            material.reset();
        }
    }
    if (!material) throw vx::ArgumentNullException("materialInfo");

    auto& cache = MaterialsCache();
    // This is a reference into the cache, so filling it also serves the next entity of that
    // material. A cached engine material that has been destroyed is made anew, and a negative
    // friction is raised to 0.
    vx::ObjectRef<Engine::PhysicsMaterial2D>& shared = cache[material->Id()];
    if (!shared.alive())
        shared = vx::MakeObject<Engine::PhysicsMaterial2D>(material->Name().value_or(std::string()), std::max(material->Friction, 0.0f),
                                                           material->Restitution);

    const float densityModifier = _physicalModifier ? _physicalModifier->DensityModifier() : 1.0f;
    for (const auto& [body, detector] : _rigidbodies) {
        if (!body.alive() || vx::IsNullOrFakeNull(body->gameObjectPtr())) {
            // One missing body is logged and passed over; the remaining bodies still get their
            // material.
            Engine::Debug::LogException(
                Exceptions::PhysicsException(CurrentMatchId(),
                                             vx::Format("Unable to set rigidbody density: a body that should belong to {0} is null",
                                                        gameObjectPtr()->name())),
                this);
            continue;
        }
        // In the first pass the reference is the mass recorded from the template, since automatic
        // mass has replaced it on the body by then. Later calls go by the mass the body has at
        // that moment.
        float referenceMass = body->mass();
        if (_status <= DamageableEntityStatus::AwaitingForBasicParameters)
            if (const auto recorded = _editorSpecifiedMass.find(body.get()); recorded != _editorSpecifiedMass.end())
                referenceMass = recorded->second;
        if (_entityType == EntityType::Animal || _entityType == EntityType::Block) {
            // Drag is filled in only where the body has none, and angular drag only where it is
            // exactly 0.05; other values set on the body are kept.
            if (body->drag() <= 0.0f) body->SetDrag(DEFAULT_LINEAR_DRAG);
            if (body->angularDrag() == 0.05f) body->SetAngularDrag(DEFAULT_ANGLE_DRAG);
        }
        float density = 1.0f;
        switch (MassCalculation) {
        // With a density modifier of 0.5, a material density of 3 and a reference mass of 2,
        // AutoMass gives 1.5 and MultiplyAutoByEditorSpecified gives 0.5 × (2 × 3) = 3.
        case MassCalculationMode::AutoMass:
            density = densityModifier * material->Density;
            break;
        case MassCalculationMode::KeepEditorSpecified:
            // The ratio turns the automatic mass back into the wanted one: with collider densities
            // of 1, a reference mass of 6 over an automatic mass of 3 gives density 2, and so a
            // mass of 6 again.
            density = referenceMass / body->mass();
            break;
        case MassCalculationMode::MultiplyAutoByEditorSpecified:
            density = densityModifier * (referenceMass * material->Density);
            break;
        }
        // Automatic mass has to be on for the collider densities set below to decide the body's
        // mass.
        body->SetUseAutoMass(true);
        const bool kinematic = body->bodyType() == Engine::RigidbodyType2D::Kinematic;
        for (const auto& collider : body->gameObjectPtr()->GetComponentsInChildren<Engine::Collider2DComponent>(true)) {
            // A collider that already names a physics material keeps it. Kinematic bodies and
            // colliders whose object name starts with "Link" keep their density, so chain links do
            // not add to the mass with the material.
            if (!collider->sharedMaterial()) collider->SetSharedMaterial(shared);
            if (!kinematic && collider->gameObjectPtr()->name().rfind("Link", 0) != 0) collider->SetDensity(density);
        }
    }
    // A change on a running entity waits for the next update unless the caller asks for it now.
    // During the first stages neither branch needs to act, because the third stage calls the same
    // method.
    if (forceInitializingTotalMassAndDurabiltyImmediately) InitializeTotalMassAndDurability();
    else if (_status == DamageableEntityStatus::Running) CallOnNextUpdate([this] { InitializeTotalMassAndDurability(); });
}

// The third stage, and also the recalculation after a change of material. It sums the mass,
// derives the durability from type and mass, and lets the bodies into the simulation. The mass
// must come first, because the general durability formula uses it.
void DamageableEntity::InitializeTotalMassAndDurability() {
    const float d = _physicalModifier ? _physicalModifier->DurabilityModifier() : 1.0f;
    RecalculateTotalMass();
    float maxDurability = std::numeric_limits<float>::infinity();
    switch (_entityType) {
    case EntityType::Animal: {
        const auto animal = gameObjectPtr()->GetComponent<Animal>();
        const Models::AnimalType type = animal ? animal->Type : Models::AnimalType::Small;
        _animalType = type;
        float raceModifier = 1.0f;
        // Hit points are those of the animal's type times the modifier of its owner's race; 100
        // with a modifier of 1.1 gives 110. A type missing from the table counts as 100, and an
        // animal without owner or race gets a modifier of 1.
        if (animal && animal->OwnerSide.alive() && animal->OwnerSide->Race) raceModifier = animal->OwnerSide->Race->HitPointsModifier;
        const auto hitPoints = Models::Race::DefaultHitPoints.find(type);
        maxDurability = (hitPoints != Models::Race::DefaultHitPoints.end() ? hitPoints->second : 100.0f) * raceModifier;
        break;
    }
    // Weapons and terrain keep the infinite durability set above, so ordinary damage does not wear
    // them down.
    case EntityType::Weapon:
        break;
    case EntityType::Terrain:
        _totalMass = 4.0f;
        break;
    case EntityType::Projectile:
        // Before it runs, a projectile gets 120 times its durability modifier, whatever it weighs:
        // a modifier of 0.5 gives 60. Recalculated while running, it goes by its mass like a
        // block.
        if (_status != DamageableEntityStatus::Running) {
            maxDurability = 120.0f * (_physicalModifier ? _physicalModifier->DurabilityModifier() : 1.0f);
            break;
        }
        [[fallthrough]];
    default:
        // Durability grows with the square root of mass. With a modifier of 1, a mass of 10 gives
        // 200 and a mass of 40 gives 400: four times the mass, twice the durability.
        maxDurability = (d * (std::sqrt(_totalMass * 10.0f) / 10.0f)) * 200.0f;
        break;
    }
    ChangeMaxDurability(maxDurability);
    // Only now, with mass and durability settled, do the bodies take part in the simulation;
    // switching them on sooner would let them collide with unfinished values.
    for (const auto& [body, detector] : _rigidbodies)
        if (body.alive()) body->SetSimulated(true);
    _status = DamageableEntityStatus::Running;
    MatchLoggerExtensions::LogMatchInfo(this, "InitializeTotalMassAndDurability ended");
}

// Adds up the living bodies only, so destroyed ones drop out; without any the total is 0 and no
// longer not-a-number.
void DamageableEntity::RecalculateTotalMass() {
    const float old = _totalMass;
    float total = 0.0f;
    for (const auto& [body, detector] : _rigidbodies)
        if (body.alive()) total += body->mass();
    _totalMass = total;
    MatchLoggerExtensions::LogMatchInfo(this, "RECALCULATED TOTAL MASS from {0:G9} to {1:G9}", old, total);
}

// --- Physical make-up ---------------------------------------------------------------------------

void DamageableEntity::ChangeTotalMass(float newTotalMass) {
    EnsureInPhysicWorldUpdates();
    // The factor below divides by the old total, so an unknown or non-positive one is first
    // replaced by the sum of the bodies.
    if (std::isnan(_totalMass) || !(_totalMass > 0.0f)) RecalculateTotalMass();
    const float old = _totalMass;
    // One common factor keeps the proportions between bodies. Bodies of 1 and 3 brought to a total
    // of 2 are scaled by 0.5 and become 0.5 and 1.5.
    const float f = newTotalMass / _totalMass;
    for (const auto& [body, detector] : _rigidbodies)
        if (body.alive()) body->SetMass(f * body->mass());
    MatchLoggerExtensions::LogMatchInfo(this, "CHANGED TOTAL MASS from {0:G9} to {1:G9}", old, newTotalMass);
    _totalMass = newTotalMass;
}

void DamageableEntity::ChangeAngularDrag(float angularDrag) {
    EnsureInPhysicWorldUpdates();
    for (const auto& [body, detector] : _rigidbodies)
        if (body.alive()) body->SetAngularDrag(angularDrag);
}

void DamageableEntity::MultiplyDensity(float densityModifier) {
    EnsureInPhysicWorldUpdates();
    const float before = _totalMass;
    // By ascending body id, the order both devices share.
    std::vector<std::pair<std::int32_t, Engine::Rigidbody2D*>> bodies;
    // Bodies whose detector is gone are left out, since the detector is what knows the id they are
    // sorted by.
    for (const auto& [body, detector] : _rigidbodies)
        if (body.alive() && detector.alive()) bodies.emplace_back(detector->BodyId(), body.get());
    std::stable_sort(bodies.begin(), bodies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, body] : bodies) body->SetMass(body->mass() * densityModifier);
    // Summed again from the bodies rather than multiplied, because bodies left out above keep
    // their mass.
    RecalculateTotalMass();
    // A factor other than 1 that leaves the total where it was means that the bodies ignored the
    // change; it is logged and the entity carries on.
    if (densityModifier != 1.0f && _totalMass == before)
        Engine::Debug::LogException(vx::NotImplementedException("DamageableEntity.MultiplyDensity doesn't work"), this);
}

// The current hit points are lowered to the new limit but not raised to it. With 80 of 100, a
// limit of 60 leaves 60, while a limit of 200 leaves 80 unless currentHitPoints is given as well.
void DamageableEntity::ChangeMaxDurability(float maxDurability, std::optional<float> currentHitPoints) {
    EnsureInPhysicWorldUpdates();
    MaxDurability = maxDurability;
    if (currentHitPoints) _currentHitPoints = *currentHitPoints;
    if (_currentHitPoints > MaxDurability) _currentHitPoints = MaxDurability;
    SetDormant(false);
    // The sprite is looked up only when damage steps can occur. UpdateDamage also takes its
    // presence as permission to switch steps for entities that are not animals.
    if (std::isfinite(MaxDurability) && _durabilitySteps > 1 && !_sprite) {
        for (const auto& renderer : gameObjectPtr()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
            if (renderer->enabled()) {
                _sprite = renderer;
                break;
            }
        }
    }
}

// Infinite hit points are the mark that UpdateDamage reads as invulnerable: hits still reach the
// DamageReceived subscribers and the effects, but no hit points are taken and nothing is reported
// to the match. The limit must be infinite too, or the current value would be cut down to it.
void DamageableEntity::MakeInvulnerable() {
    ChangeMaxDurability(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
}

// Strips the entity of everything that takes part in physics or is drawn, but leaves its object
// and this component in place. The change of layer follows at the next update, because SetLayer
// only records it.
void DamageableEntity::Freeze() {
    EnsureInPhysicWorldUpdates();
    Engine::SceneObject& object = *gameObjectPtr();
    for (const auto& joint : object.GetComponentsInChildren<Engine::Joint2DComponent>(true)) Engine::Destroy(joint);
    for (const auto& detector : object.GetComponentsInChildren<CollisionDetector>(true)) {
        for (const auto& collider : detector->gameObjectPtr()->GetComponentsInChildren<Engine::Collider2DComponent>(true))
            Engine::Destroy(collider);
        if (detector->Body().alive()) {
            // The world has to let go of the body before it is destroyed, or it would keep an
            // entry for a body that is gone.
            PhysicWorld::DeregisterBody(detector->Body().get());
            Engine::Destroy(detector->Body());
        }
        Engine::Destroy(detector);
    }
    for (const auto& renderer : object.GetComponentsInChildren<Engine::SpriteRenderer>(true)) renderer->SetEnabled(false);
    SetLayer(static_cast<int>(Utils::Layers::None), true, std::nullopt);
    MatchLoggerExtensions::LogMatchInfo(this, "FROZEN");
}

// Without an ignore function no bound is ignored.
bool DamageableEntity::ShouldIgnoreBounds(const StageBound& stageBound) const {
    return _boundsIgnoreFunction && _boundsIgnoreFunction(stageBound);
}

void DamageableEntity::SetOutsideGameArea() {
    EnsureInPhysicWorldUpdates();
    _isOutsideBounds = true;
    // Set before the destruction is started, so that HandleDestruction plays neither particles nor
    // sound for an entity that has left the stage.
    AvoidEffectsOnDestruction = true;
    MatchLoggerExtensions::LogMatchInfo(this, "EXIT FROM STAGE: calling DamageableEntity.Destroy()");
    const auto animal = gameObjectPtr()->GetComponent<Animal>();
    // A dead animal is only frozen, which keeps its object; any other entity is sent through the
    // normal destruction at an update of its own.
    if (animal && animal->IsDead()) Freeze();
    else Destroy();
}

// Only records the wish; UpdateEntity carries it out. A second call before that update replaces
// the first, including its nesting and matching options.
void DamageableEntity::SetLayer(int newLayer, bool applyToNestedDamageableEntities, std::optional<int> onlyIfItMatchesLayer) {
    _newLayerToSet = newLayer;
    _applyNewLayerToNested = applyToNestedDamageableEntities;
    _onlyIfItMatchesLayer = onlyIfItMatchesLayer;
    SetDormant(false);
}

void DamageableEntity::CallOnNextUpdate(std::function<void()> action) {
    // Invoking an empty function would throw, so it is not queued at all.
    if (!action) return;
    _actionsToCallOnTheNextUpdate.push(std::move(action));
    SetDormant(false);
}

// --- Damage -------------------------------------------------------------------------------------

void DamageableEntity::Damage(float damage, DamageType type) {
    // Zero damage does not even wake the entity.
    if (damage == 0.0f) return;
    // A non-finite amount would make the hit points and the match's damage total meaningless on
    // both devices alike; it is a fault of whoever computed it.
    if (!std::isfinite(damage)) {
        Engine::Debug::LogError(vx::Format("Ignoring non-finite {0} damage ({1}) on {2}", type, damage, gameObjectPtr()->name()), this);
        return;
    }
    // The match's modifier scales hits on structures, but not those on animals or projectiles, and
    // not healing. With a modifier of 1.5, a hit of 20 on a block is queued as 30, on an animal as
    // 20.
    if (_entityType != EntityType::Projectile && _entityType != EntityType::Animal && type != DamageType::Heal)
        damage = Match::CurrentDamageModifier() * damage;
    {
        // The lock allows damage to be queued from another thread while UpdateDamage takes the
        // queue. The flag is set under the same lock after the entry is added, so whoever sees it
        // set finds the damage there.
        std::lock_guard lock(_damageLock);
        _damageToApply.emplace_back(damage, type);
        _hasDamageToApply.store(true, std::memory_order_release);
    }
    // Both are needed: a dormant entity is skipped by the world, and it has to be enabled to count
    // as having work and to pass through OnDisable later.
    SetDormant(false);
    SetEnabled(true);
}

// The effect is measured by the amount as given, before the match's modifier is applied to the
// queued copy.
void DamageableEntity::Damage(float damage, DamageType type, Engine::Vector2 contactPosition, Engine::Vector2 impactDirection) {
    if (damage == 0.0f) return;
    Damage(damage, type);
    SetDamageEffect(damage, contactPosition, impactDirection);
}

void DamageableEntity::SetDamageEffect(float intensity, std::optional<Engine::Vector2> contactPosition,
                                       std::optional<Engine::Vector2> impactDirection) {
    // The strongest hit since the last effects decides where and how they show: after a hit of 10,
    // one of 7 changes nothing, while another of 10 takes its place.
    if (intensity < _maxDamageThisFrame) return;
    _maxDamageThisFrame = intensity;
    // Without a contact point the first body marks the spot, and without a living body the
    // entity's own transform does.
    if (contactPosition) _hitPosition = *contactPosition;
    else if (_firstRigidbody.alive()) _hitPosition = _firstRigidbody->position();
    else {
        const Engine::Vector3 p = transform().position();
        _hitPosition = Engine::Vector2(p.x, p.y);
    }
    _hitDirection = impactDirection.value_or(Engine::Vector2());
}

// Modifiers run in the order they were added, and one added twice runs twice.
void DamageableEntity::AddDamageModifier(const DamageModifier& damageModifier) {
    if (!damageModifier) throw vx::ArgumentNullException("damageModifier");
    _damageModifiers.push_back(damageModifier);
}

void DamageableEntity::RemoveDamageModifier(const DamageModifier& damageModifier) {
    if (!damageModifier) throw vx::ArgumentNullException("damageModifier");
    // Takes out only the first match, so a modifier added twice needs two removals. One that is
    // not in the list is passed over silently.
    const auto found = std::find(_damageModifiers.begin(), _damageModifiers.end(), damageModifier);
    if (found != _damageModifiers.end()) _damageModifiers.erase(found);
}

void DamageableEntity::ClearDamageModifiers() { _damageModifiers.clear(); }

// Destruction is a fatal hit that waits in the queue, so it happens in the ordered update and not
// at the call. Modifiers are cleared first, because one that reduces damage could otherwise keep
// the entity alive. With 35 hit points left of 100, 100 is queued and UpdateDamage applies 35.
void DamageableEntity::Destroy() {
    ClearDamageModifiers();
    // The amount goes straight to the queue: the match's damage modifier scales ordinary hits, but
    // a destruction must take the last hit point whatever the modifier of the match is.
    float amount = MaxDurability;
    // No amount brings infinite hit points down to 0, so an invulnerable entity is first made
    // mortal with a single hit point.
    if (std::isinf(MaxDurability)) {
        MaxDurability = 1.0f;
        _currentHitPoints = 1.0f;
        amount = 1.0f;
    }
    {
        std::lock_guard lock(_damageLock);
        _damageToApply.emplace_back(amount, DamageType::Impact);
        _hasDamageToApply.store(true, std::memory_order_release);
    }
    SetDormant(false);
    SetEnabled(true);
}

bool DamageableEntity::HasMaterial() const { return _physicalModifier && _physicalModifier->MaterialId() > 0; }

IPlayerControlled* DamageableEntity::PlayerControlledEntity() const noexcept {
    return _playerControlledComponent.alive() && !_playerControlledComponent->IsDestroyed()
               ? Engine::ObjectCast<IPlayerControlled>(_playerControlledComponent.get())
               : nullptr;
}

// The present owner goes first; the last known one stands in when the controlling component is
// gone or has no owner at the moment, so late damage is still credited.
vx::ObjectRef<Opponent> DamageableEntity::DamageOwner() const {
    if (IPlayerControlled* controlled = PlayerControlledEntity())
        if (auto owner = controlled->Owner(); owner.alive()) return owner;
    return _lastKnownOwner;
}

void DamageableEntity::ReportDamage(Core::Damage damage) {
    if (!Match::IsCurrentlyInstanced()) return;
    // Only animals, weapons and blocks count in the match's totals; hits on terrain, projectiles
    // and drops end here.
    if (_entityType != EntityType::Animal && _entityType != EntityType::Weapon && _entityType != EntityType::Block) return;
    const vx::ObjectRef<Opponent> owner = DamageOwner();
    // An entity that nobody controls and that has never had a known owner cannot be credited, and
    // this throws. One that is controlled but has no owner yet passes on with a null owner.
    if (PlayerControlledEntity() == nullptr && !owner.alive())
        throw vx::NullReferenceException(vx::Format("{0} has no owner to report its damage for", gameObjectPtr()->name()));
    if (owner.alive()) _lastKnownOwner = owner;
    Match::Singleton()->AssignDamage(&transform(), owner.get(), _targetType, damage);
}

// The existence of the queue also records that the detectors are subscribed, so later handlers
// only join the event. Detectors that do not exist yet are linked by InitializeInFixedUpdate,
// which checks for the same queue.
void DamageableEntity::AddCollidedHandler(const CollisionDetector::CollisionHandler& handler) {
    _collidedEvent.Add(handler);
    if (_collisionsDetected) return;
    _collisionsDetected.emplace();
    for (const auto& detector : gameObjectPtr()->GetComponentsInChildren<CollisionDetector>())
        if (detector->enabled()) detector->Collided.Add(VX_BIND(this, &DamageableEntity::QueueCollision));
}

void DamageableEntity::RemoveCollidedHandler(const CollisionDetector::CollisionHandler& handler) {
    _collidedEvent.Remove(handler);
    // When the last handler leaves, the detectors are disconnected and the reports still waiting
    // are dropped with the queue.
    if (!_collidedEvent.IsEmpty() || !_collisionsDetected) return;
    for (const auto& detector : gameObjectPtr()->GetComponentsInChildren<CollisionDetector>(true))
        detector->Collided.Remove(VX_BIND(this, &DamageableEntity::QueueCollision));
    _collisionsDetected.reset();
}

// Runs inside the engine's contact report, so it only stores the details and wakes the entity; the
// handlers run later from DeliverQueuedCollisions. Reports are discarded when nobody subscribes or
// the entity is already destroyed.
void DamageableEntity::QueueCollision(std::shared_ptr<CollisionDetector::CollisionDetails> details) {
    if (!_collisionsDetected || IsDestroyed() || !details) return;
    _collisionsDetected->push_back(std::move(details));
    SetDormant(false);
    SetEnabled(true);
}

void DamageableEntity::DeliverQueuedCollisions() {
    if (!_collisionsDetected || _collisionsDetected->empty()) return;
    // Taken off the queue before any handler runs: a failing handler is logged and never makes a
    // report come again at the next update.
    std::vector<std::shared_ptr<CollisionDetector::CollisionDetails>> reports;
    reports.swap(*_collisionsDetected);
    // The engine may report contacts in differing order, so they are sorted by an order made from
    // ids to have both devices run the handlers alike. The stable sort keeps equal orders as they
    // arrived.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const auto& a, const auto& b) { return a->CollisionSolvingOrder < b->CollisionSolvingOrder; });
    for (const auto& report : reports) {
        // The other entity may have been destroyed since the contact was reported, also by a
        // handler that ran earlier in this loop.
        if (!report->CollidingEntity.alive()) continue;
        MatchLoggerExtensions::LogMatchInfo(
            report->CollidingEntity.get(),
            "Handling collision [{4}] between {0} and {1}, force: {2:G9}, relative velocity: ({3:G9}, {5:G9})", gameObjectPtr()->name(),
            report->CollidingEntity->gameObjectPtr()->name(), report->ImpactForce, report->RelativeVelocity.x,
            report->CollisionSolvingOrder, report->RelativeVelocity.y);
        // A failing handler is logged by SafeInvoke; the other reports are delivered all the same.
        try {
            Utils::ExtensionMethods::SafeInvoke(_collidedEvent, report);
        } catch (...) {
        }
    }
}

// Collisions are delivered first, so damage that their handlers queue on this entity is still
// applied in the same update. The result is the sum of what was applied, with healing counted as
// negative.
float DamageableEntity::UpdateDamage() {
    DeliverQueuedCollisions();
    float applied = 0.0f;
    std::vector<Core::Damage> queued;
    // The flag spares the lock when nothing waits. Swapping the queue out keeps the lock short,
    // and damage that handlers queue from here on waits for the next update.
    if (_hasDamageToApply.load(std::memory_order_acquire)) {
        std::lock_guard lock(_damageLock);
        queued.swap(_damageToApply);
        _hasDamageToApply.store(false, std::memory_order_relaxed);
    }
    if (!queued.empty()) {
        if (!_lastFrameDamage) _lastFrameDamage.emplace(Models::ScreenSide::LeftSide);
        TotalDamage& frame = *_lastFrameDamage;
        frame.Reset(DamageTarget::All);
        // Adding floats in another order can round to another sum, so the amounts are sorted first
        // and both devices get the same total.
        std::stable_sort(queued.begin(), queued.end(),
                         [](const Core::Damage& a, const Core::Damage& b) { return a.Amount < b.Amount; });
        for (const Core::Damage& d : queued) frame.Set(_targetType, d.Type, frame.Get(_targetType, d.Type) + d.Amount);

        // Hits of one type are applied as one sum, in the fixed order of DAMAGE_TYPES and not in
        // the order they were queued.
        for (const DamageType type : DAMAGE_TYPES) {
            const float c = frame.Get(_targetType, type);
            if (c == 0.0f) continue;
            Core::Damage d(c, type);
            // Works on a copy, because a modifier may add or remove modifiers while it runs. Each
            // one receives the result of the one before.
            const std::vector<DamageModifier> modifiers = _damageModifiers;
            for (const DamageModifier& modifier : modifiers) d = modifier(this, d);

            float f = 0.0f;
            const bool invulnerable = std::isinf(_currentHitPoints);
            if (invulnerable) f = d.Type == DamageType::Heal ? -d.Amount : d.Amount;
            else if (d.Type == DamageType::Heal) f = -Smaller(d.Amount, MaxDurability - _currentHitPoints);
            else f = Smaller(d.Amount, _currentHitPoints);
            // Recorded under the type that was queued, even if a modifier changed the type of the
            // damage itself.
            frame.Set(_targetType, type, f);
            if (f == 0.0f) continue;

            if (!invulnerable) {
                // Healing comes as a negative amount, so the same subtraction raises the hit
                // points.
                _currentHitPoints = _currentHitPoints - f;
                ReportDamage(Core::Damage(f, d.Type));
                // No step is switched on the hit that destroys the entity; its destruction effects
                // take over.
                if (_currentHitPoints > 0.0f && (_sprite || _entityType == EntityType::Animal)) SwitchDamageStepIfNeeded();
            }
            // A failing handler is logged by SafeInvoke; the damage of the other types is applied
            // all the same, since it was already taken off the queue.
            try {
                Utils::ExtensionMethods::SafeInvoke(DamageReceived, this, Core::Damage(f, d.Type));
            } catch (...) {
            }
            // Cleared only after DamageReceived was raised, so that subscribers can still see that
            // this hit changed the step.
            _justSwitchedDamageStep = false;
            ApplyEffects(Core::Damage(f, d.Type));
            applied += f;
        }
    }

    // The delay counts updates at zero hit points: with a delay of 2, two updates count it down to
    // 0 and the third destroys the object.
    if (_currentHitPoints <= 0.0f) {
        if (_destructionDelay < 1) {
            // Logged first: once destroyed, the entity can no longer describe itself in the line.
            MatchLoggerExtensions::LogMatchInfo(this, "DESTROYED: destructionDelay is over, GameObject.Destroy(gameObject)");
            // Disabling comes before destroying: it triggers OnDisable and with it
            // HandleDestruction while the object is still whole.
            SetEnabled(false);
            Engine::Destroy(gameObject());
        } else {
            --_destructionDelay;
        }
    } else {
        // With the queues worked off, the entity switches itself off, and its next UpdateEntity
        // call can mark it dormant.
        SetEnabled(false);
    }
    return applied;
}

void DamageableEntity::ApplyEffects(Core::Damage damage) {
    try {
        const float amount = damage.Amount;
        // Damage without a recorded hit shows nothing, though healing still does. A fatal hit
        // whose direction vector is short is left to the destruction effects.
        const bool nothingToShow = (_maxDamageThisFrame == 0.0f && amount >= 0.0f) ||
                                   (_currentHitPoints <= 0.0f && _hitDirection.sqrMagnitude() < SPEED_THRESHOLD_TO_USE_HIT_INSTEAD_OF_DESTROYED_FX);
        const float now = Engine::Time::realtimeSinceStartup();
        if (!nothingToShow && std::fabs(amount) > MIN_DAMAGE_FOR_EFFECTS && now > _timeOfNextEffect) {
            // The square root dampens strong hits: an amount of 15 gives an intensity of 0.5, 60
            // gives 1 and 240 gives 2.
            float i = std::sqrt(std::fabs(amount) / 60.0f);
            const Engine::Vector3 p(_hitPosition.x, _hitPosition.y, -1.0f);
            if (amount < 0.0f) {
                const Engine::Transform* body = ObjectTransform();
                // Healing shows at the body's place, since it has no point of contact.
                SpecialEffectManager::Play<HealingParticleEffect>(body != nullptr ? body->position() : transform().position(), 0.0f, i);
            } else {
                switch (CollisionEffect) {
                case SpecialEffectType::Impact: {
                    float rotation = 0.0f;
                    if (i > 0.1f) rotation = Engine::Random::Range(0.0f, 360.0f);
                    if (i > 0.3f) SpecialEffectManager::Play("Hit1", Engine::Vector3(_hitPosition.x, _hitPosition.y, 0.0f), rotation, i);
                    const float towards = _hitDirection.sqrMagnitude() > 0.0f
                                              ? Engine::Mathf::Atan2(_hitDirection.y, _hitDirection.x) * Engine::Mathf::Rad2Deg
                                              : 0.0f;
                    SpecialEffectManager::Play<ImpactParticleEffect>(p, Engine::Quaternion::Euler(0.0f, 0.0f, towards), i, ParticlesColor);
                    break;
                }
                case SpecialEffectType::ProjectileImpact:
                    if (i > 0.1f) SpecialEffectManager::Play("Hit1", p, Engine::Random::Range(0.0f, 360.0f), i);
                    break;
                case SpecialEffectType::TerrainImpact:
                    if (i > 0.1f) SpecialEffectManager::Play("GroundHit", p, Engine::Quaternion::identity(), i);
                    break;
                default:
                    break;
                }
                if (i > 0.05f && Match::IsCurrentlyInstanced()) {
                    if (const auto camera = SmoothCamera2D::OfMainCamera(); camera.alive()) {
                        // A camera that already shakes hard takes less of each new hit.
                        const float k = 7.0f / 3.0f;
                        // Up to a shake of 7/3 a hit counts in full, and beyond that it fades out:
                        // at 3.5 it counts half, and from 14/3 on it adds nothing.
                        const float s = camera->ShakeAmount() - k;
                        if (s > 0.0f) i = i * (s / -k + 1.0f);
                        if (i > 0.0f) camera->AddShake(i * 1.3f);
                    }
                }
            }
            _timeOfNextEffect = now + _intervalBetweenEffects;
        }
        if (!nothingToShow && PlayHitSound(amount)) Squash(amount);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    // Only the first type applied in an update shows the hit; later ones show only healing.
    _maxDamageThisFrame = 0.0f;
    _hitPosition = Engine::Vector2();
    _hitDirection = Engine::Vector2();
}

// The result says whether a squash may follow, not whether a sound was played: hits too weak, too
// early or without an emitter still return true. False comes only for an animal with infinite hit
// points.
bool DamageableEntity::PlayHitSound(float amount) {
    if (!(amount > MIN_DAMAGE_FOR_SOUNDS)) return true;
    const float now = Engine::Time::realtimeSinceStartup();
    if (!(now > _timeOfNextSound) || !Utils::AudioPlayer::CanPlaySfxNow()) return true;
    IAudioEmitter* emitter = SoundEmitter();
    if (emitter == nullptr || !(_currentHitPoints > 0.0f)) return true;
    // Loudness class and priority follow the share of the durability lost. A hit of 25 on a limit
    // of 100 gives v = 0.5, which is priority 10 for an animal and 2 × 5 - 11 = -1 for the others.
    float v = std::clamp(2.0f * amount / MaxDurability, 0.2f, 1.0f);
    int priority = 0;
    if (_entityType == EntityType::Animal) {
        // A dead animal's body takes no more hits worth hearing.
        if (std::isinf(_currentHitPoints)) return false;
        priority = static_cast<int>(v * 20.0f);
    } else {
        // Terrain has infinite durability, so its share would sit at the lower bound; the plain
        // amount over 100 is used instead.
        if (_entityType == EntityType::Terrain) v = std::clamp(amount / 100.0f, 0.2f, 1.0f);
        priority = 2 * static_cast<int>(v * 10.0f) - 11;
    }
    // The sound waits out its interval whether or not the emitter has something to play.
    _timeOfNextSound = now + _audioIntervalBetweenSounds;
    if (const auto sounds = emitter->Sounds(); sounds.alive() && sounds->HasSounds())
        sounds->Play(AssetsDatabase::SoundType::Hit, Engine::Vector3(_hitPosition.x, _hitPosition.y, 0.0f), 1.0f, priority,
                     emitter->PitchModifier(), AssetsDatabase::SoundSelectionType::Intensity, v, _animalType);
    return true;
}

void DamageableEntity::PlayDestructionSound() {
    // The interval between hit sounds is not consulted, so a destruction is heard even right after
    // a hit.
    if (!Utils::AudioPlayer::CanPlaySfxNow()) return;
    IAudioEmitter* emitter = SoundEmitter();
    if (emitter == nullptr) return;
    const auto sounds = emitter->Sounds();
    if (!sounds.alive() || !sounds->HasSounds()) return;
    const Engine::Transform& body = ObjectTransform() != nullptr ? *ObjectTransform() : transform();
    sounds->Play(AssetsDatabase::SoundType::Destroyed, body.position(), 1.0f, 7, emitter->PitchModifier(),
                 AssetsDatabase::SoundSelectionType::Random, 0.0f, _animalType);
}

void DamageableEntity::Squash(float amount) {
    static const Utils::MinMaxRange spriteScaleRange(10.0f, 40.0f, 0.1f, 0.2f);
    static const Utils::MinMaxRange spriteTimeRange(10.0f, 50.0f, 0.35f, 0.5f);
    if (!_deformingSprite.alive() || !(amount > spriteScaleRange.MinInput())) return;
    // A running squash is replaced only by a stronger hit; weaker or equal ones leave it to
    // finish.
    if (_squash.alive() && !_squash->isComplete() && amount <= _squashAmount) return;
    Engine::SceneObject& sprite = *_deformingSprite->gameObjectPtr();
    // Only a picture of its own is squashed: scaling an object that carries a body or a collider
    // would change the simulation.
    if (sprite.GetComponentInChildren<Engine::Rigidbody2D>(true) || sprite.GetComponentInChildren<Engine::Collider2DComponent>(true)) return;
    // The direction is turned into the sprite's own axes, so that a rotated sprite is still
    // pressed along the side that was hit.
    const Engine::Vector3 local = sprite.transform().InverseTransformDirection(Engine::Vector3(_hitDirection.x, _hitDirection.y, 0.0f));
    const auto output = [](const Utils::MinMaxRange& range, float input) {
        return std::clamp(range.GetOutput(input), range.MinOutput(), range.MaxOutput());
    };
    const float duration = output(spriteTimeRange, std::sqrt(local.x * local.x + local.y * local.y));
    const float size = output(spriteScaleRange, amount);
    _squashAmount = amount;
    if (_squash.alive()) _squash->Complete();
    // The sprite shrinks along the stronger axis of the hit and widens across it. A sideways hit
    // with size 0.15 takes a scale of 1 by 1 to 0.85 by 1.15.
    const Engine::Vector3 squashed = std::fabs(local.x) > std::fabs(local.y)
                                         ? _defaultSpriteScale + Engine::Vector3(-size, size, 0.0f)
                                         : _defaultSpriteScale + Engine::Vector3(size, -size, 0.0f);
    // Each squash starts from the default scale, or one that was cut short would leave its
    // deformation to the next.
    sprite.transform().SetLocalScale(_defaultSpriteScale);
    auto tween = Engine::Tweens::ScaleTo(sprite, squashed, duration);
    // Two yoyo loops run to the squashed scale and back, so the whole takes twice the duration and
    // ends at the default scale.
    tween->SetEase(Engine::Ease::InOutCirc).SetLoops(2, Engine::LoopType::Yoyo);
    // A finished squash is no longer running: the next hit starts its own, whatever its strength.
    _squash = tween;
}

void DamageableEntity::PlayDestructionEffects() {
    try {
        const Engine::Transform& body = ObjectTransform() != nullptr ? *ObjectTransform() : transform();
        SpecialEffectManager::Play("Puff", body.position(), body.rotation(), _destructionEffectIntensity);
        SpecialEffectManager::Play<DestructionParticleEffect>(body.position(), DefaultDestructionEffectQuaternion,
                                                              _destructionEffectIntensity, ParticlesColor);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    // The sound is heard even when the effects failed.
    try {
        PlayDestructionSound();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void DamageableEntity::SwitchDamageStepIfNeeded() {
    const int step = CurrentDamageStep();
    if (step == _previousDamageStep) return;
    _justSwitchedDamageStep = true;
    // A block loses mass as it loses steps. The old share is divided out before the new one is
    // applied, so losses do not compound and healing gives mass back. With 4 steps and a full mass
    // of 8, step 2 leaves 6 and step 3 leaves 6 / 0.75 × 0.5 = 4.
    if (_entityType == EntityType::Block) {
        const float n = static_cast<float>(_durabilitySteps);
        const float rNew = std::clamp((n - static_cast<float>(step) + 1.0f) / n, 0.0f, 1.0f);
        const float rOld = std::clamp((n - static_cast<float>(_previousDamageStep) + 1.0f) / n, 0.0f, 1.0f);
        _totalMass = 0.0f;
        for (const auto& [body, detector] : _rigidbodies) {
            if (!body.alive()) continue;
            body->SetMass(rNew * (body->mass() / rOld));
            _totalMass += body->mass();
        }
    }
    // Both devices switch at the same damage: the step and the mass it leaves belong to the log.
    Utils::MatchLogger::LogFormat("DAMAGE STEP: {0} from {1} to {2}, total mass {3:G9}", MatchLoggerExtensions::GetLogDescription(this),
                           _previousDamageStep, step, _totalMass);
    // For animals the step is recorded and flagged, but their appearances are not told from here.
    if (_entityType != EntityType::Animal)
        for (IDamageableAppearance* appearance : _damageableAppearances) appearance->SetDamageStep(step);
    _previousDamageStep = step;
}

// --- The running update -------------------------------------------------------------------------

bool DamageableEntity::UpdateEntity() {
    // Each call advances the entity by one stage at most, and true comes only from a running
    // update that applied a non-zero total. A stage that throws leaves the status as it was, so
    // the same stage is tried again at the next call.
    switch (_status) {
    case DamageableEntityStatus::AwaitingForBasicParameters:
        InitializePhysicalProperties();
        return false;
    case DamageableEntityStatus::AwaitingForMassCalculation: {
        InitializeTotalMassAndDurability();
        Models::ScreenSide side = Models::ScreenSide::LeftSide;
        if (IPlayerControlled* controlled = PlayerControlledEntity(); Match::IsCurrentlyInstanced() && controlled != nullptr) {
            if (const auto owner = controlled->Owner(); owner.alive()) {
                side = owner->Side;
                _lastKnownOwner = owner;
            } else {
                // A missing owner is only logged; the totals then start on the left side and the
                // entity runs on.
                Engine::Debug::LogError(
                    vx::Format("{0} is an IPlayerControlled ({1}), but it's still not mapped to an Owner. Cannot properly "
                               "initialize LastFrameDamage",
                               gameObjectPtr()->name(), vx::ShortTypeName(typeid(*controlled))),
                    this);
            }
        }
        _lastFrameDamage.emplace(side);
        return false;
    }
    case DamageableEntityStatus::Running: {
        // Most entities, most steps: nothing queued, still standing and switched off since their last
        // update, which would change nothing.
        if (!_newLayerToSet && _actionsToCallOnTheNextUpdate.empty() && QueuedCollisionCount() == 0 &&
            !_hasDamageToApply.load(std::memory_order_acquire) && _currentHitPoints > 0.0f && !enabled()) {
            // So until it is given work: the world skips it without calling.
            SetDormant(true);
            return false;
        }
        if (_newLayerToSet) {
            // The layer is changed before the queued actions and the damage, so both already see
            // the new one.
            Utils::ExtensionMethods::SetPhysicalLayerRecursively(gameObjectPtr(), *_newLayerToSet, true,
                                                                 _applyNewLayerToNested, _onlyIfItMatchesLayer);
            _newLayerToSet.reset();
        }
        // An action that queues another has it run in this same update, since the loop goes on
        // until the queue is empty. Each is moved out and popped before it runs, so a failing one
        // is not repeated.
        while (!_actionsToCallOnTheNextUpdate.empty()) {
            std::function<void()> action = std::move(_actionsToCallOnTheNextUpdate.front());
            _actionsToCallOnTheNextUpdate.pop();
            try {
                action();
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), this);
            }
        }
        return UpdateDamage() != 0.0f;
    }
    default:
        Engine::Debug::LogException(vx::NotSupportedException("UpdateEntity cannot be called when status is " + ToString(_status)),
                                    this);
        // A disabled entity that is still being updated is taken out of the world, which ends the
        // calls.
        if (_status == DamageableEntityStatus::Disabled) PhysicWorld::DeregisterEntity(this, true);
        return false;
    }
}

// --- Destruction --------------------------------------------------------------------------------

void DamageableEntity::HandleDestruction() {
    // The flag keeps a second run out while effects or subscribers are at work, and the Disabled
    // status does so afterwards; together they let the effects and Destroyed happen once.
    if (_handlingDestruction || _status == DamageableEntityStatus::Disabled) return;
    // When the scene is being left, everything goes at once, and neither effects nor Destroyed
    // subscribers are wanted.
    if (ExecutionFlow::IsChangingScene()) return;
    _handlingDestruction = true;
    if (ExecutionFlow::CurrentCycle() != ExecutionCycle::PhysicWorldUpdates && MatchLoggerExtensions::LogsMatchInfo())
        MatchLoggerExtensions::LogMatchInfo(this, vx::Format("{0} has been disabled during {1}. Calling method: {2}",
                                                             gameObjectPtr()->name(), ExecutionFlow::CurrentCycle(),
                                                             ExecutionFlow::GetRunningCoroutineCallerMethodDescription(false)));
    if (_entityType == EntityType::Animal) Engine::Debug::LogWarning("Playing destroy particle FX on an Animal", this);
    if (!AvoidEffectsOnDestruction) PlayDestructionEffects();
    // The world lets go of the entity and the status changes before Destroyed is raised, so
    // subscribers already meet an entity that is out of the simulation.
    PhysicWorld::DeregisterEntity(this, true);
    _status = DamageableEntityStatus::Disabled;
    SetDormant(false);
    try {
        Utils::ExtensionMethods::SafeInvoke(Destroyed, this);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    _handlingDestruction = false;
}

void DamageableEntity::OnEnable() {
    // Its update then runs at least once more and switches it off again when it has nothing to do;
    // the world, which set it aside while it was dormant, takes it back.
    SetDormant(false);
}

void DamageableEntity::OnDisable() {
    // UpdateDamage also disables entities that merely have nothing to do; the test of the hit
    // points tells those from the destroyed ones.
    if (_status == DamageableEntityStatus::Running && _currentHitPoints <= 0.0f) HandleDestruction();
}

void DamageableEntity::OnDestroy() {
    // The world takes it back if it was set aside, and lets it go at its next walk.
    SetDormant(false);
    // Covers an object destroyed while still enabled. On the usual path UpdateDamage has disabled
    // it already, and OnDisable has done the work.
    if (enabled() && _status == DamageableEntityStatus::Running && _currentHitPoints <= 0.0f) HandleDestruction();
    if (!ExecutionFlow::IsChangingScene())
        MatchLoggerExtensions::LogMatchInfo(this, "OnDestroy called (ExecutionFlow cycle: {0})", ExecutionFlow::CurrentCycle());
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::DamageableEntity);
