/*
 * Adds extra impact damage when a projectile hits the body cleanly, and credits a headshot taunt
 * if the animal dies soon afterwards. Initialize hooks CheckForHeadshot to the parent entity's
 * collisions and CheckForAnimalDeath to the owner's kill event, so it has to wait until the sides
 * are set up. The two handlers share _collisionTimeLimit: the first opens a time window, the
 * second accepts a death only inside it. Unlink finds both hooks through the stored references, so
 * it must run before ReleaseReferences clears them.
 */
#include "battle/entities/taunts/HeadshotDetector.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/damage/TotalDamage.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/logging/MatchLoggerExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

HeadshotDetector::HeadshotDetector() = default;
HeadshotDetector::~HeadshotDetector() = default;

void HeadshotDetector::Awake() {
    // Without a match the detector stays unbound and does nothing.
    if (!Match::IsCurrentlyInstanced()) return;
    Match* match = Match::Singleton();
    // A detector that wakes after the sides were set up binds itself at once.
    if (match->SidesInitialized()) Initialize();
    else match->MatchInitialized.Subscribe(VX_BIND(this, &HeadshotDetector::Initialize));
}

void HeadshotDetector::Initialize() {
    // The event may arrive after the component was destroyed, and a second run would add the
    // handlers twice.
    if (IsDestroyed() || _initialized) return;
    _initialized = true;
    _damageableEntity = GetComponentInParent<DamageableEntity>();
    if (_damageableEntity.alive()) _damageableEntity->AddCollidedHandler(VX_BIND(this, &HeadshotDetector::CheckForHeadshot));
    _detector = gameObjectPtr()->GetComponent<CollisionDetector>();
    _animal = GetComponentInParent<Animal>();
    if (_animal.alive())
        if (const auto owner = _animal->Owner(); owner.alive()) owner->AnimalKilled.Add(VX_BIND(this, &HeadshotDetector::CheckForAnimalDeath));
}

void HeadshotDetector::CheckForHeadshot(std::shared_ptr<CollisionDetector::CollisionDetails> collision) {
    if (!collision || !collision->CollidingEntity.alive() || !_damageableEntity.alive()) return;
    // A dead animal's body takes no more damage: there is nothing to add to.
    if (_animal.alive() && _animal->IsDead()) return;
    const DamageableEntity& projectile = *collision->CollidingEntity;
    if (projectile.Type() != EntityType::Projectile) return;
    // A clean hit: the projectile itself came to no harm in the last frame.
    const TotalDamage* projectileDamage = projectile.LastFrameDamage();
    // A missing damage record counts as no harm.
    if (projectileDamage != nullptr && projectileDamage->Get(Models::DamageType::Impact) > 0.0f) return;
    const TotalDamage* bodyDamage = _damageableEntity->LastFrameDamage();
    const float lastImpact = bodyDamage != nullptr ? bodyDamage->Get(Models::DamageType::Impact) : 0.0f;
    // The normal impact has already been dealt, so only the part above it is added. Were the share
    // 0.1, the multiplier 1.5 and the durability 100, a hit of 40 would add max(10, 20) = 20, and
    // a hit of 10 would add the minimum of 10.
    const float extra = std::max(MIN_DAMAGE_SHARE * _damageableEntity->MaxDurability, lastImpact * (HEADSHOT_DAMAGE_MULTIPLIER - 1.0f));
    _damageableEntity->Damage(extra, Models::DamageType::Impact);
    const std::string line = vx::Format("Headshot damage boost: + {0:G9} additional impact damage", extra);
    Utils::MatchLoggerExtensions::LogMatchInfo(_damageableEntity.get(), line);
    Engine::Debug::Log(line, this);
    // The alive() check is needed beside the comparison, since two empty references would compare
    // equal.
    if (collision->Detector.get() == _detector.get() && _detector.alive() && Match::IsCurrentlyInstanced()) {
        const auto turn = Match::Singleton()->CurrentTurn();
        if (turn && turn->TotalDamageInflicted == 0.0f) _collisionTimeLimit = Engine::Time::fixedTime() + DAMAGE_WINDOW;
    }
}

void HeadshotDetector::CheckForAnimalDeath(Animal* animal) {
    // The owner's event concerns the whole side, so deaths of other animals are dismissed here, as
    // are those after the window has closed.
    if (animal == nullptr || animal != _animal.get() || Engine::Time::fixedTime() > _collisionTimeLimit) return;
    // Unlinks right away, so that no further collision or death reaches the detector, whenever its
    // destruction takes effect; OnDestroy runs Unlink again.
    Unlink();
    if (Match::IsCurrentlyInstanced() && TauntsManager::IsCurrentlyInstanced()) {
        const auto turn = Match::Singleton()->CurrentTurn();
        // A turn with another kind of action earns no taunt, yet the detector is still removed.
        if (turn && dynamic_cast<const Models::Proxy::BinaryMessages::ShootMessage*>(turn->ActionPerformed.get()) != nullptr)
            TauntsManager::Singleton()->EnqueueTaunt(TauntType::Headshot, turn->AttackingPlayer);
    }
    Engine::Destroy(this);
}

void HeadshotDetector::Unlink() {
    if (_damageableEntity.has_value()) _damageableEntity->RemoveCollidedHandler(VX_BIND(this, &HeadshotDetector::CheckForHeadshot));
    if (_animal.has_value())
        if (const auto owner = _animal->Owner(); owner.has_value())
            owner->AnimalKilled.Remove(VX_BIND(this, &HeadshotDetector::CheckForAnimalDeath));
}

void HeadshotDetector::OnDestroy() { Unlink(); }

void HeadshotDetector::ReleaseReferences() {
    Engine::ComponentBase<HeadshotDetector>::ReleaseReferences();
    _damageableEntity.reset();
    _animal.reset();
    _detector.reset();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::HeadshotDetector);
