#pragma once
// The development backend in one object: the REST API and the blob store on one HTTP(S) port, the
// message hub on an AMQP(S) port, the in-memory state seeded from the sample data, and the test
// controls (fault scripts, the capture, the server's own log). The server decides prices,
// ownership, roles and who may act in a match; it never takes the client's word for them.

#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/rest/ApiExchange.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::DevServer {

class BlobStore;
class Capture;
class FaultInjector;
class MessageHub;
class ServerLog;
class ServerState;

// A request as the HTTP listener hands it over: the verb, the path (percent-decoded), the query
// text as sent (without the "?"), the headers and the body.
struct IncomingRequest {
    std::string Method;
    std::string Path;
    std::string Query;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
};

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

    // One request answered in process, as the listener answers each: the scripted faults, the
    // routes, a route's failure as the server-side error body, the capture. A dropped or stalled
    // answer comes back with status 0. Needs no Start.
    ApiResponse Answer(const IncomingRequest& request);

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
