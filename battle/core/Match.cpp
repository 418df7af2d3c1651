/*
 * Carries a battle from the waking of its scene to the request for the first turn, as a chain of
 * statuses with one coroutine for each. InitializeOnAwake registers the routines and requests
 * DataDownloading; LoadMatchSetup then settles the match record, LoadAssets builds both sides and
 * their fortresses, and StartPhysics, started beside the chain, sets the world running and picks
 * who attacks first. ActivateScene, WaitForOtherPlayer, WaitForLoadingAnimation and StartTheGame
 * lead on to the first turn. The routines are static and reach the match through `self`, which may
 * die between two steps, so they test it again after they yield. They share the sides in _players,
 * the status object and the record of the current match set-up.
 */
#include "battle/core/Match.h"

#include "battle/core/BattleDisplays.h"
#include "battle/core/IMatchLoader.h"
#include "battle/core/operators/LocalOperator.h"
#include "runtime/InterfaceHooks.h"
#include "battle/core/stage/StageBound.h"
#include "battle/core/MatchPrompts.h"

#include "battle/core/LoadingExtensions.h"
#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "assets/AssetBundleManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "battle/core/MatchEvents.h"
#include "battle/core/MatchRandom.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/GameInitializationException.h"
#include "battle/core/Opponent.h"
#include "utils/audio/SongQueue.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/operators/BaseOperator.h"
#include "battle/core/operators/RecordedOperator.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/damage/CollisionDetector.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Shooter.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchmakingSession.h"
#include "lobby/PlayerStatusTracker.h"
#include "models/player/PlayerStatusUpdate.h"
#include "utils/extensions/RestExtensions.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Weapon.h"
#include "runtime/BattleHooks.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/Async.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/components/FloatSmoother.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/extensions/SeededRandom.h"
#include "battle/rules/Rule.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

using Models::Proxy::BinaryMessages::BinaryMessageType;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::MatchLogger;
using Utils::Coroutines::Async;
using Utils::Coroutines::NextStep;
using Utils::Coroutines::SchedulerSegment;

namespace {

std::string PlayerNameOf(const Opponent& side) {
    return side.PlayerInfo ? side.PlayerInfo->Name().value_or(std::string()) : std::string();
}

// Gives 0 both for a destroyed side and for a side without a player record, so callers can compare
// ids without testing the side first. An id of 0 therefore means "nobody known" and not a
// particular player.
std::int32_t PlayerIdOf(const vx::ObjectRef<Opponent>& side) {
    return side.alive() && side->PlayerInfo ? side->PlayerInfo->Id() : 0;
}

// A side without a composition or without a fortress design counts as 0, which lets StartPhysics
// compare the two sides' values without special cases.
float FortressValueOf(const std::shared_ptr<Models::Composition>& composition) {
    return composition && composition->Fortress ? composition->Fortress->Value : 0.0f;
}

// The logged-in player's opponent in the record: the right player unless the logged-in one is it.
std::shared_ptr<Models::Player> OpponentInRecord(const Models::Match& record) {
    const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // With nobody logged in the test fails and the right player is returned, the same answer as
    // for a logged-in left player.
    if (loggedIn && record.RightPlayer && record.RightPlayer->Id() == loggedIn->Id()) return record.LeftPlayer;
    return record.RightPlayer;
}

// No static data at all in this run: none loaded through the data loader, and no registry filled
// another way (from a data folder, by the match command).
bool NoStaticDataLoaded() {
    if (Models::Caching::Cache::IsInitialized()) return false;
    return !Data::GameData::IsCurrentlyInstanced() || Data::GameData::Singleton()->StaticDataStatus() == Data::LoadingStatus::NotLoaded;
}

// Fills in an id only where it is still 0 and the player object is there, so an id already in the
// record wins. The steps that follow compare these ids and not the player objects, which is why
// LoadMatchSetup calls this on the first record and again on the one it reads after the reload.
void CompletePlayerIds(Models::Match& record) {
    if (record.LeftPlayerId == 0 && record.LeftPlayer) record.LeftPlayerId = record.LeftPlayer->Id();
    if (record.RightPlayerId == 0 && record.RightPlayer) record.RightPlayerId = record.RightPlayer->Id();
}

} // namespace

vx::ObjectRef<Opponent> Match::PlayerInTurn() const { return _playerInTurn; }
void Match::SetPlayerInTurn(vx::ObjectRef<Opponent> side) { _playerInTurn = std::move(side); }
vx::ObjectRef<Opponent> Match::Winner() const { return _winner; }

Match::Match() = default;
Match::~Match() = default;


// --- Consecutive matches ------------------------------------------------------------------------

void Match::SubsequentMatchesOutcome::Initialize(std::int32_t firstPlayerId, std::int32_t secondPlayerId, std::int32_t matchId) {
    if (!_victories.empty()) {
        // The same two players carry on their series whichever sides they stand on: after a match
        // of 7 against 9, one of 9 against 7 returns here with the counts and FirstMatchId
        // untouched, while 7 against 12 falls through and starts from zero.
        if (_victories.contains(firstPlayerId) && _victories.contains(secondPlayerId)) return;
        // Another pair of players is a new series: keeping the old one would count the new match
        // against players who are not in it.
        Engine::Debug::LogWarning(vx::Format("SubsequentMatchesOutcome: registered players {0}, {1}; new players {2}, {3} "
                                             "start a new series",
                                             _victories.begin()->first, _victories.rbegin()->first, firstPlayerId, secondPlayerId));
        _victories.clear();
        CompletedMatchCount = 0;
    }
    // Both entries must exist before a match ends, because RegisterVictory looks players up and
    // does not add them. When both ids are equal the two lines write the same single entry.
    _victories[firstPlayerId] = 0;
    _victories[secondPlayerId] = 0;
    FirstMatchId = matchId;
}

void Match::SubsequentMatchesOutcome::RegisterVictory(const Models::Player* winner) {
    const auto found = winner ? _victories.find(winner->Id()) : _victories.end();
    // A null winner and a player outside the series take the same path: the exception is logged,
    // not thrown, and neither the player's count nor CompletedMatchCount moves.
    if (found == _victories.end()) {
        Engine::Debug::LogException(vx::InvalidOperationException(vx::Format(
            "Unable to register the victory of player {0}: the series knows only other players", winner ? winner->Id() : 0)));
        return;
    }
    ++found->second;
    ++CompletedMatchCount;
}

std::int32_t Match::SubsequentMatchesOutcome::GetVictoryCount(const Models::Player* player) const {
    // The result 0 stands for a null player, for a player outside the series and for one who has
    // not won yet; the caller cannot tell them apart.
    const auto found = player ? _victories.find(player->Id()) : _victories.end();
    return found != _victories.end() ? found->second : 0;
}

void Match::SubsequentMatchesOutcome::Reset(bool logEvent) {
    _victories.clear();
    // Sent before CompletedMatchCount is zeroed below, since that count is the amount reported. It
    // needs a living battle and a logged-in user who is the left player of the set-up, so a device
    // whose user plays on the right sends nothing.
    if (logEvent && Match::IsCurrentlyInstanced() && Utils::ExtensionMethods::IsLoggedInUser(ApiProxy::MatchSetup::LeftPlayer().get()))
        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::RematchCount, CompletedMatchCount);
    CompletedMatchCount = 0;
    FirstMatchId.reset();
}

