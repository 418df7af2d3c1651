/*
 * Holds what the server knows while it runs: accounts, players, devices, matches and issued
 * tokens, filled from sample files and seed accounts. Reset rebuilds all of it in a fixed order,
 * and the constructor uses the same path. Sessions are found by the digest of a token, while hub
 * tokens and blob signatures are not stored but checked again with the signing key. The functions
 * here take no lock themselves, so callers hold the state's lock around them and for as long as
 * they use a returned pointer or reference.
 */
#include "tools/devserver/state/ServerState.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace Vexlings::DevServer {

namespace {

// The closing space belongs to the prefix: HubTokenFor writes it and VerifyHubToken skips exactly
// this many characters.
constexpr const char* kSignaturePrefix = "SharedAccessSignature ";
constexpr const char* kBlobContainer = "user-data";
constexpr const char* kBlobVersion = "2015-02-21";

std::int64_t EpochSeconds(Clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

// Accepts a text only if all of it is one number that fits 64 bits: "-5" passes, while "12a",
// "+5", " 5" and an empty text give nullopt.
std::optional<std::int64_t> ParseNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Whether a record is free to everybody: no price, or nothing to pay in any currency.
bool IsFree(const nlohmann::json& record) {
    const nlohmann::json* price = StaticData::Member(record, "basePrice");
    if (price == nullptr || !price->is_object()) return true;
    // One positive amount makes the record cost something; amounts that are not numbers are
    // ignored. {"Coins": 0, "Gems": 5} is not free, {"Coins": 0} is.
    for (const auto& [currency, amount] : price->items())
        if (amount.is_number() && amount.get<double>() > 0) return false;
    return true;
}

} // namespace

// Without a configured key each ServerState makes its own, so signatures from an earlier run no
// longer verify. Reset leaves the key alone.
ServerState::ServerState(const DevServerOptions& options)
    : _options(options), _signingKey(options.SigningKey.empty() ? RandomToken(32) : options.SigningKey) {
    Reset();
}

// The order matters. Static data and sample profiles are loaded first because AddSeedAccount
// builds players from them, and the maps and counters are reset before the seeds go in, or the
// seeded entries and the raised player id would be lost.
void ServerState::Reset() {
    Static.Load(_options.DataFolder);
    LoadSampleProfiles();
    LoadSamplePlayerData();
    FortressDesigns.clear();
    Favorites.clear();
    Accounts.clear();
    Players.clear();
    Devices.clear();
    Matches.clear();
    Presence.clear();
    MatchLogs.clear();
    MatchLogBytes.clear();
    EndgameReports.clear();
    ForwardedInputs = 0;
    Surrenders.clear();
    Timezones.clear();
    LatestClientVersion = _options.LatestClientVersion;
    RequiredClientVersion = _options.RequiredClientVersion;
    Invitations.clear();
    MatchmakingSearches.clear();
    MatchmakingHandshakes.clear();
    MatchmakingPartners.clear();
    MatchmakingAcknowledged.clear();
    NextHandshakeId = 900001;
    MatchmakingAcks.clear();
    TutorialSteps.clear();
    ChatMessages.clear();
    _accessTokens.clear();
    _refreshTokens.clear();
    // _deviceOrder is not set back with this map; only the relative order of its values counts, so
    // it may go on rising.
    _deviceLastUse.clear();
    _nextPlayerId = 2001;
    _nextDeviceId = 7001;
    _nextMatchId = 6001;
    for (const SeedAccount& seed : _options.Accounts) AddSeedAccount(seed);
    AddSeedMatch();
}

// Works on a copy, so Record stays as it was loaded and repeated calls do not add the attacks
// twice. The member is looked up without regard to case: a record with "attacksPerformed" gets the
// attacks appended there, and no second list appears under another spelling.
nlohmann::json MatchRecord::RecordWithAttacks() const {
    nlohmann::json record = Record;
    if (!record.is_object() || Attacks.empty()) return record;
    std::string member = "AttacksPerformed";
    for (auto it = record.begin(); it != record.end(); ++it)
        if (it.key().size() == member.size() &&
            std::equal(member.begin(), member.end(), it.key().begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            member = it.key();
    // For a record without the member this creates a null, which the next line turns into an
    // array.
    nlohmann::json& attacks = record[member];
    if (!attacks.is_array()) attacks = nlohmann::json::array();
    for (const auto& attack : Attacks) attacks.push_back(attack);
    return record;
}

// Needs two seed accounts and a positive match id; otherwise there is no seed match. A missing
// sample file leaves the match without a record, while a file that does not fit stops the load
// with an error.
void ServerState::AddSeedMatch() {
    if (_options.Accounts.size() < 2 || _options.SeedMatchId <= 0) return;
    MatchRecord match;
    match.Id = _options.SeedMatchId;
    match.PlayerIds[0] = _options.Accounts[0].PlayerId;
    match.PlayerIds[1] = _options.Accounts[1].PlayerId;
    // The sample recorded match is the seed match's record when it is a match of these two players.
    const std::filesystem::path file = _options.DataFolder / "RecordedMatch.json";
    if (std::ifstream in(file, std::ios::binary); in) {
        // With exceptions off, broken JSON yields a discarded value that is not an object, so the
        // `player` lambda below has to test for that before searching it.
        nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
        const auto player = [&record](const char* member) {
            const auto found = record.is_object() ? record.find(member) : record.end();
            return found != record.end() && found->is_number_integer() ? found->get<int>() : 0;
        };
        if (StaticData::IdOf(record) == match.Id && match.Involves(player("leftPlayerId")) && match.Involves(player("rightPlayerId")))
            match.Record = std::move(record);
        else
            throw std::runtime_error("The sample file " + file.string() + " is not a record of match " + std::to_string(match.Id) +
                                     " between its first two players");
    }
    Matches[match.Id] = std::move(match);
}

// Later steps override earlier ones: the new player's defaults, then the sample profile, then
// name, role and password flag from the account. Moving the overlay last would let a sample change
// the role.
void ServerState::AddSeedAccount(const SeedAccount& seed) {
    Account account;
    account.PlayerId = seed.PlayerId;
    account.UserName = seed.UserName;
    account.Password = HashPassword(seed.Password);
    account.IsAdmin = seed.IsAdmin;
    Players[account.PlayerId] = NewPlayer(account);
    // A sample profile of this player overrides what a new player would start with; the account
    // decides the name it logs in with and the role.
    if (const auto sample = SampleProfiles.find(seed.PlayerId); sample != SampleProfiles.end())
        for (const auto& [member, value] : sample->second.items()) Players[account.PlayerId][member] = value;
    Players[account.PlayerId]["Name"] = account.UserName;
    Players[account.PlayerId]["Roles"] = account.IsAdmin ? 1 : 0;
    Players[account.PlayerId]["IsPasswordProtected"] = true;
    // `account` is moved from here, so the line after it reads the id from `seed`.
    Accounts[account.PlayerId] = std::move(account);
    // Keeps CreateAccount from handing out a seeded id: a seed with id 2005 raises the next id to
    // 2006, one with id 12 leaves it at 2001.
    _nextPlayerId = std::max(_nextPlayerId, seed.PlayerId + 1);
}

namespace {

// Goes through arrays and nested objects and raises only the first letter of each member name:
// "basePrice" becomes "BasePrice". Values other than objects and arrays are returned unchanged.
nlohmann::json PascalCaseMembers(const nlohmann::json& value) {
    if (value.is_array()) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : value) items.push_back(PascalCaseMembers(item));
        return items;
    }
    if (!value.is_object()) return value;
    nlohmann::json members = nlohmann::json::object();
    for (const auto& [member, item] : value.items()) {
        std::string name = member;
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        members[name] = PascalCaseMembers(item);
    }
    return members;
}

} // namespace

// The sample file is optional, but one that exists must hold an array. Records without an id are
// skipped.
void ServerState::LoadSampleProfiles() {
    SampleProfiles.clear();
    const std::filesystem::path file = _options.DataFolder / "PlayerFull.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    // Broken JSON gives a discarded value here instead of an exception; it is not an array either,
    // so both cases end in the same error naming the file.
    const nlohmann::json records = nlohmann::json::parse(in, nullptr, false);
    if (!records.is_array()) throw std::runtime_error("The sample file " + file.string() + " is not an array of profiles");
    for (const auto& record : records) {
        if (!record.is_object() || StaticData::IdOf(record) < 0) continue;
        // Member names as the server writes them, so the server's own changes replace the sample's.
        SampleProfiles[static_cast<int>(StaticData::IdOf(record))] = PascalCaseMembers(record);
    }
}

// Each sample file may be missing and then counts as an empty array; content that is not an array
// throws.
void ServerState::LoadSamplePlayerData() {
    const auto read = [this](const char* name) {
        const std::filesystem::path file = _options.DataFolder / name;
        std::ifstream in(file, std::ios::binary);
        if (!in) return nlohmann::json::array();
        nlohmann::json records = nlohmann::json::parse(in, nullptr, false);
        if (!records.is_array()) throw std::runtime_error("The sample file " + file.string() + " is not an array");
        return records;
    };
    SampleFortressOwners.clear();
    SampleFortresses = read("FortressFull.json");
    for (const auto& fortress : SampleFortresses) {
        const nlohmann::json* owner = StaticData::Member(fortress, "ownerId");
        // Only fortresses with a positive id and an integer owner enter the index, which
        // OwnerOfFortress falls back on.
        if (owner != nullptr && owner->is_number_integer() && StaticData::IdOf(fortress) > 0)
            SampleFortressOwners[static_cast<int>(StaticData::IdOf(fortress))] = owner->get<int>();
    }
    SampleMissions = read("Mission.json");
    // The dates are shifted when the samples are loaded, so they are relative to the day of the
    // last Reset.
    RunMissionsNow(SampleMissions, std::time(nullptr));
    SamplePendingMatches = read("PendingMatch.json");
    SampleRecentMatches = read("RecentMatch.json");
}

namespace {

// "yyyy-mm-ddThh:mm:ssZ" as seconds since the epoch; false for another text.
bool ParseUtc(const std::string& text, std::time_t& seconds) {
    std::tm parts{};
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour,
                    &parts.tm_min, &parts.tm_sec) != 6)
        return false;
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 is stored as year 124, month
    // 2, day 5.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm takes the fields as UTC; mktime would shift them by the machine's time zone.
    seconds = ::timegm(&parts);
    return true;
}

