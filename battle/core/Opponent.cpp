/*
 * Runs one side of a match, from wiring its animals, special move and backdrop to performing its
 * inputs and reporting its losses. Inputs wait in a queue keyed by turn number until UpdateEntity
 * hands the due one to Perform, which raises the matching event, starts the action, sends the
 * input on where needed and records it with the match. Damage takes a separate path: Initialize
 * subscribes HandleAnimalDamage to the animals, and that handler turns hits into health, death and
 * defeat events. InitializeSpecialMove has to run before Initialize, which wires the special move
 * only if it already exists.
 */
#include "battle/core/Opponent.h"

#include "battle/core/IMatch.h"
#include "battle/core/Match.h"
#include "battle/core/MatchPrompts.h"
#include "runtime/InterfaceHooks.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/operators/BaseOperator.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/behaviours/CustomBehaviourRegistry.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/missions/MissionTracker.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "lobby/codec/IPlayerInput.h"
#include "lobby/ChatManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "battle/core/BattleDisplays.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/EventExtensions.h"
#include "lobby/MatchSetupPlayers.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/extensions/RandomExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "engine/render/SpriteRenderer.h"
#include "assets/ResourceManager.h"
#include "assets/database/RaceAssets.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Models::Proxy::BinaryMessages::BinaryMessageType;
using Models::Proxy::BinaryMessages::IPlayerInput;
using Models::Proxy::BinaryMessages::ShootMessage;
using Models::Proxy::BinaryMessages::SkipTurnMessage;
using Models::Proxy::BinaryMessages::SpecialMoveMessage;

// Ends in a dot because the race name and "SpecialMove" are appended directly: a race named Pandas
// gives "Vexlings.Scripts.Battlefield.SpecialMoves.PandasSpecialMove".
constexpr const char* kSpecialMoveNamespace = "Vexlings.Scripts.Battlefield.SpecialMoves.";
// Race and skin names follow with nothing between them, so race Pandas with a skin named Gold
// would be looked up as "PandasGold" under this prefix.
constexpr const char* kSkinBehaviourNamespace = "Vexlings.Scripts.Battlefield.SkinBehaviours.";
// The moves a race falls back on when its own is missing, in this order.
constexpr std::array<const char*, 6> kFallbackSpecialMoves{"WolvesSpecialMove",    "PandasSpecialMove",
                                                           "HipposSpecialMove",    "ChameleonsSpecialMove",
                                                           "KoalasSpecialMove",    "PigsSpecialMove"};

// Used for log texts. An input that names no next player gives an empty string, so the optional is
// never read while empty.
std::string NextPlayerText(const IPlayerInput& input) {
    const auto next = input.NextPlayerInTurnId();
    return next ? vx::Format("{0}", *next) : std::string();
}

// A component can be unusable in two ways: destroyed itself, or left without its scene object. The
// set-up methods return early on either.
bool IsGone(const Engine::Component& component) {
    return component.IsDestroyed() || vx::IsNullOrFakeNull(component.gameObjectPtr());
}

} // namespace

Opponent::Opponent() = default;


Opponent::~Opponent() = default;

void Opponent::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    Ui.reset();
    drop.Remap(Fortress);
    drop.Remap(FortressComponent);
    drop.Remap(SpecialMove);
    drop.Remap(_matchObject);
    drop.Remap(_specialMoveToInitialize);
    TrackedMissions.reset();
    // Entries are judged one by one, so an animal that still exists keeps its place. Weapons holds
    // plain records instead of scene objects and is left as it is.
    std::erase_if(Animals, [](const auto& entry) { return !entry.second.alive(); });
    Operator.reset();
    _inputsToBeProcessed.clear();
    Shoot.Clear();
    SkipTurn.Clear();
    UseSpecialMove.Clear();
    AnimalHealthChanged.Clear();
    AnimalKilled.Clear();
    TeamDefeated.Clear();
}