Match::SubsequentMatchesOutcome& Match::SubsequentMatches() {
    // A function-local static belongs to the run and not to a controller, so the victories survive
    // the destruction of one Match and are there when the next battle of the series wakes. It is
    // created at the first call.
    static SubsequentMatchesOutcome outcome;
    return outcome;
}

// --- Properties ---------------------------------------------------------------------------------

MatchStatus* Match::Status() const { return _status.alive() ? _status.get() : nullptr; }

float Match::LastRandomNumber() const noexcept { return _randomGenerator ? _randomGenerator->LastRandomNumber() : 0.0f; }

void Match::SetWindSpeed(float value) {
    if (value == _windSpeed) return;
    // Stored before the event goes out, so a handler that reads the speed back sees the new value.
    // A handler that throws is logged and the new speed stays; setting the speed it already has
    // raises nothing.
    _windSpeed = value;
    try {
        Utils::ExtensionMethods::SafeInvoke(WindSpeedChanged, value);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// "Noone" while no side is in turn. An online bot without a name falls back to ONLINE_BOT_NAME,
// whereas another player without a name gives an empty string.
std::string Match::CurrentPlayerName() const {
    if (!_playerInTurn.alive()) return "Noone";
    if (_playerInTurn->PlayerInfo && _playerInTurn->PlayerInfo->IsOnlineBot())
        return _playerInTurn->PlayerInfo->Name().value_or(std::string(Models::Player::ONLINE_BOT_NAME));
    return PlayerNameOf(*_playerInTurn);
}

bool Match::AttackedPlayerIsReloading() const {
    // The size test also protects the subtraction below: the size is unsigned, so with one played
    // turn "size - 2" would wrap to a huge index instead of going negative.
    if (!_firstTurnAfterReloading || _playedTurns.size() < 2 || !_currentTurn) return false;
    // Looks at the entry before the last one. With three played turns that is index 1, and the
    // answer is true when the side that attacked then is the side under attack in the current
    // turn.
    return _playedTurns[_playedTurns.size() - 2]->AttackingPlayer.get() == _currentTurn->AttackedPlayer.get();
}

Models::FortressCategory Match::AllowedFortressCategories() const {
    const auto record = MatchRecord();
    return record ? record->AllowedFortressCategories() : Models::FortressCategory::All;
}

vx::ObjectRef<Opponent> Match::LeftOpponent() const { return GetOpponent(Models::ScreenSide::LeftSide); }
vx::ObjectRef<Opponent> Match::RightOpponent() const { return GetOpponent(Models::ScreenSide::RightSide); }

std::shared_ptr<Models::Match> Match::MatchRecord() const {
    const auto setup = ApiProxy::MatchSetup::Current();
    return setup ? setup->Match() : nullptr;
}

std::int32_t Match::MatchId() {
    const auto id = ApiProxy::MatchSetup::Id();
    // Thrown while the set-up has no id yet. Code that may run early must put the call off, as the
    // random generator does by taking a function instead of the number.
    if (!id) throw vx::InvalidOperationException("Nullable object must have a value.");
    return *id;
}

std::int16_t Match::CurrentTurnNumber() {
    if (!IsCurrentlyInstanced()) return 0;
    const Match* match = Singleton();
    if (!match->_currentTurn) return 0;
    // Once the game has ended the number moves one past the last turn: a match that ended in turn
    // 7 reports 8. Without a controller or a current turn it is 0.
    return static_cast<std::int16_t>(match->_currentTurn->TurnNumber + (match->_isGameEnded ? 1 : 0));
}

MatchSettings& Match::Settings() {
    if (IsCurrentlyInstanced()) {
        Match* match = Singleton();
        // The settings are created at the first access and belong to the match from then on.
        // CurrentDamageModifier below does not create them and reads 1.0 as long as nobody has
        // asked for them here.
        if (!match->_settings) match->_settings = std::make_unique<MatchSettings>(match);
        return *match->_settings;
    }
    // Without a controller every access gets a fresh record that belongs to no match.
    static MatchSettings unlinked;
    // The static object is overwritten at each such access, so a reference obtained earlier
    // without a controller sees its values go back to the defaults. Changes made through it do not
    // last.
    unlinked = MatchSettings();
    return unlinked;
}

float Match::CurrentDamageModifier() {
    if (!IsCurrentlyInstanced() || !Singleton()->_settings) return 1.0f;
    return Singleton()->_settings->DamageModifier;
}

// --- Sides --------------------------------------------------------------------------------------

vx::ObjectRef<Opponent> Match::GetOpponent(Models::ScreenSide side) const {
    // A value other than RightSide is looked up as the left side. Before LoadOpponent has
    // registered the side there is no entry, and the lookup ends in KeyNotFoundException instead
    // of an empty reference.
    const auto found = _players.find(side == Models::ScreenSide::RightSide ? Models::ScreenSide::RightSide
                                                                           : Models::ScreenSide::LeftSide);
    if (found == _players.end())
        throw vx::KeyNotFoundException(vx::Format("The given key '{0}' was not present in the dictionary.", side));
    return found->second;
}

vx::ObjectRef<Opponent> Match::GetOpponent(const Models::Player* player) const {
    // By id: a player record loaded again (after a re-sync or a refresh) is another object for the
    // same player.
    if (player == nullptr) return {};
    // When the same person plays both sides, both match and the first one in the order of _players
    // is returned.
    for (const auto& side : Sides())
        if (side.alive() && side->PlayerInfo && side->PlayerInfo->Id() == player->Id()) return side;
    return {};
}

// Compares the objects themselves and not player ids, so it still tells the sides apart when one
// person plays both. With a null argument the first living side is returned; with nothing but the
// selected side registered it throws.
vx::ObjectRef<Opponent> Match::GetOtherOpponent(const Opponent* selected) const {
    for (const auto& side : Sides())
        if (side.get() != selected) return side;
    throw vx::InvalidOperationException("Sequence contains no matching element");
}

vx::ObjectRef<Opponent> Match::GetLoggedInOpponent() const {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player) return {};
    for (const auto& side : Sides())
        if (PlayerIdOf(side) == player->Id()) return side;
    return {};
}

vx::ObjectRef<Opponent> Match::GetNotLoggedInOpponent() const {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // With nobody logged in the comparison runs against 0, which is also the id PlayerIdOf gives a
    // destroyed or playerless side, so such a side is passed over. When the logged-in player holds
    // both sides the result is empty.
    const std::int32_t loggedIn = player ? player->Id() : 0;
    for (const auto& side : Sides())
        if (PlayerIdOf(side) != loggedIn) return side;
    return {};
}

// An online bot counts as remote although it is operated on this device, so the test on
// IsLocallyOperated alone would miss it. In a match where both sides are operated here by people
// the result is empty, and callers must allow for that.
vx::ObjectRef<Opponent> Match::GetRemoteOpponent() const {
    for (const auto& side : Sides())
        if (side.alive() && (!side->IsLocallyOperated || (side->PlayerInfo && side->PlayerInfo->IsOnlineBot()))) return side;
    return {};
}

std::vector<vx::ObjectRef<Opponent>> Match::Sides() const {
    // Returns a copy of the references, so a loop over it stays valid when its body or a handler
    // it calls changes _players.
    std::vector<vx::ObjectRef<Opponent>> sides;
    for (const auto& [side, opponent] : _players) sides.push_back(opponent);
    return sides;
}

void Match::RegisterOpponent(Models::ScreenSide side, vx::ObjectRef<Opponent> opponent) {
    if (!opponent) throw vx::ArgumentNullException("opponent");
    // The side and the match are set before the opponent is stored, so whoever finds it through
    // _players gets one that already knows both. Registering a side a second time replaces the
    // earlier opponent.
    opponent->Side = side;
    opponent->SetMatch(this);
    _players[side] = std::move(opponent);
}

vx::ObjectRef<Opponent> Match::LoadOpponent(std::shared_ptr<Models::Composition> opponentInfo,
                                            std::shared_ptr<Models::Player> playerInfo, Models::ScreenSide side) {
    if (!opponentInfo) throw vx::ArgumentNullException("opponentInfo");
    if (!playerInfo) throw vx::ArgumentNullException("playerInfo");
    // The scene objects below may be created only in the fixed physics step, which is why the
    // status routine that calls this runs in that segment.
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::FixedUpdate, gameObjectPtr());
    auto opponent = Utils::LoadingExtensions::LoadOpponent(*opponentInfo, std::move(playerInfo), side);
    RegisterOpponent(side, opponent);
    // Relies on LoadMatchSetup having settled _hotseat already: in a match played here for both
    // sides, and in a replay, neither side waits for input from another device.
    if (_hotseat) opponent->IsLocallyOperated = true;
    opponent->SkipTurn.Add(VX_BIND(this, &Match::SkipTurn));
    opponent->AnimalKilled.Add(VX_BIND(this, &Match::HandleAnimalKilled));
    // Both sides begin with an operator that plays recorded attacks, so a resumed match can catch
    // up on what has happened. WaitForOtherPlayer later replaces it with the operator the side
    // really plays with.
    opponent->Operator = std::make_shared<Operators::RecordedOperator>(opponent, MatchId());
    return opponent;
}

