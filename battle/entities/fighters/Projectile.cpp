/*
 * Carries one shot from launch to rest. InitializeInFixedUpdate gathers bodies, material and
 * midline; then each UpdateEntity call advances a status: one call waits, one applies the impulse,
 * and later ones run FlightStep. FlightStep opens collisions once the shot crosses its midline,
 * drives the optional boost that makes bodies heavier as they fall from their highest point, and
 * ends with CheckStop, which either destroys the projectile or turns it into ordinary stuff.
 * Boosters of the same turn share a list of multipliers for the averaged figure on screen, and a
 * locked registry of projectiles answers AnyActiveFlightOnly without a scene search.
 */
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/AnimalCollisions.h"
#include "battle/entities/behaviours/CustomBehaviourActivation.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/behaviours/CustomBehaviour.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/Stage.h"
#include "battle/core/BattleDisplays.h"
#include "models/staticdata/Projectile.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "runtime/NumberExtensions.h"
#include "utils/geometry/ColliderOutlineExtensions.h"
#include "utils/geometry/Layers.h"
#include "utils/geometry/MinMaxRange.h"
#include "utils/settings/GlobalSettings.h"
#include "utils/settings/Settings.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Loop.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Utils::MatchLoggerExtensions;

// The boost's range and steps, from the server's gameplay settings, read once per run.
struct BoostTuning {
    Utils::MinMaxRange Range;
    std::int32_t StepCount = 0;
    // False leaves shots unboosted. True guarantees a positive step count and a multiplier range
    // wider than zero, which the divisions in UpdateBoost and ShowBoost rely on.
    bool Valid = false;
};

// Made at the first use with the player's settings, then kept for the run; without a
// logged-in player there is no boost, and the settings are asked for again next time.
BoostTuning Tuning() {
    static std::optional<BoostTuning> kept;
    // A new run of the engine in the same process (the tests' runs) starts as a new process would.
    static const bool resetHooked = (Engine::Loop::AddResetHook([] { kept.reset(); }), true);
    (void)resetHooked;
    // Checked before the login, so a tuning once read stays in force even if the player logs out
    // later.
    if (kept) return *kept;
    // Without a player there are no settings to read: asked first, so that a shot of a headless
    // match does not pay for the error the settings raise then.
    if (!ApiProxy::AuthenticationManager::IsLoggedIn()) return {};
    std::shared_ptr<GlobalSettings> global;
    try {
        global = Settings::Global();
    } catch (const vx::InvalidOperationException&) {
        return {};
    }
    BoostTuning t;
    if (global) {
        const GameplaySettings& g = global->Gameplay;
        // Maps the height fallen to a multiplier: the smallest gap gives 1, the largest gives the
        // maximum multiplier.
        t.Range = Utils::MinMaxRange(g.ProjectileBoost_MinGap, g.ProjectileBoost_MaxGap, 1.0f, g.ProjectileBoost_MaxMultiplier);
        t.StepCount = g.ProjectileBoost_IncrementSteps;
        t.Valid = t.StepCount > 0 && g.ProjectileBoost_MaxGap > g.ProjectileBoost_MinGap && g.ProjectileBoost_MaxMultiplier > 1.0f;
    }
    // An invalid tuning is kept too, so unsuitable settings are not read again; only the early
    // returns above leave the next call free to try again.
    kept = t;
    return t;
}

} // namespace

// --- The boost ----------------------------------------------------------------------------------

bool Projectile::ParabolicShotBooster::IsAvailable() { return Tuning().Valid; }

// Made in the first flight step, when the projectile's bodies and material are already known. The
// first body in the list is the one whose height is followed; without a material no collision is
// heard, so the boost has no first impact to end it.
Projectile::ParabolicShotBooster::ParabolicShotBooster(Projectile& projectile) : _projectile(&projectile) {
    if (projectile._material.alive()) {
        projectile._material->AddCollidedHandler(VX_BIND(this, &ParabolicShotBooster::HandleFirstCollision));
        _subscribed = true;
    }
    if (projectile.Bodies.empty())
        Engine::Debug::LogError("Cannot initialize ParabolicShootBooster properly. Provided Projectile doesn't have any associated Rigidbody2D (" +
                                projectile.gameObjectPtr()->name() + ")");
    else
        _mainBody = projectile.Bodies.front();
    const std::int16_t turn = Match::CurrentTurnNumber();
    const void* match = Match::IsCurrentlyInstanced() ? Match::Singleton() : nullptr;
    // The list holds the multipliers of one turn of one match. The match is compared as well
    // because turn numbers repeat from match to match; its pointer serves only as an identity.
    if (turn != _currentTurn || match != _currentMatch) {
        _currentTurn = turn;
        _currentMatch = match;
        _activeBoosters.clear();
    }
    _activeBoosters.push_back(_sharedMultiplier);
}