std::string FormatUtc(std::time_t seconds) {
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

void ServerState::RunMissionsNow(nlohmann::json& missions, std::time_t now) {
    // The samples' own dates are long gone: each mission keeps its length and starts at the
    // beginning of the current UTC day (a weekly one the day before), as the server assigns them.
    const std::time_t today = now - now % 86400;
    for (auto& mission : missions) {
        // A mission without both dates, or with dates that cannot be read, keeps what it has.
        if (!mission.is_object() || !mission.contains("startTime") || !mission.contains("endTime")) continue;
        std::time_t start = 0, end = 0;
        if (!mission["startTime"].is_string() || !mission["endTime"].is_string() ||
            !ParseUtc(mission["startTime"].get<std::string>(), start) || !ParseUtc(mission["endTime"].get<std::string>(), end))
            continue;
        const std::time_t length = end - start;
        // The 864 seconds are one percent of a day, so a mission slightly longer than a day still
        // starts today. One of 604800 seconds, a week, starts yesterday at midnight and ends six
        // days after today's midnight.
        const std::time_t newStart = length > 86400 + 864 ? today - 86400 : today;
        mission["startTime"] = FormatUtc(newStart);
        mission["endTime"] = FormatUtc(newStart + length);
    }
}

// Reads the static data, so that must be loaded first. The result is only returned; storing it in
// Players is up to the caller.
nlohmann::json ServerState::NewPlayer(const Account& account) const {
    nlohmann::json player = {
        {"Id", account.PlayerId},
        {"Name", account.UserName},
        {"ExperiencePoints", 0},
        {"Balance", {{"Coins", 5000}, {"Gems", 50}}},
        {"Keys", 0},
        {"TotalFortressDesignSlotsOwned", 3},
        {"TotalFortressPurchaseSlotsOwned", 3},
        {"StaticDataVersionAvailable", Static.Version()},
        {"Roles", account.IsAdmin ? 1 : 0},
        {"IsPasswordProtected", !account.IsDeviceBased},
        {"ClientVersion", {{"Type", 0}, {"UpdateMode", 0}}},
    };
    // Everything without a price is owned from the start; so is the first race with its first skin,
    // so every player can field a team.
    const std::pair<const char*, const char*> collections[] = {
        {"block", "UnlockedBlocksIds"}, {"joint", "UnlockedJointsIds"},   {"race", "UnlockedRacesIds"},
        {"skin", "UnlockedSkinsIds"},   {"weapon", "UnlockedWeaponsIds"}, {"banner", "UnlockedBannersIds"},
        {"colorset", "UnlockedColorSetsIds"},
    };
    // Each static type fills one member of the player with the ids of its free records. A type
    // with none still gets an empty array, which the checks below rely on.
    for (const auto& [type, member] : collections) {
        nlohmann::json ids = nlohmann::json::array();
        for (const auto& record : Static.All(type))
            if (IsFree(record)) ids.push_back(StaticData::IdOf(record));
        player[member] = std::move(ids);
    }
    const nlohmann::json races = Static.All("race");
    // The first race is given only when no race is free, and its first skin comes with it if the
    // race lists any.
    if (!races.empty() && player["UnlockedRacesIds"].empty()) {
        const nlohmann::json& first = races.front();
        player["UnlockedRacesIds"].push_back(StaticData::IdOf(first));
        if (const nlohmann::json* skins = StaticData::Member(first, "skinsIds"); skins && skins->is_array() && !skins->empty())
            player["UnlockedSkinsIds"].push_back(skins->front());
    }
    // A new player flies the first banner it owns (or the first there is): banner 0 does not exist.
    if (!player["UnlockedBannersIds"].empty()) {
        // An owned banner is preferred. Otherwise the first banner is both set and added to the
        // owned ones, so the two members agree; without any banner in the static data, BannerId is
        // left out.
        player["BannerId"] = player["UnlockedBannersIds"].front();
    } else if (const nlohmann::json banners = Static.All("banner"); !banners.empty()) {
        player["BannerId"] = StaticData::IdOf(banners.front());
        player["UnlockedBannersIds"].push_back(player["BannerId"]);
    }
    return player;
}

// Names are compared in lower case, so "Bob" and "bob" reach the same account. The result points
// into Accounts, and null means no such name.
Account* ServerState::FindAccount(const std::string& userName) {
    const std::string wanted = ToLower(userName);
    for (auto& [id, account] : Accounts)
        if (ToLower(account.UserName) == wanted) return &account;
    return nullptr;
}

// Designs the players hold now are searched before the samples, so a current owner wins over a
// sample's. 0 means that nobody is known to own the fortress.
int ServerState::OwnerOfFortress(int fortressId) const {
    for (const auto& [playerId, designs] : FortressDesigns)
        if (designs.is_array())
            for (const auto& design : designs)
                if (StaticData::IdOf(design) == fortressId) return playerId;
    const auto sample = SampleFortressOwners.find(fortressId);
    return sample == SampleFortressOwners.end() ? 0 : sample->second;
}

// An empty id is refused at once, so it cannot match a device account stored without one. The id
// works as a credential here, hence SameSecret instead of ==.
Account* ServerState::FindDeviceAccount(const std::string& deviceGuid) {
    if (deviceGuid.empty()) return nullptr;
    for (auto& [id, account] : Accounts)
        if (account.IsDeviceBased && SameSecret(account.DeviceGuid, deviceGuid)) return &account;
    return nullptr;
}

// The pointer leads into Accounts, so changes through it are kept; it does not survive a Reset.
// Unknown ids give null.
Account* ServerState::AccountOf(int playerId) {
    const auto found = Accounts.find(playerId);
    return found == Accounts.end() ? nullptr : &found->second;
}

nlohmann::json* ServerState::PlayerOf(int playerId) {
    const auto found = Players.find(playerId);
    return found == Players.end() ? nullptr : &found->second;
}

// Does not check whether the name is taken; that is up to the caller. The player entry is made
// along with the account, so both exist under the same id.
Account& ServerState::CreateAccount(const std::string& userName, const std::string& password, bool isDeviceBased,
                                    const std::string& deviceGuid) {
    Account account;
    account.PlayerId = _nextPlayerId++;
    account.UserName = userName;
    account.Password = HashPassword(password);
    account.IsDeviceBased = isDeviceBased;
    account.DeviceGuid = deviceGuid;
    Players[account.PlayerId] = NewPlayer(account);
    // Copied because `account` is moved from before the id is used again.
    const int id = account.PlayerId;
    Accounts[id] = std::move(account);
    return Accounts[id];
}

// Finds the device of this player with this id text or registers it, so repeated logins from one
// device keep one number. Either way the device becomes the most recently used, which decides the
// order in DevicesOf.
HubDevice& ServerState::DeviceFor(int playerId, const std::string& deviceGuid) {
    for (auto& [id, device] : Devices) {
        if (device.PlayerId == playerId && device.DeviceGuid == deviceGuid) {
            _deviceLastUse[id] = ++_deviceOrder;
            return device;
        }
    }
    HubDevice device;
    device.Id = _nextDeviceId++;
    device.PlayerId = playerId;
    device.DeviceGuid = deviceGuid;
    _deviceLastUse[device.Id] = ++_deviceOrder;
    // The assignment yields the stored entry, so the returned reference is to the map's device and
    // not to the local one.
    return Devices[device.Id] = device;
}

// Most recently used first: with last uses 7001 at 5 and 7002 at 9, the result is 7002, 7001. at()
// needs a _deviceLastUse entry for each device, so whatever adds a device must add that too, as
// DeviceFor does.
std::vector<int> ServerState::DevicesOf(int playerId) const {
    std::vector<int> ids;
    for (const auto& [id, device] : Devices)
        if (device.PlayerId == playerId) ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return _deviceLastUse.at(a) > _deviceLastUse.at(b); });
    return ids;
}

