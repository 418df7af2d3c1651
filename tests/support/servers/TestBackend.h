#pragma once
// The development backend started in-process for one test, on free loopback ports, seeded afresh;
// with TLS, a certificate authority made for the test signs its certificate and the client is told
// to trust it. While it lives the client's settings point at it ("ApiHost", "ApiCaFile", "IoTHubPort",
// and with TLS "IoTHubHost", the name on the certificate);
// stopped and started again it listens on the same ports. It also
// knows every secret of the run (seed passwords, passwords posted for tokens, tokens handed out),
// so a test can check that none reached a log line.

#include "tools/devserver/DevServer.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/control/FaultInjector.h"
#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/hub/MessageHub.h"
#include "tools/devserver/state/ServerState.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Testing {

class TestBackend {
public:
    // `folder` holds the TLS material; the backend takes the sample data of the repository.
    explicit TestBackend(const std::filesystem::path& folder, bool tls = false);
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    DevServer::DevServer& Server() { return *_server; }
    DevServer::Capture& Captured() { return _server->Captured(); }
    DevServer::FaultInjector& Faults() { return _server->Faults(); }
    DevServer::MessageHub& Hub() { return _server->Hub(); }
    DevServer::ServerState& State() { return _server->State(); }
    const DevServer::SeedAccount& Account(std::size_t index) const { return _server->Options().Accounts.at(index); }
    std::string BaseUrl() const { return _server->BaseUrl(); }
    int HubPort() const { return _server->HubPort(); }
    // The CA the client trusts with TLS; empty without.
    const std::filesystem::path& AuthorityFile() const { return _authorityFile; }

    // Every password and token this run has seen, from the seed and the capture.
    std::vector<std::string> Secrets() const;
    // The lines that hold one of the secrets.
    std::vector<std::string> LinesWithSecrets(const std::vector<std::string>& lines) const;

private:
    std::unique_ptr<DevServer::DevServer> _server;
    std::filesystem::path _authorityFile;
};

} // namespace Vexlings::Testing
