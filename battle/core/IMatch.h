#pragma once
// The view of a match that the sides and their operators use: the battle controller, or the
// stand-alone debug match of the synchronisation test scene.

#include "base/types/ObjectRef.h"

#include <exception>
#include <memory>
#include <vector>

namespace Vexlings::Models::Proxy::BinaryMessages {
class IPlayerInput;
}

namespace Vexlings::Game::Battlefield::Core {

class Opponent;
class TurnDetails;

class IMatch {
public:
    virtual ~IMatch() = default;

    virtual vx::ObjectRef<Opponent> GetOtherOpponent(const Opponent* selected) const = 0;
    // Both sides are played on this device.
    virtual bool Hotseat() const = 0;
    // Every turn played so far, oldest first.
    virtual const std::vector<std::shared_ptr<TurnDetails>>& PlayedTurns() const = 0;
    virtual vx::ObjectRef<Opponent> PlayerInTurn() const = 0;
    virtual std::shared_ptr<TurnDetails> CurrentTurn() const = 0;
    // The side in turn has performed the input.
    virtual void RegisterPerformedAction(std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput> input,
                                         bool turnConsumed) = 0;
    // Compares the damage total an input of the other device carried with this device's.
    virtual void BasicSyncCheck(double physicsSyncCheck, int turnNumber) = 0;
    // The damage dealt so far in the match, which inputs carry for the other device to compare.
    virtual double TotalDamage() const = 0;
    // The match is being simulated again from its attacks after the devices diverged.
    virtual bool IsResimulatingAfterOutOfSync() const = 0;
    // The side that plays after the input of the side that played last; none when no side can.
    virtual vx::ObjectRef<Opponent> CalculateNextPlayerAbleToOperate(
        const Opponent* lastPlayingOpponent, const Models::Proxy::BinaryMessages::IPlayerInput* lastInput) const = 0;
    // The match has been decided; nothing a side sends matters any more.
    virtual bool IsGameEnded() const noexcept = 0;
    // A side hit an error the match cannot play on from (a dead animal asked to shoot).
    virtual void NotifyBlockingError(std::exception_ptr e) = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