Projectile::ParabolicShotBooster::~ParabolicShotBooster() {
    // Covers a booster dropped without an impact, whose effect would otherwise stay on the body.
    // After an impact it finds nothing left to end.
    EndBoostEffect();
    if (_subscribed && _projectile.alive() && _projectile->_material.alive())
        _projectile->_material->RemoveCollidedHandler(VX_BIND(this, &ParabolicShotBooster::HandleFirstCollision));
}

// Only notes the impact; the next UpdateBoost does the work. A hit while the shot still climbs
// means the falling stage is never entered and no mass changes.
void Projectile::ParabolicShotBooster::HandleFirstCollision(std::shared_ptr<CollisionDetector::CollisionDetails> /*details*/) {
    _status = ParabolicShotStatus::AfterFirstImpact;
}

void Projectile::ParabolicShotBooster::UpdateBoost() {
    if (!_projectile.alive() || !_mainBody.alive()) return;
    switch (_status) {
    case ParabolicShotStatus::StillLookingForZenith: {
        const float h = _mainBody->position().y;
        // An equal height still counts as climbing. The first lower reading only switches the
        // status, so masses change from the following step at the earliest.
        if (h >= _maxHeightReached) _maxHeightReached = h;
        else _status = ParabolicShotStatus::DescendingFromZenith;
        break;
    }
    case ParabolicShotStatus::DescendingFromZenith: {
        const BoostTuning tuning = Tuning();
        const float gap = _maxHeightReached - _mainBody->position().y;
        const float steps = static_cast<float>(tuning.StepCount);
        // Rounds the multiplier down to a whole step, so masses change in jumps rather than at
        // every step. With 4 steps per unit, 1.6 becomes floor(6.4) / 4 = 1.5. The clamp comes
        // first, so a gap outside the range cannot leave the allowed multipliers.
        const float m = std::floor(std::clamp(tuning.Range.GetOutput(gap), tuning.Range.MinOutput(), tuning.Range.MaxOutput()) * steps) / steps;
        if (m == _currentMultiplier) break;
        Utils::MatchLogger::LogFormat("Boost changed from {0:G9} to {1:G9} (gap: {2:G9})", _currentMultiplier, m, gap);
        _currentMultiplier = m;
        *_sharedMultiplier = m;
        const auto& bodies = _projectile->Bodies;
        // The masses are recorded once, before the first change, so multipliers never compound: a
        // body of 2 goes to 3 at 1.5 and then to 4 at 2, not to 6. A dead body takes a 0 entry to
        // keep both lists aligned by index.
        if (_bodyWeights.empty())
            for (const auto& body : bodies) _bodyWeights.push_back(body.alive() ? body->mass() : 0.0f);
        for (std::size_t i = 0; i < bodies.size() && i < _bodyWeights.size(); ++i) {
            if (!bodies[i].alive()) continue;
            bodies[i]->SetMass(m * _bodyWeights[i]);
            Utils::MatchLogger::LogFormat("Body mass changed to {0:G9} ({1})", bodies[i]->mass(), bodies[i]->gameObjectPtr()->name());
        }
        // A multiplier back at 1 still resets the masses above, but is not shown.
        if (m > 1.0f) ShowBoost(m, tuning.Range.MinOutput(), tuning.Range.MaxOutput());
        break;
    }
    case ParabolicShotStatus::AfterFirstImpact:
        // Ends the looks only; the bodies keep the mass of their last multiplier after the impact.
        // FlightStep drops the booster right after this call.
        EndBoostEffect();
        if (_ui.alive()) {
            try {
                BattleDisplays::PlayBoostImpact(*_ui, Tuning().Range.GetInverse(_currentMultiplier));
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), _projectile.get());
            }
        }
        _ui.reset();
        break;
    }
}