// The raw pointer cannot tell whether its match still exists, so the object reference stored
// beside it is asked first. Without such a reference the pointer is returned unchecked. Callers
// must expect null, both before SetMatch and after the match object has gone.
IMatch* Opponent::Match() const {
    if (_matchObject.has_value() && !_matchObject.alive()) return nullptr;
    return _match;
}

// Sets the pointer and its watcher together, since Match() reads them as a pair. The cast gives
// null for an implementation that is not a vx::Object, and its lifetime then cannot be watched.
void Opponent::SetMatch(IMatch* match) {
    _match = match;
    _matchObject = vx::ObjectRef<vx::Object>(dynamic_cast<vx::Object*>(match));
}

std::string Opponent::PlayerName() const { return PlayerInfo ? PlayerInfo->Name().value_or(std::string()) : std::string(); }

// --- Read-only values ---------------------------------------------------------------------------

int Opponent::AliveAnimalsCount() const {
    // Entries whose object is gone are skipped as well as dead animals. HandleAnimalDamage takes a
    // result of 0 as the side's defeat.
    int count = 0;
    for (const auto& [type, animal] : Animals)
        if (animal.alive() && !animal->IsDead()) ++count;
    return count;
}

bool Opponent::IsCapableOfShooting() const {
    for (const auto& [type, animal] : Animals)
        if (animal.alive() && !animal->IsDead() && animal->Shooter.alive() && animal->Shooter->TurnsNeededToReload == 0)
            return true;
    return false;
}

std::int32_t Opponent::MinTurnsNeededToReload() const {
    // Starting from the largest int lets the first weapon found replace it: reload counts of 3 and
    // 1 give 1. The start value is also what comes back when the living animals have no Shooter,
    // so adding to the result without checking for it can overflow.
    std::int32_t fewest = std::numeric_limits<std::int32_t>::max();
    for (const auto& [type, animal] : Animals)
        if (animal.alive() && !animal->IsDead() && animal->Shooter.alive())
            fewest = std::min(fewest, animal->Shooter->TurnsNeededToReload);
    return fewest;
}

bool Opponent::CanMoveNow() const { return IsCapableOfShooting() || (SpecialMove.alive() && SpecialMove->IsReady()); }

bool Opponent::IsSkippingThisTurn() const {
    if (_inputsToBeProcessed.empty()) return false;
    const IMatch* match = Match();
    const auto current = match ? match->CurrentTurn() : nullptr;
    if (!current) return false;
    // The map is sorted by turn, so its first entry is the earliest one waiting. In turn 5 a skip
    // queued for turn 5 counts and a skip queued for turn 6 does not; an entry left from turn 4
    // would stand in front and make the answer false.
    const auto& [turn, input] = *_inputsToBeProcessed.begin();
    return turn == current->TurnNumber && input->MessageType() == BinaryMessageType::SkipTurn;
}

Opponent::OpponentController Opponent::ControllerType() const {
    // Starts at 0 and adds one bit for each fact: a side not operated here whose player is an AI
    // gets 0 | 1 | 2 = 3, which is RemoteAi. A side without PlayerInfo is treated as not being an
    // AI.
    auto type = OpponentController::LocalPlayer;
    if (!IsLocallyOperated) type = type | OpponentController::IsRemote;
    if (PlayerInfo && Utils::ExtensionMethods::IsAi(PlayerInfo.get())) type = type | OpponentController::IsAi;
    return type;
}

// --- Set-up -------------------------------------------------------------------------------------

void Opponent::AssignFortress(vx::ObjectRef<Engine::SceneObject> fortress, vx::ObjectRef<Core::Fortress> fortressComponent) {
    if (!fortress) throw vx::ArgumentNullException("fortress");
    if (Fortress) throw vx::InvalidOperationException("This Opponent already have a Fortress associated with!");
    // Has to come before the move on the next line, because the lookup reads the component from
    // the root while the parameter still holds it.
    FortressComponent = fortressComponent ? std::move(fortressComponent) : fortress->GetComponent<Core::Fortress>();
    Fortress = std::move(fortress);
}