void Match::AssignPerformedAttacksToRecordedOperators(bool matchAlreadyStarted) {
    const auto record = MatchRecord();
    if (!record) return;
    for (const auto& attack : record->AttacksPerformed) {
        // ActivateScene calls with false and WaitForOtherPlayer, in a replay, with true. A live or
        // resumed match thus takes its past attacks at activation, while a replay skips them there
        // and gets them once its final operators are in place.
        if (ReplayManager::IsActive() && !matchAlreadyStarted) continue;
        const vx::ObjectRef<Opponent> attacker = SideOfAttack(attack.AttackingPlayerId, attack.Turn);
        // The attack is copied, so the operator does not depend on the record, which may be loaded
        // anew. A side whose operator is of another kind takes none of them.
        if (auto* recorded = dynamic_cast<Operators::RecordedOperator*>(attacker->Operator.get())) recorded->AddAttack(std::make_shared<Models::Attack>(attack));
    }
}

vx::ObjectRef<Opponent> Match::SideOfAttack(std::int32_t playerId, std::int32_t turn) const {
    vx::ObjectRef<Opponent> found;
    int matches = 0;
    for (const auto& side : Sides())
        if (PlayerIdOf(side) == playerId) {
            if (!found) found = side;
            ++matches;
        }
    if (matches == 0) throw vx::InvalidOperationException("Sequence contains no matching element");
    if (matches == 1) return found;
    // One player on both sides (a local match of one person against themself): the id cannot tell
    // the sides apart, the turns can: the side that attacks first plays the odd turns.
    const vx::ObjectRef<Opponent> first = _playerInTurn.alive() ? _playerInTurn : LeftOpponent();
    // If the left side opens, turns 1 and 3 belong to it and turn 2 to the right side. The rule
    // needs _playerInTurn to name the side that opened; before StartPhysics has set it, the left
    // side stands in.
    return turn % 2 == 1 ? first : GetOtherOpponent(first.get());
}

bool Match::HasPersonPlayingHere() const {
    for (const auto& side : Sides())
        if (side.alive() && std::dynamic_pointer_cast<Operators::LocalOperator>(side->Operator)) return true;
    return false;
}

void Match::EnableMainCamera(bool enabled) {
    // Does nothing unless the camera is meant to be hidden while a match catches up.
    // InitializeOnAwake switches it off and WaitForOtherPlayer on again, so both calls pass this
    // same test and stay a pair.
    if (!HideCameraWhenResumingMatch) return;
    if (auto camera = AssetsDatabase::ResourceManager::MainCamera(); camera.alive()) camera->SetEnabled(enabled);
}

// --- Wake and destruction -----------------------------------------------------------------------

void Match::RegisterStatusRoutines() {
    using Method = MatchStatus::StatusRoutineMethod;
    // The stored routines hold this reference and not a bare `this`, so one that begins or resumes
    // after the battle was destroyed can find that out through alive() before it touches a member.
    const vx::ObjectRef<Match> self(this);
    auto add = [&](MatchStatuses status, Sequence (*routine)(vx::ObjectRef<Match>, Callbacks), bool proceed,
                   SchedulerSegment segment) {
        _status->RegisterEvent(status, Method([self, routine](std::any, Callbacks callbacks) { return routine(self, callbacks); }),
                               Utils::EventTriggering::OnEnterStatus, 0, proceed, segment);
    };
    // The data loading requests its follower itself: a load the player abandons has requested Error
    // and ends without a result, which is no failure.
    add(MatchStatuses::DataDownloading, &Match::LoadMatchSetup, false, SchedulerSegment::FrameUpdate);
    // From here on the routines run in the fixed step: LoadOpponent and StartTheGame insist on it,
    // and fortress elements may be placed only there. The data loading above waits on requests and
    // runs per frame.
    add(MatchStatuses::AssetsLoading, &Match::LoadAssets, false, SchedulerSegment::FixedStep);
    add(MatchStatuses::GameActivating, &Match::ActivateScene, false, SchedulerSegment::FixedStep);
    add(MatchStatuses::WaitingForOtherPlayer, &Match::WaitForOtherPlayer, false, SchedulerSegment::FixedStep);
    add(MatchStatuses::WaitingForLoadingAnimation, &Match::WaitForLoadingAnimation, false, SchedulerSegment::FixedStep);
    add(MatchStatuses::MatchStarting, &Match::StartTheGame, false, SchedulerSegment::FixedStep);
    add(MatchStatuses::Turn, &Match::StartTurn, false, SchedulerSegment::FixedStep);
    add(MatchStatuses::Effects, &Match::ApplyEffects, false, SchedulerSegment::FixedStep);
    add(MatchStatuses::GameEnded, &Match::HandleGameEnded, false, SchedulerSegment::FixedStep);
}

namespace {

// The lower floors' view of the battle: whether a controller exists, a replay plays, the physics
// frame count, and the fighter and weapon of a sync snapshot's weapon slot.
void RegisterBattleHooks() {
    // The hooks are registered once per run and not once per battle. They capture nothing and ask
    // for the current match or replay at the moment of the call, so they stay usable after the
    // controller that registered them is gone.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Utils::BattleHooks hooks;
    hooks.IsBattleControllerInstanced = [] { return Match::IsCurrentlyInstanced(); };
    hooks.IsReplayActive = [] { return ReplayManager::IsActive(); };
    hooks.PhysicsFrames = [] { return PhysicWorld::Time(); };
    // Slots 0 to 2 are the left side and 3 to 5 the right one, with the remainder of 3 giving the
    // animal's place in the side's map. Slot 4 is the right side's second animal. Whatever cannot
    // be found stays "unknown".
    hooks.DescribeWeaponSlot = [](int slot) {
        Utils::BattleHooks::FighterSlot described{"unknown", "unknown", "unknown"};
        if (!Match::IsCurrentlyInstanced()) return described;
        const vx::ObjectRef<Opponent> side =
            slot < 3 ? Match::Singleton()->LeftOpponent() : Match::Singleton()->RightOpponent();
        if (!side.alive()) return described;
        described.Side = vx::Format("{0}", side->Side);
        auto animal = side->Animals.begin();
        for (int i = 0; i < slot % 3 && animal != side->Animals.end(); ++i) ++animal;
        if (animal == side->Animals.end()) return described;
        described.AnimalType = vx::Format("{0}", animal->first);
        if (const auto weapon = side->Weapons.find(animal->first); weapon != side->Weapons.end() && weapon->second)
            described.WeaponName = weapon->second->Name().value_or("");
        return described;
    };
    hooks.NeedToResync = [] { Match::Singleton()->ShowOutOfSyncPopup(true); };
    Utils::BattleHooks::Register(std::move(hooks));
}

} // namespace

