#pragma once
// Base of the races' special moves: a move charged by the damage its side inflicts and receives,
// activated as a side's input, which may or may not end the side's turn and may hold the turn
// until it has finished.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/damage/Damage.h"
#include "models/staticdata/DamageTarget.h"

#include "base/Enum.h"
#include "base/Event.h"
#include "base/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

class Opponent;

// Whether a damage was dealt or taken by the side of the move.
VX_ENUM(DamageDestination, std::uint8_t, (Inflicted, 0), (Received, 1));

class BaseSpecialMove : public Engine::ComponentBase<BaseSpecialMove>, public IPlayerControlled {
public:
    BaseSpecialMove();
    BaseSpecialMove(const BaseSpecialMove& other);
    ~BaseSpecialMove() override;

    vx::ObjectRef<Opponent> Owner() const override;
    vx::ObjectRef<Opponent> OtherSide() const;

    // Binds the move to its side and the other side.
    virtual void InitializeSpecialMove(vx::ObjectRef<Opponent> owner, vx::ObjectRef<Opponent> opponent);
    // The move is charged and may be used.
    virtual bool IsReady() const { return false; }
    // Using the move ends the side's turn.
    virtual bool ConsumeTurn() const { return true; }
    // The move still acts: the turn may not go on yet.
    virtual bool DontAllowToProceedToNextTurnYet() const { return false; }
    // Starts the move's activation; the move raises Activated when it acts.
    virtual void StartActivation();
    // Damage dealt or taken by the move's side, which charges the move.
    virtual void ConsiderDamage(Models::DamageTarget target, DamageDestination destination, Damage damage);

    // Raised when the move acts.
    vx::Event<BaseSpecialMove*> Activated;

protected:
    vx::ObjectRef<Opponent> _owner;
    vx::ObjectRef<Opponent> _opponent;
};

} // namespace Vexlings::Game::Battlefield::Core