// The overlay shows the mean over the turn's boosters, for shots of several projectiles: 1.5 and 2
// show as 1.75. The masses always use each booster's own multiplier.
float Projectile::ParabolicShotBooster::ShownMultiplier(float multiplier) const {
    if (_activeBoosters.size() <= 1) return multiplier;
    float sum = 0.0f;
    for (const auto& booster : _activeBoosters) sum += *booster;
    return sum / static_cast<float>(_activeBoosters.size());
}

void Projectile::ParabolicShotBooster::ShowBoost(float multiplier, float minMultiplier, float maxMultiplier) {
    // Looks only: the boost itself stands whatever happens to them.
    const float ratio = Engine::Mathf::Lerp(0.1f, 1.0f, (multiplier - minMultiplier) / (maxMultiplier - minMultiplier));
    try {
        const auto fx = AssetsDatabase::ResourceManager::DamageBoostFx();
        // The effect is made once and keeps the size, opacity and direction of the first boost
        // shown; later steps change only the overlay.
        if (!_visualFx.alive() && fx.alive() && _mainBody.alive()) {
            _visualFx = Engine::Instantiate(*fx, _mainBody->gameObjectPtr(), false);
            const Engine::Vector2 velocity = _mainBody->velocity();
            // Turns the effect along the flight: a velocity of (10, -10) gives -45 degrees.
            _visualFx->transform().SetRotation(
                Engine::Quaternion::Euler(0.0f, 0.0f, Engine::Mathf::Atan2(velocity.y, velocity.x) * Engine::Mathf::Rad2Deg));
            if (const auto particles = _visualFx->GetComponentInChildren<Engine::ParticleSystem>(true); particles.alive()) {
                particles->shape().radius = ratio;
                particles->main().startColor = Engine::Color(1.0f, 1.0f, 1.0f, ratio);
                particles->Play();
            }
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), _projectile.get());
    }
    try {
        // The overlay is this device's own: it shows only to a player who has learnt of the boost.
        if (!_uiTaken && Match::IsCurrentlyInstanced() && BattleDisplays::IsBoostKnown()) {
            // Set before the overlay is asked for, so a booster asks once, even if the request
            // fails.
            _uiTaken = true;
            const auto owner = _projectile.alive() ? _projectile->Owner() : vx::ObjectRef<Opponent>();
            _ui = BattleDisplays::BoostOverlay(owner.alive() ? owner->Side : Models::ScreenSide::LeftSide);
        }
        if (_ui.alive()) BattleDisplays::ShowBoost(*_ui, ShownMultiplier(multiplier), ratio);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), _projectile.get());
    }
}

void Projectile::ParabolicShotBooster::EndBoostEffect() {
    if (!_visualFx.alive()) return;
    float duration = 0.0f;
    if (const auto particles = _visualFx->GetComponentInChildren<Engine::ParticleSystem>(true); particles.alive()) {
        // Stops new particles but lets those in the air live on; the object is destroyed only
        // after the system's duration.
        particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
        duration = particles->main().duration;
    }
    Engine::Destroy(_visualFx, duration);
    // Forgetting the effect makes a second call, such as the destructor's, do nothing.
    _visualFx.reset();
}

// --- The projectile -----------------------------------------------------------------------------

namespace {

// Every projectile in memory, whatever its state: the registry of AnyActiveFlightOnly. Templates
// may be read on a loading thread, hence the lock.
struct ProjectileRegistry {
    std::mutex lock;
    std::vector<const Projectile*> all;
};

ProjectileRegistry& Registry() {
    static ProjectileRegistry registry;
    return registry;
}

// Called from the constructor, so templates are listed as well as projectiles in the scene.
void Enlist(const Projectile* projectile) {
    ProjectileRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.all.push_back(projectile);
}

} // namespace

Projectile::Projectile() { Enlist(this); }

// Leaves the registry under its lock, so AnyActiveFlightOnly cannot read a projectile that is
// already gone.
Projectile::~Projectile() {
    ProjectileRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    std::erase(registry.all, this);
}