void Match::InitializeOnAwake() {
    RegisterBattleHooks();
    // The match owns its generator of synchronised random numbers and registers it while it lives;
    // the seed is the match id, read at the first draw (the controller may wake before the set-up
    // has its id).
    _randomGenerator = std::make_unique<MatchRandom>([] { return MatchId(); });
    MatchRandom::SetCurrent(_randomGenerator.get());
    Engine::Time::SetFixedDeltaTime(FIXED_DELTA_TIME);
    // The world stays off until the sides and their fortresses are in place.
    PhysicWorld::Singleton()->SetEnabled(false);
    // The bodies that belong to the empty scene are put to sleep with their objects and
    // remembered, so that LoadAssets can activate exactly these again once it has automatic
    // simulation switched off.
    for (const auto& body : Engine::FindObjectsOfType<Engine::Rigidbody2D>()) {
        _emptySceneBodies.push_back(body);
        body->gameObjectPtr()->SetActive(false);
    }
    if (!ReplayManager::IsActive() && ApiProxy::MatchSetup::ReSyncCount() == 0) CollisionDetector::ResetWrongImpulseHistory();
    // A match re-simulated after losing sync shows its catching up.
    if (!ReplayManager::IsActive() && ApiProxy::MatchSetup::ReSyncCount() > 0) {
        // The object reference and the interface pointer taken from it are kept as a pair: the
        // pointer alone cannot tell whether the display still exists. LoadingAnimation() checks
        // the object before it hands the pointer out, so use that and not the field.
        _loadingAnimationObject = BattleDisplays::ResyncLoader();
        _loadingAnimation = dynamic_cast<IMatchLoader*>(_loadingAnimationObject.get());
        if (IMatchLoader* loader = LoadingAnimation()) {
            loader->Initialize();
            loader->StartAnimation(MatchRecord().get());
        }
    }
    // Any other match is presented by the pre-battle starring display while it loads.
    if (!ReplayManager::IsActive() && ApiProxy::MatchSetup::ReSyncCount() == 0) {
        _starringAnimation = BattleDisplays::StarringLoader();
        _loadingAnimationObject = _starringAnimation;
        _loadingAnimation = dynamic_cast<IMatchLoader*>(_loadingAnimationObject.get());
        // Unlike the re-sync display this one is initialised but not started: LoadMatchSetup
        // starts it when the record has been brought up to date, so that it presents the final
        // sides.
        if (IMatchLoader* loader = LoadingAnimation()) loader->Initialize();
    }
    // A replayed match reports its loading to the replay booth and waits for it at every turn.
    if (ReplayManager::IsActive()) {
        ReplayManager* booth = ReplayManager::Singleton();
        _loadingAnimationObject = vx::ObjectRef<vx::Object>(booth);
        _loadingAnimation = booth;
        booth->Initialize();
    }
    // No effect shows and no sound plays while the battle loads or catches up; the start of the
    // match switches them on.
    Utils::AudioPlayer::Singleton();
    Utils::AudioPlayer::SetEnabled(false);
    // The menu's music fades away, and the user's volumes reach the mixer before any battle sound.
    Utils::AudioPlayer::ChangeSong({}, 4.0f, true);
    SpecialEffectManager::Enabled = false;


    // The order matters up to the request for DataDownloading further down: the status object must
    // exist before routines are registered on it, and the routines fire on entering a status, so
    // they must be registered before the first status is requested.
    _status = MatchStatus::CreateAndInitialize(gameObjectPtr());
    RegisterStatusRoutines();

    auto* lobby = ApiProxy::LobbyClient::Singleton();
    const std::vector<BinaryMessageType> inputs{BinaryMessageType::Shoot, BinaryMessageType::SkipTurn,
                                                BinaryMessageType::SpecialMove, BinaryMessageType::OpponentSurrended,
                                                BinaryMessageType::Disqualified};
    for (const BinaryMessageType type : {BinaryMessageType::Shoot, BinaryMessageType::SkipTurn, BinaryMessageType::SpecialMove})
        lobby->AddMessageHandler(type, VX_BIND(this, &Match::HandleInputMessage), Utils::Scene::Battlefield, inputs);
    lobby->AddMessageHandler(BinaryMessageType::OpponentSurrended, VX_BIND(this, &Match::HandleSurrenderMessage),
                             Utils::Scene::Battlefield, inputs);
    lobby->AddMessageHandler(BinaryMessageType::Disqualified, VX_BIND(this, &Match::HandleDisqualifiedMessage),
                             Utils::Scene::Battlefield, inputs);
    lobby->AddMessageHandler(BinaryMessageType::DisqualifyOpponentPrompt,
                             VX_BIND(this, &Match::HandleDisqualifyOpponentPromptMessage), Utils::Scene::Battlefield);
    // A match found while this one is on (a rematch) waits for the battle to be left.
    lobby->Matchmaking().MatchFound.Add(VX_BIND(this, &Match::HandleMatchFoundMessage));
    // Remembered for HandleOnDestroy, which removes the handlers only if they were added. A
    // handler added above needs its counterpart there, since the lobby client outlives the battle
    // and would go on calling a destroyed match.
    _lobbyHandlersRegistered = true;

    _status->SetCurrent(MatchStatuses::DataDownloading);
    if (!ReplayManager::IsActive()) {
        lobby->Connected.Add(VX_BIND(this, &Match::HandleLobbyReconnection));
        // The other player's vocal messages are taken during the battle as in its set-up.
        ApiProxy::MatchSetup::Chat();
    }
    DamageableEntity::DamageList = DamageableEntity::DAMAGE_LIST_HEADER;
    EnableMainCamera(false);
    // No notification strip over a battle.
    MatchPrompts::NotifyBattleOpened();
    ExecutionFlow::ResumeTimeScale("REPLAY");
}

