/*
 * Guards the untyped raise of the event templates: an event of two arguments given three values
 * throws here, before the subscriber list is touched.
 */
#include "runtime/events/AutoUnsubscribingEvent.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace Vexlings::Game::Utils::auto_unsubscribing_event_detail {

void CheckParametersCount(int expected, std::size_t given) {
    if (static_cast<std::size_t>(expected) == given) return;
    throw vx::ArgumentException(
        vx::Format("This AutoSubscribingEvent is expecting {0} parameters, but {1} were provided.", expected, given));
}

} // namespace Vexlings::Game::Utils::auto_unsubscribing_event_detail
