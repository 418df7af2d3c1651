#pragma once
// The server's in-memory world, seeded from the sample data and the seed accounts, and put back to
// that seed by Reset: accounts with their password digests, the players' full profiles (in their
// JSON form), the tokens issued (kept as digests only), the hub devices, matches, presence and the
// match logs received. One lock covers all of it; handlers hold it briefly through Lock().

#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/StaticData.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Vexlings::DevServer {

using Clock = std::chrono::system_clock;

struct Account {
    int PlayerId = 0;
    std::string UserName;
    PasswordDigest Password;
    bool IsDeviceBased = false;
    // The device identity of a device-based account (its password as well).
    std::string DeviceGuid;
    bool IsAdmin = false;
};

// Whom a token speaks for: the player and the hub device of the log-in.
struct Session {
    int PlayerId = 0;
    int DeviceId = 0;
    Clock::time_point Expires;
};

struct HubDevice {
    int Id = 0;
    int PlayerId = 0;
    std::string DeviceGuid;
};

// How a match ended, as the server holds it: from a resignation, or from the first end-of-match
// report it took; every later report must agree with it.
struct MatchOutcome {
    int WinnerId = 0;
    // The match's running damage total, when a report gave it.
    std::optional<double> TotalDamage;
    // The players whose reports were taken.
    std::set<int> Reporters;
};

struct MatchRecord {
    int Id = 0;
    int PlayerIds[2] = {0, 0};
    bool Playing = true;
    std::optional<MatchOutcome> Outcome;
    // The match record as the server sends it (players, compositions, the attacks performed), when
    // the server holds one: the seed match takes the sample recorded match.
    nlohmann::json Record;
    // What each player confirmed for the match (race, skin, fortress, weapons), by player id.
    std::map<int, nlohmann::json> Compositions;
    // The inputs the players sent, as attack records, in the order received.
    std::vector<nlohmann::json> Attacks;
    // The players that asked for a rematch after the match.
    std::vector<int> RematchRequests;
    // The match both players' rematch requests made (0: none yet).
    int Rematch = 0;
    // The winner's coin boost for a watched video has been granted.
    bool VideoBoostGranted = false;

    // The winner once the match has ended with one (0 while none is known).
    int WinnerId() const { return Outcome ? Outcome->WinnerId : 0; }
    bool Involves(int playerId) const { return PlayerIds[0] == playerId || PlayerIds[1] == playerId; }
    int OpponentOf(int playerId) const { return PlayerIds[0] == playerId ? PlayerIds[1] : PlayerIds[0]; }
    // The record as a device gets it: the attacks stored with it followed by the inputs received
    // since, so a device that plays the match again from its attacks (resumed, re-simulated) has
    // them all.
    nlohmann::json RecordWithAttacks() const;
};