void Match::HandleOnDestroy() {
    ExecutionFlow::SetTimeScale(1.0f);
    // A battle left while it loaded leaves the sound effects on for the scenes after it.
    Utils::AudioPlayer::SetEnabled(true);
    // Asks whether the lobby client still exists before touching it, because at the end of the run
    // it may be gone ahead of the battle. The handlers are removed with the same bindings they
    // were added with.
    if (_lobbyHandlersRegistered && ApiProxy::LobbyClient::IsCurrentlyInstanced()) {
        auto* lobby = ApiProxy::LobbyClient::Singleton();
        for (const BinaryMessageType type : {BinaryMessageType::Shoot, BinaryMessageType::SkipTurn, BinaryMessageType::SpecialMove})
            lobby->RemoveMessageHandler(type, VX_BIND(this, &Match::HandleInputMessage));
        lobby->RemoveMessageHandler(BinaryMessageType::OpponentSurrended, VX_BIND(this, &Match::HandleSurrenderMessage));
        lobby->RemoveMessageHandler(BinaryMessageType::Disqualified, VX_BIND(this, &Match::HandleDisqualifiedMessage));
        lobby->RemoveMessageHandler(BinaryMessageType::DisqualifyOpponentPrompt,
                                    VX_BIND(this, &Match::HandleDisqualifyOpponentPromptMessage));
        lobby->Connected.Remove(VX_BIND(this, &Match::HandleLobbyReconnection));
        lobby->Matchmaking().MatchFound.Remove(VX_BIND(this, &Match::HandleMatchFoundMessage));
    }
    StopFollowingOpponent();
    if (IMatchLoader* loader = LoadingAnimation()) loader->LoadingEnded.Remove(VX_BIND(this, &Match::HandleLoadingEnded));
    // Withdraws the generator only if it is still this match's own. When the next battle has woken
    // before this one is destroyed, its generator is already the current one and must stay.
    if (MatchRandom::Current() == _randomGenerator.get()) MatchRandom::SetCurrent(nullptr);
}

void Match::ReleaseReferences() {
    Utils::SingletonBehaviour<Match>::ReleaseReferences();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_status);
    drop.Remap(_loadingAnimationObject);
    // The interface pointer is not a tracked reference, so it has to be cleared by hand when the
    // display object behind it is gone.
    if (!_loadingAnimationObject.alive()) _loadingAnimation = nullptr;
    drop.Remap(_starringAnimation);
    drop.Remap(_playerInTurn);
    drop.Remap(_winner);
    drop.Remap(_currentShooter);
    // Removes the entry itself and not just the reference in it, so code that loops over the sides
    // does not meet dead ones afterwards. Looking up such a side by GetOpponent then throws.
    std::erase_if(_players, [](const auto& entry) { return !entry.second.alive(); });
    std::erase_if(_emptySceneBodies, [](const auto& body) { return !body.alive(); });
    for (auto* event : {&MatchInitialized, &MatchReady, &TurnStarting, &TurnSkipping, &TurnReadyToBePlayed,
                        &StartingTurnCameraFocused, &AttackStarted, &AttackEnded, &TurnEnded, &GameEnded,
                        &RewardsAvailable, &ExitingToMainMenu})
        event->Clear();
    SpecialMoveEnded.Clear();
    DamageDone.Clear();
    WindSpeedChanged.Clear();
}

// --- Loading ------------------------------------------------------------------------------------

Match::Sequence Match::LoadMatchSetup(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    // On a cold start the routine ends with a reload of the scene and not with a new status. The
    // battle that wakes next finds the data, the login and the lobby in place and takes the
    // ordinary path below.
    if (NoStaticDataLoaded()) {
        // The battle is the first scene of this run (a cold start): log in, load the static data
        // and connect to the lobby, then load the battle again, which then finds them all. This
        // scene is dying meanwhile: its loading stops here.
        if (!ApiProxy::AuthenticationManager::IsLoggedIn()) ApiProxy::AuthenticationManager::Singleton()->StartLoginProcess();
        auto& data = *Data::GameData::Singleton();
        co_yield data.LoadInitialData(Data::DataLoadingSource::FromCache, false, nullptr);
        if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
        while (!ApiProxy::AuthenticationManager::IsLoggedIn()) {
            co_yield NextStep{};
            if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
        }
        // The server load is started first and waited for only after the lobby has been told to
        // connect, so the two run side by side instead of one after the other.
        const auto serverLoad = data.LoadInitialData(Data::DataLoadingSource::FromApi, false, nullptr);
        ApiProxy::LobbyClient::Singleton()->InitializeLobby(false);
        co_yield serverLoad;
        if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
        if (serverLoad->Exception()) std::rethrow_exception(serverLoad->Exception());
        // A refresh that failed leaves the data of the device, which the battle plays with when it
        // holds any.
        if (!serverLoad->Result()) {
            // A failed refresh is fatal only when the device has no usable data either, judged by
            // whether the cache is set up and holds at least one race. Otherwise the warning below
            // is logged and the battle goes on.
            if (!Models::Caching::Cache::IsInitialized() || Models::Caching::Cache::Manager().GetAll<Models::Race>().empty())
                throw GameInitializationException("The static data could not be loaded from the server and the device holds none",
                                                  self->_status, serverLoad->Exception());
            Engine::Debug::LogWarning("The static data could not be brought up to date: the battle plays with the data of the device",
                                      self.get());
        }
        while (!ApiProxy::LobbyClient::Singleton()->IsConnected()) {
            co_yield NextStep{};
            if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
        }
        Engine::Debug::Log("The battle was the first scene: static data and lobby ready, loading it again", self.get());
        ExecutionFlow::Load(Utils::Scene::Battlefield, true);
        co_return;
    }
    // The plain reference does not keep the match alive. It may be used after a yield only when
    // `self` has been tested again, which is why the checks come directly after each wait.
    Match& match = *self;
    auto record = match.MatchRecord();
    if (!record) throw vx::InvalidOperationException("The battle has no match set-up to play");
    CompletePlayerIds(*record);
    // Attacks already in the record mean the match is being taken up again and not begun. This is
    // read before the reload below, so it describes the record the battle was opened with.
    match._isResumed = !record->AttacksPerformed.empty();
    const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The log is written from the right side as soon as a logged-in user is not the left player,
    // which includes a user who watches a match between two others. With nobody logged in it is
    // the left side.
    const bool rightIsLoggedIn = loggedIn && record->LeftPlayerId != loggedIn->Id();
    MatchLogger::InitializeNewMatchLog(record->Id(), rightIsLoggedIn ? Models::ScreenSide::RightSide : Models::ScreenSide::LeftSide,
                                       match._isResumed);
    // Replays are left out, or watching an old match would break off or restart the running
    // series. The ids must have been completed before, because the series is keyed by them.
    if (!ReplayManager::IsActive()) SubsequentMatches().Initialize(record->LeftPlayerId, record->RightPlayerId, record->StartingMatchId);
    // Only online matches are played on two devices; the others are played here for both sides.
    if (!ReplayManager::IsActive() && vx::HasFlag(ApiProxy::MatchSetup::OpponentType(), Vexlings::Models::OpponentType::IsOnline)) {
        // The record as the server keeps it now: the other device may have played since it was set up.
        while (true) {
            const auto setup = ApiProxy::MatchSetup::Current();
            const auto reload = Async::Start(
                [setup](Utils::Coroutines::EmptyArgument, std::shared_ptr<GUI::Callbacks<bool>>) {
                    return ApiProxy::MatchSetup::ReloadMatchDataFromServer(setup);
                },
                Utils::Coroutines::EmptyArgument::Empty, SchedulerSegment::FrameUpdate);
            co_yield reload;
            if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
            // The loop has three ways out: a successful reload breaks here, a destroyed battle or
            // a scene change ends the routine, and so does giving up the match. A prompt answered
            // with anything but Cancel comes round to another attempt.
            if (!reload->Exception()) break;
            Engine::Debug::LogException(GameInitializationException("There has been a problem loading match data from web services",
                                                                    match._status, reload->Exception()),
                                        &match);
            // "Abandon" gives the match up: the server hears of the resignation, and the prompt
            // stays open until it has answered.
            MatchPromptRequest prompt;
            prompt.Prompt = MatchPrompt::LoadingFailed;
            // The answer holds no reference to the battle (a reference captured here was released
            // once too often, freeing the battle under its own routines); it asks for the battle
            // that is current instead.
            prompt.OnAnswer = [battle = self.get()](PromptAnswer answer) {
                if (answer != PromptAnswer::Cancel || !IsCurrentlyInstanced() || Singleton() != battle) return;
                Engine::Debug::LogWarning("The player abandoned the match while its data could not be loaded", battle);
                battle->ResignMatch(MatchPrompts::KeepOpenUntilDone(answer, true, false));
                battle->Status()->SetCurrent(MatchStatuses::Error);
            };
            co_yield MatchPrompts::Raise(std::move(prompt));
            if (!self.alive() || ExecutionFlow::IsChangingScene()) co_return;
            // The player chose to leave: the battle stops here, without a failure.
            if (match.Status()->Next() == MatchStatuses::Error || match.Status()->Current() == MatchStatuses::Error) co_return;
        }
        // Read again because the reload may have put another record into the set-up; the ids of
        // that one have to be completed too.
        record = match.MatchRecord();
        CompletePlayerIds(*record);
        if (auto opponent = OpponentInRecord(*record)) {
            // Kept as a shared pointer so that StopFollowingOpponent unsubscribes from this very
            // object, even if the record holds another object for the same player by then.
            match._followedOpponent = opponent;
            opponent->PlayerStatusChanged.Add(VX_BIND(self.get(), &Match::HandleOpponentStatusChange));
        }
    } else {
        // Reached by replays as well as by matches that are not online, so _hotseat means "played
        // here for both sides" and not just "two people at one device".
        match._hotseat = true;
    }
    // Both sides' race and skin bundles are held whole for the match and let go at the next scene
    // change.
    for (const auto* composition : {&record->LeftComposition, &record->RightComposition})
        if (*composition) Utils::AssetBundleManager::EnsureRaceAssetsAreFullyLoaded(**composition);
    // The starring display presents both sides while the battle loads behind it.
    // A display that cannot present the match (a side without its skin) leaves the loading going.
    if (match._starringAnimation.alive()) {
        if (IMatchLoader* loader = match.LoadingAnimation()) {
            try {
                loader->StartAnimation(record.get());
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), &match);
                // Nothing covers the loading then: the match starts once it is ready.
                BattleDisplays::CloseStarringLoader(*match._starringAnimation);
            }
        }
    }
    for (const auto& [type, amount] : record->RuleModifiers()) match._ruleModifiers.push_back(Scripts::Battlefield::Rule::Create(type, amount));
    if (!match._hotseat && ApiProxy::LobbyClient::Singleton()->PlayerStatus())
        ApiProxy::LobbyClient::Singleton()->PlayerStatus()->SetCurrentStatus(Vexlings::PlayerStatus::MatchSetup);
    // Seeded with the match id, so loading the same match again gives the same sequence of values.
    match._randomClouds = std::make_unique<Utils::SeededRandom>(record->Id());
    match._isCameraMovementActive = ReplayManager::IsActive();
    match.Status()->SetCurrent(MatchStatuses::AssetsLoading);
    co_yield true;
}