// The caller gets the tokens in plain form only here; the maps keep their digests. The device
// should already be registered, since VerifyHubToken refuses a hub token whose device is not in
// Devices.
nlohmann::json ServerState::IssueTokens(int playerId, int deviceId) {
    const std::string accessToken = RandomToken();
    const std::string refreshToken = RandomToken();
    Session session{playerId, deviceId, Clock::now() + std::chrono::seconds(_options.AccessTokenLifetimeSeconds)};
    _accessTokens[DigestOf(accessToken)] = session;
    // This entry carries the access token's expiry, but TakeRefreshToken does not look at it, so
    // the refresh token still works after the access token has run out.
    _refreshTokens[DigestOf(refreshToken)] = session;
    const Account* account = AccountOf(playerId);
    return {
        {"access_token", accessToken},
        {"token_type", "bearer"},
        {"expires_in", _options.AccessTokenLifetimeSeconds},
        {"refresh_token", refreshToken},
        {"iot_token", Base64Encode(HubTokenFor(deviceId))},
        {"userName", account != nullptr ? account->UserName : std::string()},
    };
}

std::optional<Session> ServerState::SessionOfAccessToken(const std::string& accessToken) {
    const auto found = _accessTokens.find(DigestOf(accessToken));
    if (found == _accessTokens.end()) return std::nullopt;
    // Expired entries are removed when they are next presented. A token is already expired at the
    // exact moment of its expiry.
    if (found->second.Expires <= Clock::now()) {
        _accessTokens.erase(found);
        return std::nullopt;
    }
    return found->second;
}

