#pragma once
// A failure of the game lobby's message hub that reaches the player: the lobby gives up connecting,
// or the server reports an error.

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Game::ApiProxy {

class IoTCommunicationException : public Exceptions::UserFriendlyException {
public:
    IoTCommunicationException(std::string message, std::exception_ptr innerException)
        : UserFriendlyException(std::move(message), "There has been a problem communicating with game lobby",
                                std::move(innerException), Exceptions::ExceptionCategory::Generic) {}
    std::string TypeName() const override { return "Vexlings.Game.ApiProxy.IoTCommunicationException"; }
};

} // namespace Vexlings::Game::ApiProxy