Match::Sequence Match::LoadAssets(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    vx::ObjectRef<Opponent> left;
    vx::ObjectRef<Opponent> right;
    std::shared_ptr<Models::Match> record;
    try {
        // Nothing may move while the sides and fortresses are put together piece by piece, or
        // early elements would fall before later ones support them. Automatic simulation comes
        // back on further down, after the new entities have been initialised.
        Engine::Physics2D::SetAutoSimulation(false);
        PhysicWorld::SetCurrentPhysicsPreset(PhysicWorld::PhysicsPresets::Default);
        for (const auto& body : self->_emptySceneBodies)
            if (body.alive()) body->gameObjectPtr()->SetActive(true);
        record = self->MatchRecord();
        if (!record) throw vx::InvalidOperationException("The battle has no match set-up to play");
        left = self->LoadOpponent(record->LeftComposition, record->LeftPlayer, Models::ScreenSide::LeftSide);
        right = self->LoadOpponent(record->RightComposition, record->RightPlayer, Models::ScreenSide::RightSide);
    } catch (...) {
        // The player is told; the battle stays where it stopped, in its loading.
        Utils::InterfaceHooks::MessageBox box;
        box.Text = "There has been a problem loading scene objects";
        box.Title = "An error has occurred";
        Utils::InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
        Engine::Debug::LogException(std::current_exception(), self.get());
        throw GameInitializationException("There has been a problem loading scene objects", self->_status, std::current_exception());
    }
    while (!(left->IsReadyToInitializeSpecialMove && right->IsReadyToInitializeSpecialMove)) co_yield NextStep{};
    // Done only once both sides report that they are ready, so neither special move is set up
    // while the other side is still loading. The waiting loop above has no time limit.
    left->InitializeSpecialMove(VX_BIND(self.get(), &Match::NotifySpecialMove));
    right->InitializeSpecialMove(VX_BIND(self.get(), &Match::NotifySpecialMove));

    // The left fortress is finished before the right one begins, which keeps the order of creation
    // the same from one load of the match to the next.
    for (const auto& [side, composition] : {std::pair{left, record->LeftComposition}, std::pair{right, record->RightComposition}}) {
        // The nested routine is stepped by hand and its yielded root is ignored, since it assigns
        // the fortress to the side itself. At 15 elements a batch, a fortress of 40 takes three
        // batches (15, 15, 10); in a replay, with 300, it takes one.
        auto loader = Utils::LoadingExtensions::LoadFortress(side, composition);
        while (loader.MoveNext()) co_yield NextStep{};
    }
    // Subscribed before the world is switched on in StartPhysics, so the first time it falls
    // asleep cannot go unnoticed.
    PhysicWorld::Singleton()->FellAsleep.Add(VX_BIND(self.get(), &Match::PhysicsStops));
    for (int i = 0; i < 3; ++i) co_yield NextStep{};
    while (PhysicWorld::Singleton()->InitializeNewEntities(20)) co_yield NextStep{};
    for (int i = 0; i < 2; ++i) co_yield NextStep{};

    Engine::Physics2D::SetAutoSimulation(true);
    ExecutionFlow::SetTimeScale(FORTRESS_LOADING_TIMESCALE);
    // Runs as a routine of its own, so this one can finish while the other waits for its steps.
    // StartPhysics tests `self` for itself because nothing here waits for it.
    Utils::Coroutines::Async::Start(
        [self](Utils::Coroutines::EmptyArgument, std::shared_ptr<GUI::Callbacks<Utils::Coroutines::EmptyArgument>>) {
            return StartPhysics(self);
        },
        Utils::Coroutines::EmptyArgument::Empty, nullptr, SchedulerSegment::FixedStep);
    co_yield true;
}

Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> Match::StartPhysics(vx::ObjectRef<Match> self) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    PhysicWorld::Singleton()->SetEnabled(true);
    Engine::Debug::Log(vx::Format("{0}: Switched to {1} physics preset and {2}x time scale", PhysicWorld::Time(),
                                  PhysicWorld::CurrentPhysicsPreset(), Engine::Time::timeScale()));
    for (int i = 0; i < 4; ++i) co_yield NextStep{};
    if (!self.alive() || self->IsDestroyed()) co_return;
    Match& match = *self;
    const auto record = match.MatchRecord();
    // The opening side is worked out only when the record leaves it at 0; a side named by the
    // record stands. The choice is written back to the record.
    if (record->PlayerInTurn == 0) {
        const float leftValue = FortressValueOf(record->LeftComposition);
        const float rightValue = FortressValueOf(record->RightComposition);
        if (match._hotseat) {
            // The tutorial's left player opens. In other local matches the less valuable fortress
            // does: 120 on the left against 150 on the right gives the left side the first turn,
            // while equal values give it to the right.
            if (ApiProxy::MatchSetup::OpponentType() == Vexlings::Models::OpponentType::TutorialLocalAi) record->PlayerInTurn = record->LeftPlayerId;
            else record->PlayerInTurn = leftValue < rightValue ? record->LeftPlayerId : record->RightPlayerId;
        } else if (ApiProxy::MatchSetup::OpponentType() == Vexlings::Models::OpponentType::RandomOnlineBot &&
                   !vx::HasFlag(ApiProxy::MatchSetup::MatchType(), Vexlings::Models::MatchType::Brawl) && leftValue == rightValue) {
            const auto leftSide = match.LeftOpponent();
            const auto rightSide = match.RightOpponent();
            // Reached with equally valuable fortresses against the random online bot. The player
            // with fewer experience points opens: 300 on the left against 500 on the right gives
            // the left side; equal points, or a missing player record, give the right side.
            const bool leftHasLess = leftSide->PlayerInfo && rightSide->PlayerInfo &&
                                     leftSide->PlayerInfo->ExperiencePoints < rightSide->PlayerInfo->ExperiencePoints;
            record->PlayerInTurn = leftHasLess ? PlayerIdOf(leftSide) : PlayerIdOf(rightSide);
        }
    }
    // Starts from the record's choice, but attacks already made outweigh it below, since a resumed
    // match must begin with the side that really opened it.
    std::int32_t firstAttacker = record->PlayerInTurn;
    if (!record->AttacksPerformed.empty()) {
        const auto& first = record->AttacksPerformed.front();
        // Odd turns belong to the side that opened. If the first recorded attack is turn 1 by
        // player 7, player 7 opened; if it is turn 2 by player 7, the opening turn passed without
        // an attack and the other player opened.
        firstAttacker = first.Turn % 2 == 1 ? first.AttackingPlayerId
                                            : (first.AttackingPlayerId == record->LeftPlayerId ? record->RightPlayerId
                                                                                                : record->LeftPlayerId);
    }
    // With one player on both sides the first attacker is the left side.
    match._playerInTurn = match.SideOfAttack(firstAttacker, 1);

    for (const auto& side : match.Sides()) {
        // A side is initialised before this match subscribes to its defeat and to its shooters,
        // and only animals that are alive and have a living shooter are connected. A side without
        // fighters simply adds no shooting handlers.
        side->Initialize();
        side->TeamDefeated.Add(VX_BIND(self.get(), &Match::PlayerLose));
        for (const auto& [type, animal] : side->Animals)
            if (animal.alive() && animal->Shooter.alive()) animal->Shooter->Shooting.Add(VX_BIND(self.get(), &Match::NotifyShoot));
    }
    // The bounds join the world once the sides stand, so what they put out is served in world order.
    for (const auto& bound : Engine::FindObjectsOfType<StageBound>()) PhysicWorld::Singleton()->RegisterNewEntity(bound.get());
    match._sidesInitialized = true;
    RaiseIsolated(match.MatchInitialized, &match);
    co_yield Utils::Coroutines::EmptyArgument::Empty;
}