// A refresh token works once: its entry is erased here, and a second try gives nullopt. The
// session is copied first because erasing ends the iterator's validity.
std::optional<Session> ServerState::TakeRefreshToken(const std::string& refreshToken) {
    const auto found = _refreshTokens.find(DigestOf(refreshToken));
    if (found == _refreshTokens.end()) return std::nullopt;
    Session session = found->second;
    _refreshTokens.erase(found);
    return session;
}

// Refresh tokens stay, so clients can still get a new access token.
void ServerState::ExpireAccessTokens() { _accessTokens.clear(); }

void ServerState::RevokeRefreshTokens() { _refreshTokens.clear(); }

// Drops every refresh token of the player, the kept session's included, and every access token
// except the kept one. The kept token is compared by digest because the maps are keyed that way.
void ServerState::EndSessionsOf(int playerId, const std::string& keptAccessToken) {
    std::erase_if(_refreshTokens, [playerId](const auto& entry) { return entry.second.PlayerId == playerId; });
    const std::string kept = DigestOf(keptAccessToken);
    std::erase_if(_accessTokens,
                  [&](const auto& entry) { return entry.second.PlayerId == playerId && entry.first != kept; });
}

// The signature covers the encoded resource, a line break and the expiry, which VerifyHubToken
// must rebuild exactly. The slashes are encoded too, so the path for device 7001 ends in
// "%2Fdevices%2F7001". The signature is encoded again because its Base64 can contain '+', '/' and
// '='.
std::string ServerState::HubTokenFor(int deviceId) const {
    const std::string resource = UrlEncode(_options.HubHostName + "/devices/" + std::to_string(deviceId));
    const std::string expiry =
        std::to_string(EpochSeconds(Clock::now() + std::chrono::seconds(_options.HubTokenLifetimeSeconds)));
    return kSignaturePrefix + std::string("sr=") + resource + "&sig=" +
           UrlEncode(Signature(_signingKey, resource + "\n" + expiry)) + "&se=" + expiry;
}

