#pragma once
// How a development backend is started: where its sample data lives, where it listens, whether it
// speaks TLS, and the secrets and seed accounts it starts with. Every secret is a setting here, with
// a development default; none is written anywhere else in the code.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vexlings::DevServer {

// An account the server creates at start (and again at every reset).
struct SeedAccount {
    int PlayerId = 0;
    std::string UserName;
    std::string Password;
    bool IsAdmin = false;
};

struct DevServerOptions {
    // The folder of the sample records ("data/sample").
    std::filesystem::path DataFolder;
    // Loopback unless a developer asks otherwise.
    std::string BindAddress = "127.0.0.1";
    // 0: a free port chosen by the system.
    int Port = 0;
    int HubPort = 0;
    // Both set: the API, the blob store and the hub speak TLS only (HTTPS, AMQPS) with this certificate.
    std::filesystem::path CertificateFile;
    std::filesystem::path PrivateKeyFile;
    // The host name the hub's tokens are issued for.
    std::string HubHostName = "127.0.0.1";

    // The OAuth client secret every token and account request must carry.
    std::string ClientSecret = "vxdev-0001";
    // The token type a put-token request names.
    std::string HubTokenType = "vexlings:sastoken";
    // Key of the hub tokens' and blob signatures' HMAC; a random one per start when empty.
    std::string SigningKey;
    int AccessTokenLifetimeSeconds = 3600;
    int HubTokenLifetimeSeconds = 86400;
    int BlobSignatureLifetimeSeconds = 3600;
    // The versions (in their numeric form) of the newest client and of the oldest one still served:
    // an older client is asked to update, one older than the second must. 0: any version.
    std::int64_t LatestClientVersion = 0;
    std::int64_t RequiredClientVersion = 0;

    // The players of the sample profiles ("PlayerFull.json"), whose profile they take when the
    // sample has it, and an administrator.
    std::vector<SeedAccount> Accounts = {
        {1001, "Newcomer", "newcomer-pass-1001", false},
        {1002, "Veteran", "veteran-pass-1002", false},
        {1003, "Ranker", "ranker-pass-1003", false},
        {1090, "Warden", "warden-pass-1090", true},
    };
    // A match being played between the first two accounts, so two devices can exchange inputs.
    int SeedMatchId = 5001;

    // Matches made by the match making come with the server's picks for both sides (the sample
    // recorded match's compositions) and start at once, for devices that skip the selection scenes
    // (the headless online run); otherwise both players set their sides up.
    bool MatchmakingPicksSides = false;
    // Faults a check of two devices playing a match asks for, counted along the player inputs the
    // server forwards (1 is the first; 0: none): the input whose receiving device loses its hub link
    // just before the input would reach it (the input is then only in the server's record), and the
    // input forwarded with a sync check other than the one its device stamped.
    int DropHubLinkAtInput = 0;
    int AlterSyncCheckAtInput = 0;

    bool LogToStandardError = false;
    // Keeps what the server receives for a test to look at (Capture, bounded); a server a developer
    // runs keeps nothing.
    bool CaptureTraffic = false;

    bool UsesTls() const { return !CertificateFile.empty() && !PrivateKeyFile.empty(); }
};

} // namespace Vexlings::DevServer