Match::Sequence Match::ActivateScene(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    Match& match = *self;
    match.AssignPerformedAttacksToRecordedOperators(false);
    // Speeds the catching up only while the status has not moved past GameActivating, so a match
    // that has already got further keeps its time scale.
    if (match.Status()->Current() <= MatchStatuses::GameActivating) ExecutionFlow::SetTimeScale(MATCH_RESUMING_TIMESCALE);
    PhysicWorld::SetCurrentPhysicsPreset(PhysicWorld::PhysicsPresets::Default);
    PhysicWorld::Singleton()->SetMoreFrequentSleepCheck();
    Engine::Debug::Log(vx::Format("{0}: Switched to {1} physics preset and {2}x time scale", PhysicWorld::Time(),
                                  PhysicWorld::CurrentPhysicsPreset(), ExecutionFlow::CurrentTimeScale()));
    PhysicWorld::EnsureAwake(3, "Scene activation");
    // The rules take effect here, after the sides have been loaded and before the other player is
    // waited for. They change the match's own settings, which Settings() creates at this point if
    // nobody asked for them earlier.
    for (const auto& rule : match._ruleModifiers) rule->OnMatchInitialization(Settings());
    co_yield true;
}

Match::Sequence Match::WaitForOtherPlayer(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    Match& match = *self;
    // The flag is set once in the life of a battle. A second entry would replace the operators in
    // the middle of play, so it is logged and ended before it touches anything.
    if (match._fullyInitialized) {
        Engine::Debug::LogError("Calling 'WaitForOtherPlayer' twice? FullyInitialized is already set to true", &match);
        co_return;
    }
    if (match.Status()->Current() != MatchStatuses::WaitingForOtherPlayer)
        throw Exceptions::InvalidWorkflowException<MatchStatuses>(match.Status()->Current(), MatchStatuses::WaitingForOtherPlayer);
    // Replaces the recorded operators from LoadOpponent. In a replay the recorded attacks are
    // handed out directly afterwards, because those given to the earlier operators would be lost
    // with them.
    for (const auto& side : match.Sides()) side->Operator = Operators::BaseOperator::CreateNew(side, match.MatchId());
    if (ReplayManager::IsActive()) match.AssignPerformedAttacksToRecordedOperators(true);
    // Must be set before the first yield below: HandleOpponentStatusChange ignores the other
    // player's arrival as long as it is false.
    match._fullyInitialized = true;
    match.EnableMainCamera(true);
    if (!ReplayManager::IsActive()) {
        // Announces this player as being in the game before the waiting starts, as the other
        // device may be waiting for exactly that. The battle may be destroyed while the message is
        // sent, hence the test of `self` after it.
        if (auto* tracker = ApiProxy::LobbyClient::Singleton()->PlayerStatus()) {
            if (auto sending = tracker->SetCurrentStatus(Vexlings::PlayerStatus::Ingame, nullptr, true)) co_yield sending;
            if (!self.alive()) co_return;
        }
    }

    // Waits count real time: a time scale neither stretches nor shortens them. No waiting happens
    // inside a held lock or a handler: the other player's status change and a surrender run between
    // two steps of this routine and see its state as it is.
    double periodStart = Engine::Time::realtimeSinceStartupAsDouble();
    const vx::ObjectRef<Opponent> remote = match.GetRemoteOpponent();
    const std::shared_ptr<Models::Player> other = remote.alive() ? remote->PlayerInfo : nullptr;
    const std::string otherName = other ? other->Name().value_or(std::string()) : std::string();
    bool firstWaitPassed = false;
    while (self.alive() && match.Status()->Current() <= MatchStatuses::WaitingForOtherPlayer) {
        const auto record = match.MatchRecord();
        // One sign is enough to go on: both sides are played here, the other player is in the
        // game, the record says the match has started, or the opponent is the random online bot,
        // which nobody has to wait for.
        if (match._hotseat || (other && other->Status() == Vexlings::PlayerStatus::Ingame) ||
            (record && record->Status == Vexlings::Models::MatchStatus::Started) ||
            ApiProxy::MatchSetup::OpponentType() == Vexlings::Models::OpponentType::RandomOnlineBot) {
            match.Status()->SetCurrent(MatchStatuses::WaitingForLoadingAnimation);
            break;
        }
        // Tested only between two polls, so the prompt can appear up to a poll later than the
        // delay. With a delay of 12 seconds and polls of 5, leaving out the time of the queries,
        // it would come at 15.
        if (Engine::Time::realtimeSinceStartupAsDouble() - periodStart > MISSING_OPPONENT_PROMPT_DELAY) {
            // The answer is waited for step by step: the other player's arrival closes the prompt
            // without one, and the status it requested ends the wait.
            const auto answer = std::make_shared<std::optional<PromptAnswer>>();
            MatchPromptRequest prompt;
            prompt.Prompt = MatchPrompt::OpponentMissing;
            prompt.OpponentName = otherName;
            prompt.OpponentHimHer = other ? other->HimHer() : std::string("them");
            // The answer is shared with the handler by its own pointer and not by reference to a
            // local, since the prompt may answer after this routine has left the loop or been
            // destroyed.
            prompt.OnAnswer = [answer](PromptAnswer action) { *answer = action; };
            MatchPrompts::Raise(std::move(prompt));
            while (self.alive() && !answer->has_value() && match.Status()->Current() <= MatchStatuses::WaitingForOtherPlayer)
                co_yield NextStep{};
            if (!self.alive() || match.Status()->Current() > MatchStatuses::WaitingForOtherPlayer) break;
            if (*answer == PromptAnswer::Cancel) {
                const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
                Engine::Debug::LogWarning((me ? me->Name().value_or(std::string()) : std::string()) + " chose to stop waiting for " +
                                              (me ? me->HisHer() : std::string("their")) + " opponent (" + otherName + ")",
                                          &match);
                match.GoBackToMainMenu();
                break;
            }
            // The delay starts anew after the answer, so a player who chose to go on waiting is
            // left alone for another full period.
            periodStart = Engine::Time::realtimeSinceStartupAsDouble();
        }
        const double waitEnd = Engine::Time::realtimeSinceStartupAsDouble() + OPPONENT_STATUS_POLL_INTERVAL;
        while (self.alive() && Engine::Time::realtimeSinceStartupAsDouble() < waitEnd &&
               match.Status()->Current() <= MatchStatuses::WaitingForOtherPlayer)
            co_yield NextStep{};
        if (!self.alive() || match.Status()->Current() > MatchStatuses::WaitingForOtherPlayer) break;
        // The first interval passes without asking the server, as the other player's arrival is
        // normally reported through the lobby. From the second interval on a query follows each
        // wait.
        if (!firstWaitPassed) {
            firstWaitPassed = true;
            continue;
        }
        Engine::Debug::LogWarning("Querying the server about status of the opponent (" + otherName + "), since the game is not started yet.",
                                  &match);
        const auto query = Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::PlayerStatusUpdate>>(
            std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::GetOpponentStatus(), MatchId()),
            std::shared_ptr<GUI::Callbacks<>>());
        co_yield query;
        if (!self.alive()) break;
        // One failed look is no reason to stop waiting: the next one comes after the next wait.
        if (query->Exception()) {
            Engine::Debug::LogException(query->Exception(), &match);
            continue;
        }
        // Only updates the player record; the decision to start is left to the test at the top of
        // the loop or to the status handler. Without a player on the remote side the result is
        // dropped.
        if (other) other->ConsiderStatusUpdate(query->Result(), true);
    }
    co_yield true;
}

