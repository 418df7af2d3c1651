#pragma once
// The input of one turn (a shot, a skipped turn or a special move) as it travels between the two
// devices of a match through the server.

#include "lobby/codec/IBinaryMessage.h"
#include "lobby/codec/IMatchRelatedMessage.h"

#include <cstdint>
#include <optional>

namespace Vexlings::Models::Proxy::BinaryMessages {

// The interfaces are virtual bases: a message class reaches them through its own base classes too.
class IPlayerInput : public virtual IBinaryMessage, public virtual IMatchRelatedMessage {
public:
    // The id of the server's attack record; 0 until the server has numbered the action.
    virtual std::int32_t ActionId() const = 0;
    virtual void SetActionId(std::int32_t value) = 0;
    virtual std::int16_t Turn() const = 0;
    virtual void SetTurn(std::int16_t value) = 0;
    virtual bool IsBot() const = 0;
    virtual void SetIsBot(bool value) = 0;
    // The sender's running damage total when it performed the input; 0 when not stamped.
    virtual double PhysicsSyncCheck() const = 0;
    virtual void SetPhysicsSyncCheck(double value) = 0;
    virtual std::optional<std::int32_t> NextPlayerInTurnId() const = 0;
    virtual void SetNextPlayerInTurnId(std::optional<std::int32_t> value) = 0;
    // Kept on this device only, never transmitted: the input is not to be sent to the server.
    virtual bool AvoidNotifyingServer() const = 0;
    virtual void SetAvoidNotifyingServer(bool value) = 0;
    // Whether the other input is the same action (the action id takes no part).
    virtual bool IsSameMessage(const IPlayerInput* other) const = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