// Returns the device id only if the signature, the expiry, the audience and the device all check
// out; each failure gives the same nullopt. The signature comes before the expiry and the resource
// path are interpreted.
std::optional<int> ServerState::VerifyHubToken(const std::string& token, const std::string& audience) const {
    const std::string prefix = kSignaturePrefix;
    if (token.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    // The parts are read raw: the signature covers the resource as it was encoded.
    std::map<std::string, std::string> raw;
    std::string_view rest = std::string_view(token).substr(prefix.size());
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('&'), rest.size());
        const std::string_view part = rest.substr(0, end);
        const std::size_t equals = part.find('=');
        // Splits at the first '=', so a value may contain more of them. A part without '=' is
        // ignored, and a repeated name keeps its last value.
        if (equals != std::string_view::npos) raw[std::string(part.substr(0, equals))] = std::string(part.substr(equals + 1));
        rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
    }
    const auto resource = raw.find("sr");
    const auto signature = raw.find("sig");
    const auto expiry = raw.find("se");
    if (resource == raw.end() || signature == raw.end() || expiry == raw.end()) return std::nullopt;
    std::string givenSignature;
    std::string decodedResource;
    try {
        givenSignature = UrlDecode(signature->second);
        decodedResource = UrlDecode(resource->second);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (!SameSecret(Signature(_signingKey, resource->second + "\n" + expiry->second), givenSignature)) return std::nullopt;
    const auto expires = ParseNumber(expiry->second);
    if (!expires || *expires <= EpochSeconds(Clock::now())) return std::nullopt;
    const std::string devicePath = "/devices/";
    const std::size_t at = decodedResource.rfind(devicePath);
    if (at == std::string::npos) return std::nullopt;
    // Everything after the last "/devices/" must be a number, so a path that continues behind the
    // id is refused.
    const auto deviceId = ParseNumber(std::string_view(decodedResource).substr(at + devicePath.size()));
    if (!deviceId) return std::nullopt;
    // The audience names the same device; its host part is whatever name the client reached the hub by.
    const std::string expectedSuffix = devicePath + std::to_string(*deviceId);
    // The length is compared first, as the subtraction would wrap around for an audience shorter
    // than the suffix. For device 7001 the audience has to end in "/devices/7001".
    if (audience.size() < expectedSuffix.size() ||
        audience.compare(audience.size() - expectedSuffix.size(), expectedSuffix.size(), expectedSuffix) != 0)
        return std::nullopt;
    // A correctly signed token is still refused when its device is unknown, for example after a
    // Reset.
    if (Devices.find(static_cast<int>(*deviceId)) == Devices.end()) return std::nullopt;
    return static_cast<int>(*deviceId);
}

