#pragma once
// One side of a match: its player, its side of the screen, its race and skin, its animals with their
// weapons, its fortress, its special move, its operator and the queue of inputs that wait for their
// turn. It is an entity of the physics world, processed in every step, also while the world sleeps:
// in the step in which it is in turn and its operator operates, it performs its oldest due input,
// stamps it with the match's running damage total and, where its actions propagate, sends it to the
// server. Every input of a side passes through NotifyInput, whatever its source.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/damage/Damage.h"
#include "models/match/ScreenSide.h"
#include "models/staticdata/AnimalType.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/Delegate.h"
#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Models {
class FortressFull;
class Player;
class Race;
class Skin;
class Weapon;
namespace Proxy::BinaryMessages {
class IPlayerInput;
class ShootMessage;
class SkipTurnMessage;
class SpecialMoveMessage;
} // namespace Proxy::BinaryMessages
} // namespace Vexlings::Models

namespace Vexlings::Game::AssetsDatabase {
class RaceAssets;
}

namespace Vexlings::Game::Battlefield::Missions {
class MissionTracker;
}

namespace Vexlings::Game::Battlefield::Core {

class SideDisplay;

class Animal;
class BaseSpecialMove;
class Fortress;
class DamageableEntity;
class IMatch;

namespace Operators {
class BaseOperator;
}

// The handler type of a side's input events; handlers run in the order they were added.
template <class TInput>
using PlayerInputHandler = vx::Event<std::shared_ptr<TInput>>;

class Opponent : public Engine::ComponentBase<Opponent>, public IProcessedInPhysicWorldUpdate {
public:
    // Who decides the side's actions; the four combinations carry names of their own.
    VX_FLAGS_ENUM_IN_CLASS(OpponentController, std::uint8_t, (LocalPlayer, 0), (IsRemote, 1), (IsAi, 2),
                           (RemotePlayer, 1), (LocalAi, 2), (RemoteAi, 3));

    Opponent();
    ~Opponent() override;

    // Once destroyed: lets go of destroyed neighbours, of its operator (which holds the side) and of
    // the handlers of its events, so that a finished battle frees its memory.
    void ReleaseReferences() override;

    std::shared_ptr<Models::Player> PlayerInfo;
    // Raised when an input of that kind is performed.
    PlayerInputHandler<Models::Proxy::BinaryMessages::ShootMessage> Shoot;
    PlayerInputHandler<Models::Proxy::BinaryMessages::SkipTurnMessage> SkipTurn;
    PlayerInputHandler<Models::Proxy::BinaryMessages::SpecialMoveMessage> UseSpecialMove;
    Models::ScreenSide Side = Models::ScreenSide::LeftSide;
    std::shared_ptr<Models::Race> Race;
    std::shared_ptr<Models::Skin> SelectedSkin;
    // The art and sounds of the selected skin.
    std::shared_ptr<AssetsDatabase::RaceAssets> RaceAssets;
    // Who plays this side; replaced when the match goes live.
    std::shared_ptr<Operators::BaseOperator> Operator;
    vx::ObjectRef<Engine::SceneObject> Fortress;
    // The Fortress component of that root.
    vx::ObjectRef<Core::Fortress> FortressComponent;
    std::shared_ptr<Models::FortressFull> FortressInfo;
    // At most one of each kind.
    std::map<Models::AnimalType, vx::ObjectRef<Animal>> Animals;
    std::map<Models::AnimalType, std::shared_ptr<Models::Weapon>> Weapons;
    // The side's actions are decided on this device and may be propagated to the server.
    bool IsLocallyOperated = false;

    // A copy takes the side's records, not the objects, operator or inputs of a match.
    template <class V>
    static void Fields(V& v) {
        v.Kept("PlayerInfo", &Opponent::PlayerInfo);
        v.Kept("Side", &Opponent::Side);
        v.Kept("Race", &Opponent::Race);
        v.Kept("SelectedSkin", &Opponent::SelectedSkin);
        v.Kept("FortressInfo", &Opponent::FortressInfo);
        v.Kept("Weapons", &Opponent::Weapons);
        v.Kept("IsLocallyOperated", &Opponent::IsLocallyOperated);
    }
    vx::ObjectRef<BaseSpecialMove> SpecialMove;
    bool IsReadyToInitializeSpecialMove = false;
    // The side's interface, made when the side is wired; none before.
    std::shared_ptr<SideDisplay> Ui;
    // The trackers of the local player's active missions, one slot a mission (at most four); none
    // when the side tracks no missions (the other player, the computer, hotseat and replays).
    static constexpr std::size_t TRACKED_MISSION_SLOTS = 4;
    std::optional<std::array<vx::ObjectRef<Missions::MissionTracker>, TRACKED_MISSION_SLOTS>> TrackedMissions;

    vx::Event<Animal*, Core::Damage> AnimalHealthChanged;
    vx::Event<Animal*> AnimalKilled;
    vx::Event<Opponent*> TeamDefeated;

    // The match this side plays in (the battle controller or another implementation).
    IMatch* Match() const;
    void SetMatch(IMatch* match);

    // --- Read-only values
    int AliveAnimalsCount() const;
    // Some animal lives and its weapon is loaded.
    bool IsCapableOfShooting() const;
    // The fewest turns a living animal's weapon still needs; the largest int when none lives.
    std::int32_t MinTurnsNeededToReload() const;
    // Capable of shooting, or else the special move is ready.
    bool CanMoveNow() const;
    // The first queued input is a skip of the current turn.
    bool IsSkippingThisTurn() const;
    OpponentController ControllerType() const;
    std::size_t QueuedInputCount() const noexcept { return _inputsToBeProcessed.size(); }

    // --- Set-up
    // Records the fortress root and its Fortress component (looked up on the root when not given).
    // ArgumentNullException "fortress"; InvalidOperationException "This Opponent already have a
    // Fortress associated with!" for a second one.
    void AssignFortress(vx::ObjectRef<Engine::SceneObject> fortress, vx::ObjectRef<Core::Fortress> fortressComponent = {});
    void AssignSpecialMove(vx::ObjectRef<Engine::SceneObject> specialMoveGO);
    void InitializeSpecialMove(const vx::Delegate<void(BaseSpecialMove*)>& notifySpecialMove);
    // Wires the side and registers it with the physics world.
    void Initialize();

    // Queues an input of this side (none is ignored).
    void NotifyInput(std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput> input);

    // --- The physics world's entity
    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return true; }

private:
    void Perform(const std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput>& input);
    void PerformShoot(const Models::Proxy::BinaryMessages::ShootMessage& input);
    void SendToServer(const std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput>& input);
    void HandleAnimalDamage(DamageableEntity* body, Core::Damage damage);
    // Trackers for the local human player's active missions, in a match of the battle controller.
    void CreateMissionTrackers();
    // The side's habitat behind its fortress: the skin's picture and a copy of its details on the
    // scene's habitat backdrop of this side, faded like every backdrop.
    void SetSkinBackground();
    std::string PlayerName() const;

    IMatch* _match = nullptr;
    // Kept to tell whether the match object still exists.
    vx::ObjectRef<vx::Object> _matchObject;
    // By ascending turn number, at most one input per turn.
    std::map<int, std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput>> _inputsToBeProcessed;
    int _entityProcessingId = 0;
    vx::ObjectRef<Engine::SceneObject> _specialMoveToInitialize;
};

} // namespace Vexlings::Game::Battlefield::Core
