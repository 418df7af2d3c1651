#include "lobby/hub/amqp/ProtonLogging.h"

#include <proton/logger.h>

#include <cstdint>
#include <mutex>

namespace Vexlings::Game::IoTHubProxy::Amqp {

namespace {

void Discard(intptr_t, pn_log_subsystem_t, pn_log_level_t, const char*) {}

} // namespace

void ProtonLogging::DiscardLibraryTracing() {
    if constexpr (!kDiscarded) return;
    static std::once_flag once;
    std::call_once(once, [] {
        pn_logger_t* logger = pn_default_logger();
        // The library read its environment variables when it was loaded: clear every level they set,
        // and send what is still logged (its critical messages) nowhere.
        pn_logger_reset_mask(logger, PN_SUBSYSTEM_ALL, PN_LEVEL_ALL);
        pn_logger_set_log_sink(logger, &Discard, 0);
    });
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
