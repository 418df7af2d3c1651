/*
 * Turns kills and reported feats into a queue of taunts. The match's events drive it: MatchReady
 * hooks both sides' AnimalKilled, and the turn events reset the per-turn state that
 * HandleAnimalKilled judges kills by. EnqueueTaunt raises TauntTriggered at once, reserves a time
 * slot through _nextTauntTime and schedules ShowTaunt, which may still drop a double kill when its
 * moment comes. Death times are kept per side of the killed animal, so the order of reset,
 * comparison and recording matters.
 */
#include "battle/entities/taunts/TauntsManager.h"

#include "battle/presentation/SpecialEffectManager.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "utils/audio/AudioPlayer.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/routines/Async.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/text/Format.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/EnumKeyedTable.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Vexlings::Game::Battlefield::Core {

namespace {

constexpr std::array<std::pair<Models::DamageType, TauntType>, 3> kElementalTaunts{{
    {Models::DamageType::Fire, TauntType::BurnBaby},
    {Models::DamageType::Electric, TauntType::ShellShock},
    {Models::DamageType::Explosion, TauntType::BlastOut},
}};

// The cast of a null action yields null, so a turn without an action yet does not count as a shot.
bool IsShot(const TurnDetails* turn) {
    return turn != nullptr && dynamic_cast<const Models::Proxy::BinaryMessages::ShootMessage*>(turn->ActionPerformed.get()) != nullptr;
}

} // namespace

TauntsManager::TauntsManager() = default;

TauntsManager::~TauntsManager() = default;

// The three readers share the enum-keyed parsing and differ in how one value is converted.
void TauntsManager::ReadSounds(const Engine::AssetField& field, std::map<TauntType, vx::ObjectRef<Engine::AudioClip>>& table) {
    Engine::ReadEnumKeyedTable(field, table, [](const Engine::AssetField& value) { return value.AsAsset<Engine::AudioClip>(); });
}

void TauntsManager::ReadMessages(const Engine::AssetField& field, std::map<TauntType, std::string>& table) {
    Engine::ReadEnumKeyedTable(field, table, [](const Engine::AssetField& value) { return value.AsString(); });
}

void TauntsManager::ReadColors(const Engine::AssetField& field, std::map<TauntType, Engine::Color>& table) {
    Engine::ReadEnumKeyedTable(field, table, [](const Engine::AssetField& value) { return value.AsColor(); });
}

// Copies by the Fields list, so a new template value has to be listed there to be carried over;
// the match, the queue time and the turn's flags are not.
void TauntsManager::TakeTemplateValues(const TauntsManager& source) { Engine::CopyFieldList(*this, source); }

void TauntsManager::InitializeOnAwake() {
    // A match on the same object takes precedence over the current singleton. Without either,
    // nothing is subscribed and the handlers return early on the dead reference.
    auto* match = gameObjectPtr() ? gameObjectPtr()->GetComponent<Match>().get() : nullptr;
    if (match == nullptr && Match::IsCurrentlyInstanced()) match = Match::Singleton();
    _match = vx::ObjectRef<Match>(match);
    for (const Models::ScreenSide side : {Models::ScreenSide::LeftSide, Models::ScreenSide::RightSide}) _deathTimes[side].reserve(3);
    if (!_match.alive()) return;
    _match->MatchReady.Subscribe(VX_BIND(this, &TauntsManager::Initialize));
    _match->TurnEnded.Subscribe(VX_BIND(this, &TauntsManager::ResetDeathTimes));
    _match->TurnStarting.Subscribe(VX_BIND(this, &TauntsManager::ResetDeathTimes));
}

void TauntsManager::Initialize() {
    if (!_match.alive()) return;
    for (const auto& side : {_match->LeftOpponent(), _match->RightOpponent()})
        if (side.alive()) side->AnimalKilled.Add(VX_BIND(this, &TauntsManager::HandleAnimalKilled));
}

// Runs at both the end and the start of a turn. It clears the deaths of the side in turn alone;
// the other side's times stay until a reset finds that side in turn. The health is sampled here,
// ahead of the turn's kills, because HandleAnimalKilled needs the defenders' state from before the
// damage.
void TauntsManager::ResetDeathTimes() {
    if (!_match.alive()) return;
    if (const auto inTurn = _match->PlayerInTurn(); inTurn.alive()) _deathTimes[inTurn->Side].clear();
    _totalAnimalHealth = GetDefendingAnimalsHealth();
    _isTripleKillTriggered = false;
    _isFailshotTriggered = false;
}

float TauntsManager::GetDefendingAnimalsHealth() const {
    if (!_match.alive() || !_match->CurrentTurn()) return 0.0f;
    const auto attacked = _match->CurrentTurn()->AttackedPlayer;
    if (!attacked.alive()) return 0.0f;
    float health = 0.0f;
    for (const auto& [type, animal] : attacked->Animals)
        if (animal.alive() && !animal->IsDead()) health += animal->CurrentHealthPercentage();
    // Divides by three even when fewer animals live, so the dead count as zero: two animals at 1.0
    // and 0.5 beside a dead one give 1.5 / 3 = 0.5.
    return health / 3.0f;
}

