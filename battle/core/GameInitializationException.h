#pragma once
// A failure while a battle loads its match: it keeps the status machine as it was when loading failed.

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"

#include <exception>
#include <string>

namespace Vexlings::Game::Battlefield::Core {

class MatchStatus;

class GameInitializationException : public vx::Exception {
public:
    GameInitializationException(std::string message, vx::ObjectRef<MatchStatus> status, std::exception_ptr innerException)
        : vx::Exception(std::move(message), innerException), _status(std::move(status)) {}

    const vx::ObjectRef<MatchStatus>& Status() const noexcept { return _status; }
    std::string TypeName() const override { return "Vexlings.Game.Battlefield.Core.GameInitializationException"; }

private:
    vx::ObjectRef<MatchStatus> _status;
};

} // namespace Vexlings::Game::Battlefield::Core
