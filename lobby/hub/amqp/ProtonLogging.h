#pragma once
// The AMQP library's own tracing. It can print every frame, the hub token of the put-token request
// among them, to the standard error; outside sources (its environment variables) switch it on. A
// release build discards it for good before the first connection is made; a development build
// leaves it to those variables, for looking at the frames.

namespace Vexlings::Game::IoTHubProxy::Amqp {

class ProtonLogging {
public:
    ProtonLogging() = delete;

    // Once per process; later calls do nothing. Before the library makes its first transport,
    // whose logger it copies from the default one.
    static void DiscardLibraryTracing();
    // Whether this build discards the tracing.
    static constexpr bool kDiscarded =
#ifdef NDEBUG
        true;
#else
        false;
#endif
};

} // namespace Vexlings::Game::IoTHubProxy::Amqp