void Opponent::AssignSpecialMove(vx::ObjectRef<Engine::SceneObject> specialMoveGO) {
    // Only remembers the object; InitializeSpecialMove makes the copy later. An empty reference is
    // accepted and leads there to a move chosen by race name.
    _specialMoveToInitialize = std::move(specialMoveGO);
    IsReadyToInitializeSpecialMove = true;
}

// Makes the side's special move, either as a copy of the assigned object or, when that is not
// alive, by adding a registered class to a new scene object. It does not connect the move to the
// two opponents; Initialize does that afterwards.
void Opponent::InitializeSpecialMove(const vx::Delegate<void(BaseSpecialMove*)>& notifySpecialMove) {
    if (IsGone(*this)) return;
    vx::ObjectRef<Engine::SceneObject> moveObject;
    if (_specialMoveToInitialize.alive()) {
        // The assigned object serves as a template: the side works with the copy and leaves the
        // original alone.
        moveObject = Engine::Instantiate(*_specialMoveToInitialize);
        SpecialMove = moveObject->GetComponent<BaseSpecialMove>();
    } else {
        const auto& registry = CustomBehaviourRegistry::Shared();
        // Without a race the name is empty, the class name ends in plain "SpecialMove", and an
        // unregistered result goes to the fallbacks like that of any unknown race.
        const std::string raceName = Race ? Race->Name().value_or(std::string()) : std::string();
        std::string className = kSpecialMoveNamespace + raceName + "SpecialMove";
        if (!registry.IsKnown(className)) {
            Engine::Debug::LogError(vx::Format("Unable to find SpecialMove for {0}", raceName), this);
            // Both devices pick the same stand-in: the choice draws from the match's generator.
            std::vector<std::string> fallbacks;
            // Only registered names are collected, so whatever is drawn can also be added. The
            // list keeps the array's order, which matters because the same random draw must land
            // on the same move on both devices.
            for (const char* name : kFallbackSpecialMoves)
                if (registry.IsKnown(std::string(kSpecialMoveNamespace) + name)) fallbacks.push_back(std::string(kSpecialMoveNamespace) + name);
            className = fallbacks.empty() ? std::string() : Utils::ExtensionMethods::GetRandomElement(fallbacks, true);
        }
        // The name is empty when none of the fallbacks is registered. No object is made then and
        // SpecialMove stays as it was, so later code has to check it.
        if (!className.empty()) {
            moveObject = Engine::SceneObject::Create("SpecialMove");
            registry.AddTo(className, *moveObject);
            SpecialMove = moveObject->GetComponent<BaseSpecialMove>();
        }
    }
    if (moveObject) {
        // Puts the move at the side's own origin with unit scale, replacing whatever local
        // position and scale a copied template brought along.
        moveObject->SetParent(gameObjectPtr(), false);
        moveObject->transform().SetLocalPosition(Engine::Vector3());
        moveObject->transform().SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    if (SpecialMove.alive() && notifySpecialMove) SpecialMove->Activated.Add(notifySpecialMove);
    // Cleared even when no move could be made, so a false flag does not prove that SpecialMove is
    // set.
    IsReadyToInitializeSpecialMove = false;
}

// Expects Animals, Race, SelectedSkin and the match to be filled in beforehand: an animal put into
// the map later would get no damage handler from here.
void Opponent::Initialize() {
    if (IsGone(*this)) return;
    for (const auto& [type, animal] : Animals)
        if (animal.alive() && animal->Material.alive())
            animal->Material->DamageReceived.Add(VX_BIND(this, &Opponent::HandleAnimalDamage));
    Ui = BattleDisplays::SideDisplayFor(*this);

    SetSkinBackground();
    // The skin's own behaviour, when the game has one under the skin's name.
    if (Race && SelectedSkin) {
        const std::string name = kSkinBehaviourNamespace + Race->Name().value_or(std::string()) +
                                 SelectedSkin->Name().value_or(std::string());
        if (CustomBehaviourRegistry::Shared().IsKnown(name)) CustomBehaviourRegistry::Shared().AddTo(name, *gameObjectPtr());
    }

    if (SpecialMove.alive()) {
        // Without a match the move is given an empty reference for its opponent instead of being
        // left uninitialized.
        IMatch* match = Match();
        SpecialMove->InitializeSpecialMove(vx::ObjectRef<Opponent>(this),
                                           match ? match->GetOtherOpponent(this) : vx::ObjectRef<Opponent>());
    }
    CreateMissionTrackers();
    // Comes last, so the physics world gets to know the side when its handlers, interface,
    // backdrop and move are already in place.
    PhysicWorld::Singleton()->RegisterNewEntity(this);
}

void Opponent::SetSkinBackground() {
    const auto backgrounds = Engine::SceneObject::Find("Backgrounds");
    if (!backgrounds.alive()) return;
    std::string sideName = ToString(Side);
    // Turns the side's name into that of its backdrop object: "LeftSide" becomes "LeftRace", and
    // the full name "LeftRace Habitat". The loop ends because each pass removes one "Side" and the
    // text put in contains none.
    for (auto at = sideName.find("Side"); at != std::string::npos; at = sideName.find("Side")) sideName.replace(at, 4, "Race");
    const std::string name = sideName + " Habitat";
    // Missing, it is an error: the battle scene's backgrounds hold both sides' habitats.
    const auto habitat = Utils::ExtensionMethods::GetChild(backgrounds.get(), name, true);
    const auto details = RaceAssets ? RaceAssets->SetHabitat(habitat->GetComponent<Engine::SpriteRenderer>()) : vx::ObjectRef<Engine::SceneObject>();
    if (!details.alive()) return;
    const auto copy = Engine::Instantiate(*details, habitat.get());
    copy->transform().SetLocalPosition(Engine::Vector3());
    copy->transform().SetLocalScale(Engine::Vector3(1.0f / 1.28f, 1.0f / 1.28f, 1.0f / 1.28f));
    Utils::ExtensionMethods::SetPhysicalLayerRecursively(copy.get(), habitat->layer(), true, true, std::optional<int>(0));
    // The backdrop of the right side is mirrored; what must read the right way round is turned back.
    if (Side == Models::ScreenSide::RightSide)
        for (const auto& part : Utils::ExtensionMethods::GetChildren(copy.get(), "NOFLIP", true, true)) {
            // Two mirrorings cancel out: under a parent scaled by -1 in x, a part whose own x goes
            // from 1 to -1 ends up at 1 again. Negating instead of assigning keeps the part's
            // size.
            auto scale = part->transform().localScale();
            scale.x = -scale.x;
            part->transform().SetLocalScale(scale);
        }
    // Runs after the copy was attached to the habitat, so the search below finds the sprites of
    // the copied details too. They all share the one material.
    const auto fade = AssetsDatabase::ResourceManager::Singleton()->HabitatFadeMaterial;
    for (const auto& sprite : habitat->GetComponentsInChildren<Engine::SpriteRenderer>(true)) sprite->SetSharedMaterial(fade);
}

void Opponent::CreateMissionTrackers() {
    // The cast gives null both without a match and for a match that is not the battle controller,
    // and either way the side tracks nothing.
    auto* battle = dynamic_cast<Core::Match*>(Match());
    if (battle == nullptr || battle->Hotseat() || !IsLocallyOperated || !PlayerInfo || ReplayManager::IsActive()) return;
    if (Utils::ExtensionMethods::IsAi(PlayerInfo.get())) return;
    // Only the PlayerFull record carries the active missions. If the side holds a lesser record of
    // the logged-in user, the account's full one takes its place; for anybody else there is
    // nothing to track.
    auto player = std::dynamic_pointer_cast<Models::PlayerFull>(PlayerInfo);
    if (!player && Utils::ExtensionMethods::IsLoggedInUser(PlayerInfo.get())) player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player) return;
    TrackedMissions.emplace();
    // Bounded by the missions and by the slots: six active missions fill four slots and leave two
    // untracked, while two missions leave the last two slots empty.
    for (std::size_t i = 0; i < player->ActiveMissions.size() && i < TRACKED_MISSION_SLOTS; ++i) {
        // Each mission has its own try block, so a tracker that fails leaves its slot empty and
        // the following missions still get theirs.
        try {
            auto tracker = Missions::MissionTracker::Create(battle, player->ActiveMissions[i], vx::ObjectRef<Opponent>(this));
            if (tracker.alive()) tracker->gameObjectPtr()->SetParent(gameObjectPtr());
            (*TrackedMissions)[i] = std::move(tracker);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
}

// --- Inputs -------------------------------------------------------------------------------------

void Opponent::NotifyInput(std::shared_ptr<IPlayerInput> input) {
    if (!input) return;
    Engine::Debug::Log(vx::Format("[TURN FLOW - {0:00}] {1} notified as Opponent input. Player: {2}, notify server: {3}, "
                                  "next player: {4}, ID: {5}",
                                  input->Turn(), input->MessageType(), PlayerName(), !input->AvoidNotifyingServer(),
                                  NextPlayerText(*input), input->ActionId()),
                       this);
    // Catches a repeat of an action that was already performed and has therefore left the queue.
    // An id of 0 is excluded because inputs without an id would otherwise all look like the same
    // action.
    if (const IMatch* match = Match(); match != nullptr && input->ActionId() != 0) {
        for (const auto& turn : match->PlayedTurns()) {
            if (turn->ActionPerformed && turn->ActionPerformed->ActionId() == input->ActionId()) {
                Engine::Debug::LogWarning(vx::Format("[TURN FLOW - {0:00}] Warning: duplicated action discarded. {1}",
                                                     input->Turn(), input->ToString()),
                                          this);
                return;
            }
        }
    }
    // The first input queued for a turn stays. With a shot waiting for turn 7, a skip for turn 7
    // is dropped silently, the same shot again with a warning, and a different action with an
    // error.
    const auto queued = _inputsToBeProcessed.find(input->Turn());
    if (queued == _inputsToBeProcessed.end()) {
        _inputsToBeProcessed.emplace(input->Turn(), std::move(input));
        // Counterpart of SetIdle(true) in UpdateEntity: without it the world would go on passing
        // this side by and the new input would never be performed.
        SetIdle(false);
        return;
    }
    // A skip never replaces an action already queued for its turn.
    if (input->MessageType() == BinaryMessageType::SkipTurn) return;
    if (queued->second->IsSameMessage(input.get())) {
        Engine::Debug::LogWarning(vx::Format("[TURN FLOW - {0:00}] Warning: duplicated action discarded. {1}", input->Turn(),
                                             input->ToString()),
                                  this);
        return;
    }
    Engine::Debug::LogError(vx::Format("[TURN FLOW - {0:00}] Warning: conflicting input discarded! New input: {1} | "
                                       "Conflicting input: {2}",
                                       input->Turn(), input->ToString(), queued->second->ToString()),
                            this);
}

bool Opponent::UpdateEntity() {
    // Without queued inputs there is nothing to wait for: the world passes the opponent by until an
    // input is queued.
    if (_inputsToBeProcessed.empty()) {
        SetIdle(true);
        return false;
    }
    // Until line by line every condition holds, the input simply stays queued and is looked at
    // again in the next step. False is returned on every path, also after an input was performed.
    if (!Operator || !Operator->IsOperating) return false;
    IMatch* match = Match();
    if (match != nullptr) {
        const auto inTurn = match->PlayerInTurn();
        if (inTurn.alive() && inTurn.get() != this) return false;
    }
    const auto current = match ? match->CurrentTurn() : nullptr;
    // Without a current turn the number is 0, so inputs for turn 1 and later keep waiting.
    const int currentTurn = current ? current->TurnNumber : 0;
    const auto first = _inputsToBeProcessed.begin();
    if (first->first > currentTurn) return false;

    // Holds its own share of the input, because erasing the entry gives up the map's. The erase
    // comes before Perform so that an action that throws is not tried again in the next step, and
    // a handler may queue new inputs meanwhile.
    const std::shared_ptr<IPlayerInput> input = first->second;
    Engine::Debug::Log(vx::Format("[TURN FLOW - {0:00}] {1} being processed by Opponent. Player: {2}, notify server: {3}, "
                                  "next player: {4}, ID: {5}",
                                  input->Turn(), input->MessageType(), PlayerName(), !input->AvoidNotifyingServer(),
                                  NextPlayerText(*input), input->ActionId()),
                       this);
    _inputsToBeProcessed.erase(first);
    // In turn 5 an input for turn 6 was held back above, one for turn 5 is performed and one for
    // turn 4 is dropped here. A late skip changes nothing and is dropped without an error. Each
    // call takes at most one input off the queue.
    if (input->Turn() < currentTurn) {
        if (input->MessageType() != BinaryMessageType::SkipTurn)
            Engine::Debug::LogError(vx::Format("[TURN FLOW - {0:00}] Unable to process player input: it's not from the current "
                                               "turn. (Current turn: {1}, input turn: {2}, {3})",
                                               input->Turn(), currentTurn, input->Turn(), input->ToString()),
                                    this);
        return false;
    }
    Perform(input);
    return false;
}

void Opponent::Perform(const std::shared_ptr<IPlayerInput>& input) {
    IMatch* match = Match();
    // Set before anything else because both sending branches below read this flag: a replayed
    // action must not reach the server again.
    if (ReplayManager::IsActive()) input->SetAvoidNotifyingServer(true);

    const bool isOnlineBot = PlayerInfo && PlayerInfo->IsOnlineBot();
    if (isOnlineBot && input->ActionId() == 0) {
        // The bot's own input goes to the server first; it acts when the server sends it back with
        // its action id, as the other device's inputs do.
        input->SetIsBot(true);
        if (match != nullptr && !input->AvoidNotifyingServer()) {
            input->SetPhysicsSyncCheck(match->TotalDamage());
            SendToServer(input);
        }
        // Returns with the operator still operating and nothing recorded, so the input can be
        // performed once it comes back with an id. An input that avoids the server has no such
        // round trip and is performed right away.
        if (!input->AvoidNotifyingServer()) return;
    }

    // Compares with the exact value 1, so a remote AI, whose value is 3, is not checked. The check
    // has to precede the switch, since the sender's total belongs to the moment before the action
    // has done any damage.
    if (match != nullptr && ControllerType() == OpponentController::RemotePlayer) {
        match->BasicSyncCheck(input->PhysicsSyncCheck(), input->Turn());
        // A divergence has asked for the match to be simulated again from its attacks: acting on
        // the diverged state would only widen the gap.
        if (match->IsResimulatingAfterOutOfSync()) {
            Engine::Debug::LogWarning(vx::Format("[TURN FLOW - {0:00}] Not performing {1}: the match is being simulated again",
                                                 input->Turn(), input->ToString()),
                                      this);
            return;
        }
    }

    // For each kind the event is raised before the action starts, so handlers run ahead of the
    // shot or move. The static casts rely on the message type matching the object's real class.
    switch (input->MessageType()) {
    case BinaryMessageType::SpecialMove: {
        Utils::ExtensionMethods::SafeInvoke(UseSpecialMove, std::static_pointer_cast<SpecialMoveMessage>(input));
        const vx::ObjectRef<Opponent> inTurn = match ? match->PlayerInTurn() : vx::ObjectRef<Opponent>(this);
        if (inTurn.alive() && inTurn->SpecialMove.alive()) inTurn->SpecialMove->StartActivation();
        break;
    }
    case BinaryMessageType::SkipTurn:
        Utils::ExtensionMethods::SafeInvoke(SkipTurn, std::static_pointer_cast<SkipTurnMessage>(input));
        break;
    case BinaryMessageType::Shoot: {
        const auto shot = std::static_pointer_cast<ShootMessage>(input);
        Utils::ExtensionMethods::SafeInvoke(Shoot, shot);
        PerformShoot(*shot);
        break;
    }
    default:
        throw vx::NotSupportedException(vx::Format("{0} is not supported in {1}", input->MessageType(), "Opponent"));
    }

    // The bot's input has already been to the server by now; the flag closes the sending branch
    // below, so it is not sent a second time.
    if (isOnlineBot) input->SetAvoidNotifyingServer(true);

    if (match != nullptr && !match->Hotseat() && Operator && Operator->PropagateActionsToServer() &&
        !input->AvoidNotifyingServer()) {
        // Read after the action was started in this step, as the receiving device reads its own
        // total before it starts the same action: both describe the same moment.
        input->SetPhysicsSyncCheck(match->TotalDamage());
        // A next player already named by the input is kept. Otherwise it is worked out here,
        // before sending, so that the message carries it.
        if (!input->NextPlayerInTurnId()) {
            const auto next = match->CalculateNextPlayerAbleToOperate(this, input.get());
            if (next.alive() && next->PlayerInfo) input->SetNextPlayerInTurnId(next->PlayerInfo->Id());
        }
        SendToServer(input);
    }

    // Shots and skips always use up the turn. A special move decides for itself through
    // ConsumeTurn, and the match is told the answer along with the action.
    bool consumed = true;
    if (input->MessageType() == BinaryMessageType::SpecialMove && Operator && Operator->ControlledOpponent.alive() &&
        Operator->ControlledOpponent->SpecialMove.alive())
        consumed = Operator->ControlledOpponent->SpecialMove->ConsumeTurn();
    if (match != nullptr) match->RegisterPerformedAction(input, consumed);
    // From here UpdateEntity holds back further inputs of this side until its operator is set
    // operating again.
    if (Operator) Operator->IsOperating = false;
}

void Opponent::PerformShoot(const ShootMessage& input) {
    // Uses find because operator[] would add an empty entry for an animal the side does not have.
    const auto found = Animals.find(input.ShootingAnimal);
    const vx::ObjectRef<Animal> animal = found != Animals.end() ? found->second : vx::ObjectRef<Animal>();
    if (!animal.alive() || animal->IsDead()) {
        // An animal that is missing, destroyed or dead gives the same error. The match is told
        // first; the exception then leaves Perform before the input is sent or recorded.
        const vx::InvalidOperationException error(
            vx::Format("{0} Vexling of {1} Player cannot shoot because it's dead!", input.ShootingAnimal, Side));
        if (IMatch* match = Match()) match->NotifyBlockingError(std::make_exception_ptr(error));
        throw error;
    }
    if (animal->Shooter.alive()) animal->Shooter->Shoot(input.Angle, input.Power);
}

void Opponent::SendToServer(const std::shared_ptr<IPlayerInput>& input) {
    // The answer may arrive after the side is gone, so the callback holds a reference it can test
    // instead of a bare this. The input is captured by shared pointer and lives until the
    // callbacks are released.
    vx::ObjectRef<Opponent> self(this);
    auto callbacks = std::make_shared<GUI::Callbacks<void>>(
        GUI::Callbacks<void>::Action([input] {
            Engine::Debug::Log(
                vx::Format("[TURN FLOW - {0}] Player input successfully sent to server. {1}", input->Turn(), input->ToString()));
        }),
        GUI::Callbacks<void>::FailureAction([self, input](std::string message, std::exception_ptr error) {
            if (!self.alive()) return;
            if (const IMatch* match = self->Match(); match == nullptr || match->IsGameEnded()) return;
            Engine::Debug::LogWarning(vx::Format("Unable to send {0} to the server: {1}", input->ToString(), message));
            if (error && Utils::InterfaceHooks::ShouldErrorBeLogged(error)) Engine::Debug::LogException(error);
            // The player chooses: the same input again, or the match goes on without it (the other
            // device may then wait for it).
            MatchPromptRequest prompt;
            prompt.Prompt = MatchPrompt::InputNotSent;
            prompt.Text = message;
            prompt.OnAnswer = [self, input](PromptAnswer answer) {
                // The player may take a while to answer, so the state is checked afresh: by then
                // the side or match may be gone, the game over or the opponent have surrendered.
                if (!self.alive() || !Match::IsCurrentlyInstanced()) return;
                const Core::Match& match = *Match::Singleton();
                if (match.IsGameEnded() || match.HasOpponentSurrendered()) return;
                if (answer != PromptAnswer::Proceed) {
                    Engine::Debug::LogWarning("User chose not to retry with failing input");
                    return;
                }
                // Sends the very same object again, so the damage total and next player stamped on
                // it earlier go out unchanged.
                ApiProxy::LobbyClient::Singleton()->SendMessage(input, MatchPrompts::KeepOpenUntilDone(answer, true, false));
            };
            MatchPrompts::Raise(std::move(prompt));
        }));
    ApiProxy::LobbyClient::Singleton()->SendMessage(input, std::move(callbacks));
}

void Opponent::HandleAnimalDamage(DamageableEntity* body, Core::Damage damage) {
    if (body == nullptr) return;
    const vx::ObjectRef<Animal> animal = body->GetComponent<Animal>();
    if (!animal.alive()) return;
    // A failing listener is logged and goes no further, so it cannot keep the death handling below
    // from running.
    try {
        Utils::ExtensionMethods::SafeInvoke(AnimalHealthChanged, animal.get(), damage);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    // The bar shows the damage whatever else happens; looks only, so a failure is only logged.
    const auto refreshBar = [&] {
        try {
            if (Ui) Ui->RefreshHealthbar(animal->Type, damage.Amount);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    };
    if (body->CurrentDurability() > 0.0f) {
        // A new damage step shows on the head; a hurt animal's eyes move faster, from the 0.5 it
        // starts at in full health up to 1.5 at none. Looks only.
        if (body->JustSwitchedDamageStep()) animal->UpdateHeadSprite();
        // With 25 of 100 durability left the speed is 1.5 - 0.25 = 1.25. The check on
        // MaxDurability keeps the division away from zero.
        if (const auto animator = animal->GetComponent<Engine::Animator>(); animator && body->MaxDurability > 0.0f)
            animator->SetSpeed(1.5f - body->CurrentDurability() / body->MaxDurability);
        refreshBar();
        return;
    }
    // Unsubscribed before Die, so further hits on the body do not report the same death twice. The
    // binding must name the same object and method as the one added in Initialize, or nothing is
    // removed.
    body->DamageReceived.Remove(VX_BIND(this, &Opponent::HandleAnimalDamage));
    // A failing handler of the animal's death is logged: the side still learns of the death, and
    // of its defeat, like the other device does.
    try {
        animal->Die();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    try {
        Utils::ExtensionMethods::SafeInvoke(AnimalKilled, animal.get());
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    // Asked after Die, since the count leaves out dead animals: losing one of two leaves 1 and the
    // side plays on, losing the other gives 0 and reports the defeat. AnimalKilled has been raised
    // by then, so listeners hear of the death first.
    if (AliveAnimalsCount() == 0) Utils::ExtensionMethods::SafeInvoke(TeamDefeated, this);
    // The bot's chat may react to the loss; a person's side says nothing.
    if (!ReplayManager::IsActive())
        if (ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat())
            chat->NotifyChatEvent(PlayerInfo && PlayerInfo->IsOnlineBot() ? ApiProxy::ChatTriggeringEvent::BotAnimalDead
                                                                          : ApiProxy::ChatTriggeringEvent::PlayerAnimalDead);
    refreshBar();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Opponent);