namespace {

// Shared by signing and checking, so the field order cannot drift apart. For player 2001 with "cw"
// the lines are the container, "cw", the expiry and "2001".
std::string BlobSignatureText(const std::string& permissions, const std::string& expiry, const std::string& player) {
    return std::string(kBlobContainer) + "\n" + permissions + "\n" + expiry + "\n" + player;
}

} // namespace

// Builds a query string in which "skoid" carries the player id; VerifyBlobSignature reads the
// player back from there.
std::string ServerState::BlobSignature(int playerId) const {
    const std::string permissions = "cw";
    const std::string expiry =
        std::to_string(EpochSeconds(Clock::now() + std::chrono::seconds(_options.BlobSignatureLifetimeSeconds)));
    const std::string player = std::to_string(playerId);
    const std::string signature = Signature(_signingKey, BlobSignatureText(permissions, expiry, player));
    return std::string("sv=") + kBlobVersion + "&sr=c&sp=" + permissions + "&se=" + expiry + "&skoid=" + player +
           "&sig=" + UrlEncode(signature);
}

// Expects query values that are already percent-decoded, as the signature is compared without
// decoding it here. Gives the player id the signature was issued for.
std::optional<int> ServerState::VerifyBlobSignature(const std::map<std::string, std::string>& query) const {
    const auto permissions = query.find("sp");
    const auto expiry = query.find("se");
    const auto player = query.find("skoid");
    const auto signature = query.find("sig");
    if (permissions == query.end() || expiry == query.end() || player == query.end() || signature == query.end())
        return std::nullopt;
    const std::string expected =
        Signature(_signingKey, BlobSignatureText(permissions->second, expiry->second, player->second));
    if (!SameSecret(expected, signature->second)) return std::nullopt;
    const auto expires = ParseNumber(expiry->second);
    if (!expires || *expires <= EpochSeconds(Clock::now())) return std::nullopt;
    // Only signatures that include the write permission are accepted; the "cw" from BlobSignature
    // does.
    if (permissions->second.find('w') == std::string::npos) return std::nullopt;
    const auto id = ParseNumber(player->second);
    // Checked on the 64-bit value, because the cast to int below would change a larger one.
    if (!id || *id <= 0 || *id > INT32_MAX) return std::nullopt;
    return static_cast<int>(*id);
}

// The first match after a Reset gets id 6001, and ids rise from there.
int ServerState::AddMatch(int firstPlayerId, int secondPlayerId) {
    MatchRecord match;
    match.Id = _nextMatchId++;
    match.PlayerIds[0] = firstPlayerId;
    match.PlayerIds[1] = secondPlayerId;
    Matches[match.Id] = match;
    return match.Id;
}

MatchRecord* ServerState::FindMatch(int matchId) {
    const auto found = Matches.find(matchId);
    return found == Matches.end() ? nullptr : &found->second;
}

// Matches is walked from its highest id down, so with matches 6001 and 6004 both in play the
// result is 6004. Matches not marked as Playing are passed over, and null means the player is in
// none.
MatchRecord* ServerState::CurrentMatchOf(int playerId) {
    // The newest match the player is playing.
    for (auto it = Matches.rbegin(); it != Matches.rend(); ++it)
        if (it->second.Playing && it->second.Involves(playerId)) return &it->second;
    return nullptr;
}

} // namespace Vexlings::DevServer
