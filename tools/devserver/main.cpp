// The development backend as a command: REST API, blob store and message hub on loopback, with the
// state seeded from the sample data, until it is interrupted.
//
//   vexlings-devserver --data data/sample --port N [--hub-port N] [--bind ADDRESS]
//                      [--cert FILE --key FILE] [--port-file FILE]
//                      [--matchmaking-picks-sides]
//                      [--fault-drop-hub-link-at-input N] [--fault-alter-sync-check-at-input N]
//
// Port 0 picks free ports; --port-file then receives "<api port> <hub port>" once both listen.
// The client secret is the setting "ClientSecret" (environment VEXLINGS_CLIENT_SECRET), as the game's.

#include "tools/devserver/DevServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested = true; }

int Usage() {
    std::fprintf(stderr, "usage: vexlings-devserver --data FOLDER --port N [--hub-port N] [--bind ADDRESS] "
                         "[--cert FILE --key FILE] [--port-file FILE] [--matchmaking-picks-sides] [--fault-drop-hub-link-at-input N] "
                         "[--fault-alter-sync-check-at-input N]\n");
    return 2;
}

bool ParsePort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Vexlings::DevServer::DevServerOptions options;
    options.LogToStandardError = true;
    std::string portFile;
    bool portGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--matchmaking-picks-sides") {
            options.MatchmakingPicksSides = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (argument == "--data") options.DataFolder = value;
        else if (argument == "--port") portGiven = ParsePort(value, options.Port);
        else if (argument == "--hub-port") { if (!ParsePort(value, options.HubPort)) return Usage(); }
        else if (argument == "--bind") options.BindAddress = options.HubHostName = value;
        else if (argument == "--cert") options.CertificateFile = value;
        else if (argument == "--key") options.PrivateKeyFile = value;
        else if (argument == "--port-file") portFile = value;
        else if (argument == "--fault-drop-hub-link-at-input") { if (!ParsePort(value, options.DropHubLinkAtInput)) return Usage(); }
        else if (argument == "--fault-alter-sync-check-at-input") { if (!ParsePort(value, options.AlterSyncCheckAtInput)) return Usage(); }
        else return Usage();
    }
    if (options.DataFolder.empty() || !portGiven) return Usage();
    if (const char* secret = std::getenv("VEXLINGS_CLIENT_SECRET"); secret && *secret) options.ClientSecret = secret;

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        Vexlings::DevServer::DevServer server(options);
        server.Start();
        std::fprintf(stderr, "devserver: API %s, hub port %d\n", server.BaseUrl().c_str(), server.HubPort());
        if (!portFile.empty()) {
            const std::string temporary = portFile + ".tmp";
            std::ofstream(temporary) << server.Port() << " " << server.HubPort() << "\n";
            std::rename(temporary.c_str(), portFile.c_str());
        }
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
