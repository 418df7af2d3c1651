#pragma once
// The AMQP error record (a condition, its description and further information) and the failures of
// the AMQP client: an AmqpException carries a record; a SocketException says the host could not be
// reached at all.

#include "base/errors/Exception.h"

#include <string>

namespace Vexlings::Game::IoTHubProxy::Amqp {

struct ErrorRecord {
    // The described type of an error record on the wire.
    static constexpr const char* Descriptor = "amqp:error:list";

    std::string Condition;
    std::string Description;
    std::string Info;

    // "{condition}: {description}", or the condition alone without a description.
    std::string ToString() const;
};

class AmqpException : public vx::Exception {
public:
    explicit AmqpException(ErrorRecord error, std::exception_ptr inner = nullptr)
        : vx::Exception(error.ToString(), std::move(inner)), _error(std::move(error)) {}
    AmqpException(std::string condition, std::string description)
        : AmqpException(ErrorRecord{std::move(condition), std::move(description), {}}) {}

    const ErrorRecord& Error() const noexcept { return _error; }
    std::string TypeName() const override { return "Amqp.AmqpException"; }

private:
    ErrorRecord _error;
};

VX_DECLARE_EXCEPTION(SocketException, vx::IOException, "System.Net.Sockets.SocketException",
                     "The host could not be reached.");

} // namespace Vexlings::Game::IoTHubProxy::Amqp