void Match::HandleOpponentStatusChange(std::shared_ptr<Models::Player> player,
                                       std::shared_ptr<const Models::PlayerStatusUpdate> /*previousStatus*/) {
    // Acts only while the match really waits for the other player and its operators are in place.
    // An arrival reported earlier is not lost: the waiting loop reads the player's status itself
    // on its first pass.
    if (!player || Status() == nullptr || Status()->Current() != MatchStatuses::WaitingForOtherPlayer || !_fullyInitialized ||
        player->Status() != Vexlings::PlayerStatus::Ingame)
        return;
    Engine::Debug::Log("HandleOpponentStatusChange: we can start the game", this);
    // Releases the followed record first, so a further status change cannot request the status
    // again. The `player` argument is a shared pointer of its own and keeps the record alive
    // through the rest of this call.
    StopFollowingOpponent();
    Status()->SetCurrent(MatchStatuses::WaitingForLoadingAnimation);
    // Comes after the status request: the prompt closes without an answer, and the waiting loop,
    // which then has no answer to read, ends through the status.
    MatchPrompts::Withdraw(MatchPrompt::OpponentMissing);
}

void Match::StopFollowingOpponent() {
    // May be called more than once, here from the arrival handler and again on destruction; the
    // reset below turns the later calls into no-ops.
    if (!_followedOpponent) return;
    _followedOpponent->PlayerStatusChanged.Remove(VX_BIND(this, &Match::HandleOpponentStatusChange));
    _followedOpponent.reset();
}

void Match::HandleMatchFoundMessage() {
    // A new match waits: leaving this battle goes to it, not to the menus.
    _rematched = true;
}

Match::Sequence Match::WaitForLoadingAnimation(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    if (IMatchLoader* loader = self->LoadingAnimation()) {
        // The display closes when it is done (at once, or when the player presses play) and its
        // end starts the match.
        loader->LoadingEnded.Add(VX_BIND(self.get(), &Match::HandleLoadingEnded));
        // Has to come after the handler is attached: a display that is finished at once may raise
        // LoadingEnded during this call, and the match would otherwise wait for an event that has
        // already passed.
        loader->ActivatePlayButton();
    } else {
        // Nothing covers the loading: it has ended at once.
        self->HandleLoadingEnded();
    }
    co_yield true;
}

void Match::HandleLoadingEnded() {
    if (IMatchLoader* loader = LoadingAnimation()) loader->LoadingEnded.Remove(VX_BIND(this, &Match::HandleLoadingEnded));
    // The test makes a late or repeated end of the display harmless: once the match has left
    // WaitingForLoadingAnimation, nothing is requested. The path without a display calls this
    // directly and relies on the same test.
    if (_status->Current() == MatchStatuses::WaitingForLoadingAnimation) _status->SetCurrent(MatchStatuses::MatchStarting);
}

IMatchLoader* Match::LoadingAnimation() const { return _loadingAnimationObject.alive() ? _loadingAnimation : nullptr; }

Match::Sequence Match::StartTheGame(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    Match& match = *self;
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::FixedUpdate, match.gameObjectPtr());
    if (match.Status()->Current() != MatchStatuses::MatchStarting)
        throw Exceptions::InvalidWorkflowException<MatchStatuses>(match.Status()->Current(), MatchStatuses::MatchStarting);
    match._gameStartTime = vx::DateTime::UtcNow();
    match.ActivateEffects();
    match.FrameCameraTake(CameraTake::BothFortresses, 1.0f, EnqueueingMode::ClearAndReplace);
    // A match resumed from its record may already be decided when the catching up is over; the
    // first turn is requested only if it is not. MatchReady is raised in both cases, after that
    // decision.
    if (!match.CheckIfMatchEnded()) match.Status()->SetCurrent(MatchStatuses::Turn);
    RaiseIsolated(match.MatchReady, &match);
    co_yield true;
}

} // namespace Vexlings::Game::Battlefield::Core