bool Projectile::AnyActiveFlightOnly() {
    ProjectileRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    // Read as the scene searches read: a template's tree by its own flag, any other by its place.
    return std::any_of(registry.all.begin(), registry.all.end(), [](const Projectile* projectile) {
        if (projectile->IsDestroyed() || !projectile->DestroyOnStop) return false;
        const Engine::SceneObject* object = projectile->gameObjectPtr();
        return object != nullptr && (object->isTemplate() ? object->activeSelf() : object->activeInHierarchy());
    });
}

void Projectile::DestroyFlightOnly() {
    // The registry spares the scene search when no projectile qualifies. A template can also make
    // it true; the search then decides what is really destroyed.
    if (!AnyActiveFlightOnly()) return;
    for (const auto& projectile : Engine::FindObjectsOfType<Projectile>())
        if (projectile.alive() && projectile->DestroyOnStop) Engine::Destroy(projectile->gameObjectPtr());
}

// Drops links to destroyed objects and keeps those to live ones, but clears the booster and the
// event handlers in any case.
void Projectile::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    std::erase_if(Bodies, [](const auto& body) { return !body.alive(); });
    std::erase_if(ForceApplicationPoints, [](const auto& body) { return !body.alive(); });
    drop.Remap(OwnerSide);
    drop.Remap(_material);
    _parabolicBooster.reset();
    StoppedMoving.Clear();
    Destroyed.Clear();
}

vx::ObjectRef<Opponent> Projectile::Owner() const { return OwnerSide; }

void Projectile::Awake() {
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->RegisterNewEntity(this);
}

// One live body past the line is enough. The left side's shots cross towards greater x, the right
// side's towards smaller x; a projectile without an owner is judged as a right-side one.
bool Projectile::IsBeyondMidline() const {
    const bool left = OwnerSide.alive() && OwnerSide->Side == Models::ScreenSide::LeftSide;
    for (const auto& body : Bodies) {
        if (!body.alive()) continue;
        const float x = body->position().x;
        if (left ? x > _midline : x < _midline) return true;
    }
    return false;
}

// Before the shot only the flag changes, and UpdateEntity reads it when it fires. After the shot
// the status switches at once; while a behaviour holds control, CheckStop does nothing, so the
// projectile cannot be declared stopped.
void Projectile::SetControlledByCustomBehaviour(bool value) {
    if (value == _controlledByCustomBehaviour) return;
    _controlledByCustomBehaviour = value;
    if (value && _shootingStatus == ShootingStatus::Shot) _shootingStatus = ShootingStatus::AwaitingCustomBehaviours;
    else if (!value && _shootingStatus == ShootingStatus::AwaitingCustomBehaviours) _shootingStatus = ShootingStatus::Shot;
}

void Projectile::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    Engine::SceneObject& object = *gameObjectPtr();
    // The side decides the midline and the collisions below, so set-up cannot go on without it.
    if (!OwnerSide.alive())
        throw vx::InvalidOperationException(vx::Format("Projectile Owner cannot be null ({0}:{1})", object.name(), entityProcessingId));
    std::erase_if(Bodies, [](const auto& body) { return !body.alive(); });
    if (Bodies.empty()) {
        Bodies = object.GetComponentsInChildren<Engine::Rigidbody2D>(true);
        // Heaviest first, because the front body becomes the default force point and the one the
        // boost follows. The stable sort keeps equal masses in the order found, so the choice is
        // repeatable. A list filled beforehand keeps its own order.
        std::stable_sort(Bodies.begin(), Bodies.end(), [](const auto& a, const auto& b) { return a->mass() > b->mass(); });
    }
    std::erase_if(ForceApplicationPoints, [](const auto& body) { return !body.alive(); });
    if (ForceApplicationPoints.empty() && !Bodies.empty()) ForceApplicationPoints = {Bodies.front()};
    _material = object.GetComponent<DamageableEntity>();
    if (_material) _material->Destroyed.Add(VX_BIND(this, &Projectile::HandleMaterialDestroyed));
    const bool left = OwnerSide->Side == Models::ScreenSide::LeftSide;
    // Half the given share of the stage width, mirrored for the left side. With a width of 40 and
    // a share of 0.5, the left side's line is at -10 and the right side's at 10.
    _midline = (MidlinePercent * Stage::Singleton()->StageSize().x) * 0.5f;
    if (left) _midline = -_midline;
    for (const auto& body : Bodies) {
        // Continuous detection keeps a fast body from passing through thin ones between two steps;
        // CheckStop goes back to the cheaper mode for a projectile that stays.
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode2D::Continuous);
        body->WakeUp();
    }
    // Remembered from the start position: a shot fired from beyond the line needs only the initial
    // delay before its collisions open.
    _beingShootBeyondMidline = IsBeyondMidline();
    // Lasts until FlightStep makes the same call with false.
    Utils::Geometry2dExtensions::IgnoreCollisionWithAnimals(&object, OwnerSide->Side, true);
    // Comes last, so the behaviours start on a projectile whose bodies, material and midline are
    // set.
    if (_material) Utils::ExtensionMethods::ActivateCustomBehaviours(_material.get());
}

