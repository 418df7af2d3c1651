#pragma once
// The development backend in one object: the REST API and the blob store on one HTTP(S) port, the
// message hub on an AMQP(S) port, the in-memory state seeded from the sample data, and the test
// controls (fault scripts, the capture, the server's own log). The server decides prices,
// ownership, roles and who may act in a match; it never takes the client's word for them.

#include "tools/devserver/DevServerOptions.h"

#include <memory>
#include <string>

namespace Vexlings::DevServer {

class BlobStore;
class Capture;
class FaultInjector;
class MessageHub;
class ServerLog;
class ServerState;

class DevServer {
public:
    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on both ports and serves from threads of its own; throws when a port cannot be bound,
    // the sample data cannot be read or the certificate cannot be loaded.
    void Start();
    // Releases stalled requests, then stops both servers.
    void Stop();
    // The seeded state again, with an empty capture, no fault scripts, no blobs and no hub connections.
    void Reset();

    int Port() const;
    int HubPort() const;
    // "http://127.0.0.1:<port>" or "https://...".
    std::string BaseUrl() const;

    const DevServerOptions& Options() const;
    ServerState& State();
    Capture& Captured();
    FaultInjector& Faults();
    MessageHub& Hub();
    BlobStore& Blobs();
    ServerLog& Log();

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace Vexlings::DevServer