class ServerState {
public:
    explicit ServerState(const DevServerOptions& options);

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(_mutex); }

    // Everything back to the seed (callers hold the lock).
    void Reset();

    // --- Everything below: callers hold the lock. ---

    // The account of a user name in any letter case.
    Account* FindAccount(const std::string& userName);
    Account* AccountOf(int playerId);
    // The device-based account bound to that device identity; none for an empty one.
    Account* FindDeviceAccount(const std::string& deviceGuid);
    nlohmann::json* PlayerOf(int playerId);
    // A new account with a fresh player profile; the caller checked the name is free.
    Account& CreateAccount(const std::string& userName, const std::string& password, bool isDeviceBased,
                           const std::string& deviceGuid);

    // The device a player logs in from: one per (player, device identity); created on first use.
    HubDevice& DeviceFor(int playerId, const std::string& deviceGuid);
    // The devices of a player, newest first (the one the player last logged in on leads).
    std::vector<int> DevicesOf(int playerId) const;

    // The token answer of a log-in: access, refresh and hub tokens (the only place they exist in the
    // clear), with their digests kept.
    nlohmann::json IssueTokens(int playerId, int deviceId);
    std::optional<Session> SessionOfAccessToken(const std::string& accessToken);
    // Uses up the refresh token: a refreshed log-in gets a new one.
    std::optional<Session> TakeRefreshToken(const std::string& refreshToken);
    // Every access token issued so far stops working (refresh tokens go on working).
    void ExpireAccessTokens();
    void RevokeRefreshTokens();
    // A new password ends what the old one gave: every refresh token of the player, and every
    // access token of it but the one given (the session that changed the password, until it expires).
    void EndSessionsOf(int playerId, const std::string& keptAccessToken);

    // A hub token for the device: the signature text whose audience names the device.
    std::string HubTokenFor(int deviceId) const;
    // The device a hub token authorises, when it is genuine, current and issued for that audience.
    std::optional<int> VerifyHubToken(const std::string& token, const std::string& audience) const;

    // A shared access signature for the player's uploads to the blob container (query text without
    // "?"): it creates and writes vocal messages under names that no other player has written, and
    // nothing else (fortress images go through the API). The player it was issued to is part of it.
    std::string BlobSignature(int playerId) const;
    // The player a genuine, current signature was issued to; none otherwise.
    std::optional<int> VerifyBlobSignature(const std::map<std::string, std::string>& query) const;

    int AddMatch(int firstPlayerId, int secondPlayerId);
    MatchRecord* FindMatch(int matchId);
    // The match the player is playing now, if any.
    MatchRecord* CurrentMatchOf(int playerId);

    const DevServerOptions& Options() const { return _options; }

    StaticData Static;
    std::map<int, Account> Accounts;
    std::map<int, nlohmann::json> Players;
    std::map<int, HubDevice> Devices;
    std::map<int, MatchRecord> Matches;
    std::map<int, nlohmann::json> Presence;
    std::vector<nlohmann::json> MatchLogs;
    // The bytes of match logs each player has posted, which the server keeps up to a limit.
    std::map<int, std::size_t> MatchLogBytes;
    // The player inputs forwarded so far, along which the options' faults are counted.
    int ForwardedInputs = 0;
    // The end-of-match reports as received: {"PlayerId", "Report"}.
    std::vector<nlohmann::json> EndgameReports;
    // The resignations received: the player and the match it gave up.
    std::vector<nlohmann::json> Surrenders;
    // Time-zone offsets the players reported, in minutes.
    std::map<int, int> Timezones;
    // The client versions the profile answer judges the caller's by (see DevServerOptions).
    std::int64_t LatestClientVersion = 0;
    std::int64_t RequiredClientVersion = 0;
    // Invitations of a friend to a match: {"FromId", "ToId", "MatchType", "Status", "LastAckTime"}.
    std::vector<nlohmann::json> Invitations;
    // The match kinds each player searches an opponent for (MatchmakingType flags).
    std::map<int, int> MatchmakingSearches;
    // The handshakes of found opponents a player is to acknowledge: player id -> handshake id, match kind.
    std::map<int, std::pair<std::int64_t, int>> MatchmakingHandshakes;
    // The two players of each pairing the server proposed, both ways round, and those of them that
    // acknowledged it: once both have, the match is made.
    std::map<int, int> MatchmakingPartners;
    std::set<int> MatchmakingAcknowledged;
    std::int64_t NextHandshakeId = 900001;
    // The acknowledged handshakes: {"PlayerId", "HandshakeId"}.
    std::vector<nlohmann::json> MatchmakingAcks;
    // The tutorial steps each player completed.
    std::map<int, std::vector<int>> TutorialSteps;
    // Chat and vocal messages forwarded: {"PlayerId", "MatchId", "Kind", "Value"}.
    std::vector<nlohmann::json> ChatMessages;
    // The profiles of the sample file "PlayerFull.json" by player id, member names in Pascal case.
    std::map<int, nlohmann::json> SampleProfiles;
    // The sample records of the player data, as the files hold them: the four active missions every
    // player is given, and the pending and recent matches of the sample player.
    nlohmann::json SampleMissions = nlohmann::json::array();
    // Moves the missions' times so that they run at `now`, each keeping its length.
    static void RunMissionsNow(nlohmann::json& missions, std::time_t now);
    nlohmann::json SamplePendingMatches = nlohmann::json::array();
    nlohmann::json SampleRecentMatches = nlohmann::json::array();
    // The fortress designs of each player (with their row versions), and the favourites blob the
    // player uploaded last.
    std::map<int, nlohmann::json> FortressDesigns;
    std::map<int, std::string> Favorites;
    // The owners of the sample fortresses ("FortressFull.json"), by fortress id.
    std::map<int, int> SampleFortressOwners;
    // The sample fortresses themselves, which the tutorial's matches are played in.
    nlohmann::json SampleFortresses = nlohmann::json::array();
    // The users the development identity providers vouch for: (provider flag, provider's user id)
    // -> the digest of the access token that proves it.
    std::map<std::pair<int, std::string>, std::string> ExternalIdentities;
    // The identities linked to accounts: (provider flag, provider's user id) -> player id.
    std::map<std::pair<int, std::string>, int> ExternalLinks;
    // The store purchase tokens already credited: each purchase is credited once.
    std::set<std::string> CreditedPurchaseTokens;
    // When each player was last rewarded for a bonus video.
    std::map<int, Clock::time_point> LastManualAdRewards;
    // The push registration id each player's device gave last.
    std::map<int, std::string> PushRegistrationIds;
    // The password-reset e-mails asked for (none is sent).
    int PasswordResetRequests = 0;

    // The player whose design the fortress is: one of a player's designs, or a sample fortress's
    // owner; 0 when nobody's.
    int OwnerOfFortress(int fortressId) const;

private:
    nlohmann::json NewPlayer(const Account& account) const;
    void LoadSampleProfiles();
    void LoadSamplePlayerData();
    void AddSeedMatch();
    void AddSeedAccount(const SeedAccount& seed);

    const DevServerOptions& _options;
    std::string _signingKey;
    std::mutex _mutex;
    std::map<std::string, Session> _accessTokens;  // by digest
    std::map<std::string, Session> _refreshTokens; // by digest
    int _nextPlayerId = 2001;
    int _nextDeviceId = 7001;
    int _nextMatchId = 6001;
    std::uint64_t _deviceOrder = 0;
    std::map<int, std::uint64_t> _deviceLastUse;
};

} // namespace Vexlings::DevServer
