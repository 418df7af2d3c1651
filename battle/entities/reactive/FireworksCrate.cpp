/*
 * Runs a fireworks crate from its first burning to its final blast. Damage enters through
 * HandleDamageReceived, which may light a few rockets and, once durability is gone, schedules the
 * closing show. Rockets and the blast are entries in one ScheduledActivities list that
 * UpdateEntity advances after it has been started. Each due rocket is copied from an inactive
 * template built on first use, and EndOfShow explodes and destroys the crate.
 */
#include "battle/entities/reactive/FireworksCrate.h"
#include "battle/entities/BattleModelsExtensions.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/RandomFlight.h"
#include "utils/audio/SoundLimiter.h"
#include "models/extensions/ModelsExtensions.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/assets/AssetFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"

namespace Vexlings::Game::Battlefield::Core {

Utils::SoundLimiter& FireworksCrate::SharedSoundLimiter() {
    // Built on first use and kept until the program ends, so the raw pointer given to each
    // rocket's flight outlives the crate that launched it.
    static Utils::SoundLimiter limiter(4);
    return limiter;
}

void FireworksCrate::Initialize() {
    ExplodeOnDestroyBlock::Initialize();
    if (_material.alive()) _material->DamageReceived.Add(VX_BIND(this, &FireworksCrate::HandleDamageReceived));
    // Rockets of the right side go up towards the left.
    if (_fortress.alive() && _fortress->Owner.alive() && _fortress->Owner->Side == Models::ScreenSide::RightSide) {
        // The range is mirrored around 90 and its ends swap to keep the minimum below the maximum:
        // 40 to 90 becomes 90 to 140. The old minimum is saved because the next line overwrites
        // it.
        const float min = _initialRandomDirectionMin;
        _initialRandomDirectionMin = 180.0f - _initialRandomDirectionMax;
        _initialRandomDirectionMax = 180.0f - min;
    }
}

bool FireworksCrate::UpdateEntity() {
    if (_actions && _actions->Started()) _actions->Execute();
    return false;
}

void FireworksCrate::HandleDamageReceived(DamageableEntity*, Core::Damage damage) {
    // Comes before the durability check, so a fatal fire hit draws its ignition rockets first and
    // the closing show's count afterwards. Swapping them would change the order of the match
    // draws.
    CheckIfFireworkIgnited(damage);
    if (!_material.alive() || _material->CurrentDurability() > 0.0f) return;
    _isDestroyed = true;
    // From here on no hit reaches this handler, so the closing show is scheduled only once.
    _material->DamageReceived.Remove(VX_BIND(this, &FireworksCrate::HandleDamageReceived));
    // It stays until its show is over.
    _material->MakeInvulnerable();
    if (_spriteToAnimateOnDestroy.alive())
        Engine::Tweens::RotateZTo(*_spriteToAnimateOnDestroy, _spriteToAnimateOnDestroy->transform().localEulerAngles().z + 5.0f, 0.4f)
            ->SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    if (Match::IsCurrentlyInstanced())
        Match::Singleton()->FrameCameraTake(CameraTake::BothFortresses, 1.0f, Battlefield::EnqueueingMode::InsertAtBeginning);
    // The draw covers the gap between the two limits: with 4 and 6 it goes up to 2.0, and a draw
    // of 1.3 rounds to 1 and gives 5 rockets.
    const float extra = Match::GetRandomNumber(static_cast<float>(_maxFireworksOnDestroy - _minFireworksOnDestroy));
    FireFireworks(_minFireworksOnDestroy + Engine::Mathf::RoundToInt(extra));
    // The blast is set 0.3 beyond the longest delay a rocket of this show can draw, 2.3 against
    // 2.0 by default, so it follows the last launch. This call also starts the list if it is not
    // running yet.
    Schedule(_fireworkShootingPeriod + 0.3f, VX_BIND(this, &FireworksCrate::EndOfShow), true);
}

void FireworksCrate::CheckIfFireworkIgnited(Core::Damage damage) {
    if (damage.Type != Models::DamageType::Fire) return;
    if (damage.Amount < _fireDamageIgnitionProbability.MinInput()) return;
    const float most = _fireDamageIgnitionProbability.GetOutput(damage.Amount);
    // The range gives an upper bound, not a chance: fire damage of 30 allows up to 5.5 by default,
    // and a draw of 3.2 lights 3 rockets. A draw that rounds to 0 lights none.
    FireFireworks(Engine::Mathf::RoundToInt(Match::GetRandomNumber(most)));
    if (_actions && !_actions->Started()) _actions->Start();
}

void FireworksCrate::FireFireworks(int amount) {
    for (int i = 0; i < amount; ++i) {
        // One draw per rocket, made when the batch is scheduled; a count of 0 draws nothing. The
        // directions are drawn later, at each launch.
        const float delay = Match::GetRandomNumber(_fireworkShootingPeriod);
        Schedule(delay, VX_BIND(this, &FireworksCrate::CreateFirework), false);
    }
}

void FireworksCrate::Schedule(float delay, Utils::ScheduledActivities::Action action, bool startIfNotRunning) {
    if (!_actions) _actions = std::make_unique<Utils::ScheduledActivities>();
    _actions->AddAction(delay, std::move(action));
    if (startIfNotRunning && !_actions->Started()) _actions->Start();
}

float FireworksCrate::GetRandomDirection() const {
    return Engine::Mathf::Lerp(_initialRandomDirectionMin, _initialRandomDirectionMax, Match::GetRandomNumber(1.0f));
}

void FireworksCrate::EndOfShow() {
    Explode();
    // The destruction explodes the crate once more, through the base's handler.
    if (_material.alive() && !_material->IsDestroyed()) _material->Destroy();
}

vx::ObjectRef<Engine::SceneObject> FireworksCrate::RocketTemplate() {
    // Returns the template already built, or an empty reference when there is no prefab, which
    // CreateFirework reports as an error.
    if (_rocketTemplate.alive() || !_fireworkPrefab.alive()) return _rocketTemplate;
    // Inactive under an inactive holder: nothing of it wakes or joins the world.
    auto holder = Engine::SceneObject::Create(gameObjectPtr()->name() + " firework template");
    holder->SetActive(false);
    auto copy = Engine::Instantiate(*_fireworkPrefab, Engine::Vector3(), Engine::Quaternion::identity(), holder.get());
    copy->SetActive(false);
    copy->SetName(_fireworkPrefab->name());
    // A rocket is a battle projectile with its damageable body, the body first.
    if (!copy->GetComponent<Projectile>()) {
        if (!copy->GetComponent<DamageableEntity>()) copy->AddComponent<DamageableEntity>();
        copy->AddComponent<Projectile>();
    }
    _rocketTemplate = copy;
    return _rocketTemplate;
}

void FireworksCrate::CreateFirework() {
    Engine::Debug::Log("Creating new firework", this);
    const auto source = RocketTemplate();
    if (!source.alive()) {
        Engine::Debug::LogError(vx::Format("{0} has no firework template", gameObjectPtr()->name()), this);
        return;
    }
    const Engine::Vector3 at = _fireworkSpawnPoint.alive() ? _fireworkSpawnPoint->transform().position() : transform().position();
    auto rocket = Engine::Instantiate(*source, at, Engine::Quaternion::identity());
    Utils::ExtensionMethods::RemoveCloneFromName(rocket.get());
    if (const auto flight = rocket->GetComponent<RandomFlight>()) {
        // With the default range a draw of 0.5 gives a direction of 65.
        flight->SetCurrentDirection(GetRandomDirection());
        flight->SoundLimiter = &SharedSoundLimiter();
    }
    // A crate without a fortress launches rockets that have no owner.
    const Opponent* owner = _fortress.alive() ? _fortress->Owner.get() : nullptr;
    Utils::ModelsExtensions::InitializeFakeProjectile(rocket->GetComponent<Projectile>().get(), "Firework", Models::MaterialType::HardPlastic,
                                                      const_cast<Opponent*>(owner));
    // Activated last, so the direction, sound limiter and projectile data are set before the
    // rocket goes live.
    rocket->SetActive(true);
    Utils::MatchLoggerExtensions::LogMatchInfo(this, "Created new firework");
}

bool FireworksCrate::OnBeforeDestroyed() {
    if (_material.alive()) _material->DamageReceived.Remove(VX_BIND(this, &FireworksCrate::HandleDamageReceived));
    if (_rocketTemplate.alive()) {
        // The holder was created without the crate as its parent, so it has to be destroyed here;
        // the template goes with it as its child.
        Engine::Transform* holder = _rocketTemplate->transform().parent();
        Engine::Destroy(holder != nullptr ? &holder->gameObject() : _rocketTemplate.get());
    }
    return ExplodeOnDestroyBlock::OnBeforeDestroyed();
}

void FireworksCrate::ReleaseReferences() {
    ExplodeOnDestroyBlock::ReleaseReferences();
    _fireworkPrefab = {};
    _spriteToAnimateOnDestroy = {};
    _fireworkSpawnPoint = {};
    _rocketTemplate = {};
    _actions.reset();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::FireworksCrate);
