/*
 * Builds the one-line text that AmqpException hands to its base class.
 */
#include "lobby/hub/amqp/AmqpError.h"

namespace Vexlings::Game::IoTHubProxy::Amqp {

std::string ErrorRecord::ToString() const { return Description.empty() ? Condition : Condition + ": " + Description; }

} // namespace Vexlings::Game::IoTHubProxy::Amqp