void TauntsManager::HandleAnimalKilled(Animal* killedAnimal) {
    // A kill is the simulation's business; celebrating it never may stop its handling.
    try {
        if (!_match.alive() || killedAnimal == nullptr || !_match->CurrentTurn()) return;
        const auto turn = _match->CurrentTurn();
        const vx::ObjectRef<Opponent> attacking = turn->AttackingPlayer;
        const vx::ObjectRef<Opponent> owner = killedAnimal->Owner();
        const MatchStatuses status = _match->Status()->Current();
        // The attacker's own animal dying in a later status, such as Effects, is not an own goal
        // and can still earn the other side an elemental taunt.
        const bool ownGoal = status == MatchStatuses::Shoot && owner == attacking;
        if (ownGoal && !_isFailshotTriggered) {
            EnqueueTaunt(TauntType::FailShot, attacking);
            _isFailshotTriggered = true;
        }
        if (status != MatchStatuses::SpecialMove && !ownGoal && killedAnimal->Material.alive()) {
            if (const TotalDamage* last = killedAnimal->Material->LastFrameDamage()) {
                const float total = last->TotalAmount();
                for (const auto& [type, taunt] : kElementalTaunts) {
                    const float amount = last->Get(type);
                    // The exact comparison demands damage of a single type: 120 fire out of a
                    // total of 120 earns the taunt, 120 fire with 10 impact (total 130) does not.
                    // The credit goes to the side opposite the victim's owner, whoever's turn it
                    // is.
                    if (amount > 0.0f && amount == total) {
                        EnqueueTaunt(taunt, _match->GetOtherOpponent(owner.get()));
                        break;
                    }
                }
            }
        }
        const float now = Engine::Time::fixedTime();
        std::vector<float>& deaths = _deathTimes[owner.alive() ? owner->Side : Models::ScreenSide::LeftSide];
        if (IsShot(turn.get())) {
            // Compared before the current death is recorded, since afterwards the last entry would
            // be this very kill. A triple is measured from the first death, a double from the
            // latest: with deaths at 10 and 45 and a kill at 55, 45 seconds miss the default limit
            // of 40, but 10 seconds still make a double.
            if (deaths.size() == 2 && now - deaths.front() < _tripleKillThreshold) {
                _isTripleKillTriggered = true;
                EnqueueTaunt(_totalAnimalHealth >= RAMPAGE_HEALTH_THRESHOLD ? TauntType::UltrarampageinstamegaKill : TauntType::TripleKill,
                             attacking);
            } else if (!deaths.empty() && now - deaths.back() < _doubleKillThreshold) {
                EnqueueTaunt(TauntType::DoubleKill, attacking);
            }
        }
        // Recorded for turns without a shot too, so such a death can count towards a later kill in
        // a shot.
        deaths.push_back(now);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void TauntsManager::EnqueueTaunt(TauntType type, vx::ObjectRef<Opponent> responsible) {
    if (IsDestroyed()) return;
    if (type == TauntType::Undetermined) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException("Unable to play an 'Undetermined' taunt!"), this);
        return;
    }
    const auto message = _messages.find(type);
    const auto color = _colors.find(type);
    const auto sound = _sounds.find(type);
    auto taunt = std::make_shared<EnqueuedTaunt>(type, std::move(responsible), message != _messages.end() ? message->second : ToString(type),
                                                 color != _colors.end() ? color->second : Engine::Color(1.0f, 1.0f, 1.0f),
                                                 sound != _sounds.end() ? sound->second : vx::ObjectRef<Engine::AudioClip>());
    try {
        // Subscribers hear of the taunt now, even if ShowTaunt later drops it.
        Utils::ExtensionMethods::SafeInvoke(TauntTriggered, taunt);
    } catch (...) {
        // Each failing subscriber has been logged; the taunt still shows.
    }
    const float now = Engine::Time::unscaledTime();
    // Queue arithmetic with the defaults and no long sound: a first taunt at 100 waits 0.35 and
    // moves the next slot to 100.35 + 1.5 + 0.1 = 101.95. A double kill at 100.5 would wait 1.45,
    // is raised to 1.5 and shows at 102. That minimum gives a third kill time to replace it.
    const float time = _nextTauntTime > now ? _nextTauntTime - now : _delayForFirstTaunt;
    const float delay = time < 1.5f && type == TauntType::DoubleKill ? 1.5f : time;
    _nextTauntTime = now + delay;
    _nextTauntTime += std::max(taunt->Sound.alive() ? taunt->Sound->length() : 0.0f, DEFAULT_OVERLAY_DURATION) + _timeBetweenTaunts;
    // The delayed call holds a reference it can test rather than a bare this, as the manager may
    // be destroyed during the wait.
    const vx::ObjectRef<TauntsManager> self(this);
    Utils::Coroutines::Async::Call(
        delay,
        [self, taunt] {
            if (self.alive()) self->ShowTaunt(taunt);
        },
        Utils::Coroutines::Async::AsyncTimeMode::ScaledFrames);
}

void TauntsManager::ShowTaunt(std::shared_ptr<EnqueuedTaunt> taunt) {
    // A dropped double kill does not give its slot back; later taunts keep the times they were
    // given.
    if (IsDestroyed() || !taunt) return;
    // A triple kill found since supersedes the double kill it grew from.
    if (taunt->Type == TauntType::DoubleKill && _isTripleKillTriggered) return;
    vx::ObjectRef<Engine::AudioClip> sound = taunt->Sound;
    if (!sound.alive())
        if (const auto found = _sounds.find(taunt->Type); found != _sounds.end()) sound = found->second;
    if (sound.alive()) Utils::AudioPlayer::Play(sound, std::nullopt, 1.0f, 10, 1.0f);
    Utils::ExtensionMethods::SafeInvoke(TauntShown, taunt);
}

void TauntsManager::CancelAll() {
    SpecialEffectManager::CancelAll<FlashTextEffect>();
    // The pending displays check the manager before they show.
    Engine::Destroy(this);
}

// Messages and colours are plain values and need no release; the match and the clips are
// references to other objects.
void TauntsManager::ReleaseReferences() {
    Utils::SingletonBehaviour<TauntsManager>::ReleaseReferences();
    _match.reset();
    _sounds.clear();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::TauntsManager);