void Projectile::HandleMaterialDestroyed(DamageableEntity* /*entity*/) {
    // The material can go down together with the projectile; handlers must not be given one that
    // is already gone.
    if (IsDestroyed() || vx::IsNullOrFakeNull(gameObjectPtr())) return;
    Utils::ExtensionMethods::SafeInvoke(Destroyed, this);
}

bool Projectile::UpdateEntity() {
    if (IsDestroyed()) return false;
    switch (_shootingStatus) {
    case ShootingStatus::AwaitingFirstUpdate:
        _shootingStatus = ShootingStatus::AwaitingShoot;
        MatchLoggerExtensions::LogMatchInfo(this, "Projectile awaiting first update");
        break;
    case ShootingStatus::AwaitingShoot:
        if (FiringImpulse.x != 0.0f || FiringImpulse.y != 0.0f) ApplyImpulse();
        // Advances even when the impulse was zero, so such a projectile simply starts its flight
        // unpushed.
        _shootingStatus = _controlledByCustomBehaviour ? ShootingStatus::AwaitingCustomBehaviours : ShootingStatus::Shot;
        break;
    case ShootingStatus::Shot:
    case ShootingStatus::AwaitingCustomBehaviours:
        FlightStep();
        break;
    }
    return false;
}

void Projectile::ApplyImpulse() {
    MatchLoggerExtensions::LogMatchInfo(this, "Projectile awaiting to be shot; firing impulse: {0:G9}, {1:G9}", FiringImpulse.x,
                                        FiringImpulse.y);
    const float totalMass = _material ? _material->TotalMass() : 1.0f;
    // Scaling by mass makes FiringImpulse act as a change of speed, whatever the weight. The field
    // is overwritten, so this must run only once, which the status ensures. An impulse of (10, 5)
    // on a total mass of 3 becomes (30, 15).
    FiringImpulse = Engine::Vector2(FiringImpulse.x * totalMass, FiringImpulse.y * totalMass);
    double sum = 0.0;
    for (const auto& body : ForceApplicationPoints)
        if (body.alive()) sum += body->mass();
    const float s = static_cast<float>(sum);
    for (const auto& body : ForceApplicationPoints) {
        if (!body.alive()) continue;
        // Each point takes its part by mass, so all gain the same speed: of (30, 15), masses 2 and
        // 1 receive (20, 10) and (10, 5), both a change of (10, 5). Points that are only some of
        // the bodies carry the whole impulse between them.
        const float share = body->mass() / s;
        const Engine::Vector2 f =
            Utils::ExtensionMethods::KeepSomeDecimalPlacesOnly(Engine::Vector2(FiringImpulse.x * share, FiringImpulse.y * share), 4);
        body->AddForce(f, Engine::ForceMode2D::Impulse);
        MatchLoggerExtensions::LogMatchInfo(this, "Force applied to {0}: {1:G9}, {2:G9}", body->gameObjectPtr()->name(), f.x, f.y);
    }
}

void Projectile::FlightStep() {
    // Runs once, after the impulse has been applied, so the launch is reckoned with unboosted
    // masses.
    if (!_startedMoving) {
        MatchLoggerExtensions::LogMatchInfo(this, "Projectile started moving");
        _startedMoving = true;
        // The boost changes masses, so whether it runs is decided alike on both devices: by the
        // template and the server's gameplay settings, never by what this device's player has seen.
        if (UseParabolicBoost && !Bodies.empty() && ParabolicShotBooster::IsAvailable())
            _parabolicBooster = std::make_unique<ParabolicShotBooster>(*this);
    }
    if (_stillNotColliding) {
        ++_framesSinceShot;
        // The delay is tested first, so even a shot already past the line cannot have its
        // collisions opened in its first steps. The block then clears the flag and does not run
        // again.
        if (_framesSinceShot > INITIAL_GRANTED_NON_COLLISION_DELAY && (_beingShootBeyondMidline || IsBeyondMidline())) {
            MatchLoggerExtensions::LogMatchInfo(this, "Projectile moved beyond midline (_beingShootBeyondMidline = {0}, _midline = {1:G9}, Owner = {2})",
                                                true, _midline, OwnerSide.alive() ? ToString(OwnerSide->Side) : std::string("null"));
            if (_material) _material->SetLayer(static_cast<int>(Utils::Layers::Projectile), true);
            if (OwnerSide.alive()) Utils::Geometry2dExtensions::IgnoreCollisionWithAnimals(gameObjectPtr(), OwnerSide->Side, false);
            _stillNotColliding = false;
        }
    }
    if (_parabolicBooster) {
        // Updated before its status is read, so a booster that has hit something gets a last call
        // to end its effects before it is dropped.
        _parabolicBooster->UpdateBoost();
        if (_parabolicBooster->Status() == ParabolicShotBooster::ParabolicShotStatus::AfterFirstImpact) _parabolicBooster.reset();
    }
    CheckStop();
}

void Projectile::CheckStop() {
    if (_shootingStatus == ShootingStatus::AwaitingCustomBehaviours) return;
    if (!_periodicCheck.IsTimeToExecute()) return;
    if (Bodies.empty()) return;
    // How long the world is asked to stay awake: normally until the next check, so the simulation
    // does not fall asleep before the stop is decided.
    std::int32_t frames = PERIODIC_CHECK_INTERVAL;
    // Dead bodies count as still, so the loss of one does not hold up the stop.
    const bool still = std::all_of(Bodies.begin(), Bodies.end(),
                                   [](const auto& body) { return !body.alive() || PhysicWorld::IsSupposedToSleep(body.get()); });
    // The name the stop finds: its handlers may rename or replace what follows.
    std::optional<std::string> nameAtStop;
    if (still) {
        // The stop is declared only after the delay has run down over still checks. With an
        // interval of 10, a delay of 20 falls to 10, then 0, and the third still check stops the
        // projectile.
        if (_currentSleepDelay < 1) {
            nameAtStop = gameObjectPtr()->name();
            _currentSleepDelay = SLEEP_DELAY;
            MatchLoggerExtensions::LogMatchInfo(this, "Projectile stopped");
            // A failing handler must not prevent the clean-up below.
            try {
                Utils::ExtensionMethods::SafeInvoke(StoppedMoving, this, _alreadyStoppedOnce);
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), this);
            }
            // Set after the event, so handlers receive false at the first stop and true at a later
            // one.
            _alreadyStoppedOnce = true;
            frames = 3;
            if (DestroyOnStop) {
                // With no bodies left, later checks return early and cannot declare a second stop.
                Bodies.clear();
                if (_material) _material->Destroy();
            } else {
                for (const auto& body : Bodies) {
                    if (!body.alive()) continue;
                    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode2D::Discrete);
                    if (body->drag() <= 0.0f) body->SetDrag(0.0f);
                    // Only a body at exactly 0.05 gets the stronger damping; one with another
                    // value keeps it.
                    if (body->angularDrag() == 0.05f) body->SetAngularDrag(0.75f);
                }
                if (_material) {
                    if (_material->HasMaterial()) _material->ApplyMaterialInfo(nullptr, false);
                    _material->SetLayer(static_cast<int>(Utils::Layers::Stuff), true);
                }
                PhysicWorld::DeregisterEntity(this, false);
                // Removes the component, not its object: the body stays on the stage as ordinary
                // stuff. It leaves the physics world's entities first, so it is no longer
                // registered when destroyed.
                Engine::Destroy(vx::ObjectRef<Projectile>(this));
            }
        } else {
            _currentSleepDelay -= PERIODIC_CHECK_INTERVAL;
        }
    }
    PhysicWorld::EnsureAwake(frames, "projectile - ", nameAtStop ? std::string_view(*nameAtStop) : std::string_view(gameObjectPtr()->name()));
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Projectile);
