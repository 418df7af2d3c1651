/*
 * Turns the build settings into the addresses the client calls. The API host is read on first use
 * and cached with "/api" added; the first request for an endpoint builds the whole endpoint table,
 * whose entries copy that address into their own URLs. The endpoint getters just look up the
 * cached table, so they share one lock and one lifetime with Main(): the engine's reset drops
 * address and table, and the next call reads the setting again. The IoTHub host, port and token
 * type stay outside this cache and are asked for at each call.
 */
#include "backend/ApiConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Parse.h"
#include "engine/core/Loop.h"
#include "engine/platform/BuildSettings.h"

#include <cctype>
#include <memory>
#include <mutex>

namespace Vexlings::Game::ApiProxy {

namespace {

constexpr const char* kApiHostSetting = "ApiHost";
// Main() adds the slash and "api" itself, so a host given here or in the setting needs neither.
constexpr const char* kDefaultApiHost = "http://127.0.0.1:5080";

// The endpoints in the order of the API's table, so that the table grows by insertion.
struct EndpointTable {
    // The five values are the path under Main(), the verb, the error action, whether Main() is put
    // in front, and whether the call is critical. Every entry in this table asks for the prefix,
    // so building the table calls Main() for each of them; this one's URL ends in
    // /api/binarymessage. The two booleans sit side by side and swapping them still compiles: the
    // URL would then lose its host.
    ParameterlessApiEndpoint DirectBinaryMessagesSending{"binarymessage", HttpMethod::Post,
                                                         ErrorHandlingAction::DoNotInterfere, true, false};
    ParameterlessApiEndpoint ClientTypeChecking{"accounts/clienttype", HttpMethod::Post,
                                                ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint AuthMode{"accounts/authmode", HttpMethod::Post,
                                      ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint BindExternalAccount{"accounts/bindexternal", HttpMethod::Post,
                                                 ErrorHandlingAction::AskForRetry, true, true};
    // The ApiEndpoint constructor stores the path as given, so {0} stays in the URL for a later
    // step to fill. This is the one entry with its value in the query string, and one of just two
    // GET calls marked critical, CheckForInvitationRewards being the other.
    ParameterizedApiEndpoint UnbindExternalAccount{"accounts/unbindexternal?provider={0}", HttpMethod::Get,
                                                   ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint LoginWithExternalAccount{"accounts/loginexternal", HttpMethod::Post,
                                                      ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint RegisterAccount{"accounts/register", HttpMethod::Post,
                                             ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint RegisterPushNotificationsId{"accounts/pushnotificationsid", HttpMethod::Post,
                                                         ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint CheckNicknameAvailability{"accounts/nicknameavailability", HttpMethod::Post,
                                                       ErrorHandlingAction::DoNotInterfere, true, false};
    ParameterlessApiEndpoint ChangePassword{"accounts/changepassword", HttpMethod::Post,
                                            ErrorHandlingAction::AskForRetry, true, true};
    // This and ResendValidationEmail are the two entries with ShowError, so they take another
    // error path than ChangePassword above.
    ParameterlessApiEndpoint ResetPassword{"accounts/passwordreset", HttpMethod::Post,
                                           ErrorHandlingAction::ShowError, true, true};
    ParameterlessApiEndpoint ResendValidationEmail{"accounts/resendvalidationemail", HttpMethod::Post,
                                                   ErrorHandlingAction::ShowError, true, true};
    ParameterizedApiEndpoint StaticDataRetrieval{"staticdata/version/{0}", HttpMethod::Get,
                                                 ErrorHandlingAction::AskForRetry, true, false};
    // Here the first path segment is itself a placeholder, so one entry serves many entity kinds:
    // "fortress" gives fortress/all.
    ParameterizedApiEndpoint AllEntitiesRetrieval{"{0}/all", HttpMethod::Get,
                                                  ErrorHandlingAction::AskForRetry, true, false};
    // The order of the values counts, as nothing in the URL names them: "fortress" and 7 give
    // fortress/all/version/7, the other way round 7/all/version/fortress.
    ParameterizedApiEndpoint AllVersionedEntitiesRetrieval{"{0}/all/version/{1}", HttpMethod::Get,
                                                           ErrorHandlingAction::AskForRetry, true, false};
    // A retrieval sent as a POST, so the verb alone does not tell a read from a write;
    // SingleEntitySave below differs from it in path and critical flag, not in verb.
    ParameterizedApiEndpoint SelectedEntitiesRetrieval{"{0}/some", HttpMethod::Post,
                                                       ErrorHandlingAction::AskForRetry, true, false};
    ParameterizedApiEndpoint SingleEntitySave{"{0}/save", HttpMethod::Post,
                                              ErrorHandlingAction::AskForRetry, true, true};
    // The path is the bare "player", the stem that many entries below extend. Member name and path
    // need not resemble each other, as MatchEnd with match/endgame shows too, so search for the
    // path when tracing a request back to its entry.
    ParameterlessApiEndpoint OwnProfile{"player", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true, false};
    ParameterizedApiEndpoint FriendDetails{"player/friend/{0}", HttpMethod::Get,
                                           ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SaveProfileSettings{"player/saveprofile", HttpMethod::Post,
                                                 ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SaveDeviceSettings{"player/savedevicesettings", HttpMethod::Post,
                                                ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SaveAccountSettings{"player/saveaccountsettings", HttpMethod::Post,
                                                 ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SaveHintsStatus{"player/savehintsstatus", HttpMethod::Post,
                                             ErrorHandlingAction::HideError, true, false};
    ParameterlessApiEndpoint OnlineFriends{"player/onlinefriends", HttpMethod::Get,
                                           ErrorHandlingAction::HideError, true, false};
    ParameterlessApiEndpoint RegisterFacebookDetails{"player/facebookdetails", HttpMethod::Post,
                                                     ErrorHandlingAction::DoNotInterfere, true, false};
    ParameterlessApiEndpoint Timezone{"player/timezone", HttpMethod::Post, ErrorHandlingAction::HideError, true, false};
    ParameterizedApiEndpoint TutorialStepCompleted{"player/tutorialcompleted/{0}", HttpMethod::Post,
                                                   ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint FacebookPlayersDetails{"player/facebookplayers", HttpMethod::Post,
                                                    ErrorHandlingAction::DoNotInterfere, true, false};
    ParameterlessApiEndpoint SearchPlayers{"player/search", HttpMethod::Post,
                                           ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint AddFriend{"player/addfriend", HttpMethod::Post,
                                       ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint FbFriendsInvited{"player/fbfriendsinvited", HttpMethod::Post,
                                              ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint CheckForInvitationRewards{"player/checkforinvitationrewards", HttpMethod::Get,
                                                       ErrorHandlingAction::HideError, true, true};
    ParameterlessApiEndpoint PlayerSetGender{"player/gender", HttpMethod::Post,
                                             ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint GetRankStatuses{"ranked/statuses", HttpMethod::Get,
                                             ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint JoinCurrentRankedSeason{"ranked/joincurrentseason", HttpMethod::Post,
                                                     ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint GetRankedSeasonRewards{"ranked/seasonrewards", HttpMethod::Post,
                                                    ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint OpenCrate{"player/opencrate", HttpMethod::Post,
                                       ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint UpdateFavorites{"player/favorites", HttpMethod::Post,
                                             ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint RepickMission{"mission/repick", HttpMethod::Post,
                                           ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint PurchaseItem{"purchase/item", HttpMethod::Post,
                                          ErrorHandlingAction::AskForRetry, true, true};
    // The one entry with three placeholders. The values must come in the order the API expects,
    // since a swapped pair still makes a well-formed URL.
    ParameterizedApiEndpoint ProcessIap{"purchase/iap/{0}/{1}/{2}", HttpMethod::Post,
                                        ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint RedeemMarketplaceCredit{"purchase/redeemcredit", HttpMethod::Post,
                                                     ErrorHandlingAction::HideError, true, true};
    // Requested by AdsManager once a video counts as finished. The path has no placeholder, so the
    // video's placement is not part of the URL.
    ParameterlessApiEndpoint RedeemManualAdRewards{"purchase/redeemmanualadrewards", HttpMethod::Post,
                                                   ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint MatchInvitationSend{"matchinvitation/send", HttpMethod::Post,
                                                 ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint MatchInvitationGetPending{"matchinvitation/pending", HttpMethod::Get,
                                                       ErrorHandlingAction::HideError, true, false};
    // DoNotInterfere together with the critical flag occurs here and in Token; the other
    // DoNotInterfere entries are not critical. The two settings are independent, so a new entry
    // needs a decision on both.
    ParameterlessApiEndpoint MatchInvitationDecline{"matchinvitation/decline", HttpMethod::Post,
                                                    ErrorHandlingAction::DoNotInterfere, true, true};
    ParameterlessApiEndpoint MatchGetPending{"match/pending", HttpMethod::Get,
                                             ErrorHandlingAction::HideError, true, false};
    ParameterlessApiEndpoint MatchGetRecent{"match/recent", HttpMethod::Get,
                                            ErrorHandlingAction::AskForRetry, true, false};
    // The value sits in the middle of the path: 42 gives match/42/setup. MatchAbort,
    // MatchReadyCheck and GetOpponentStatus are shaped alike, whereas MatchResume and MatchEnd
    // have fixed URLs that do not tell which match is concerned.
    ParameterizedApiEndpoint MatchSetupConfirm{"match/{0}/setup", HttpMethod::Post,
                                               ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint MatchAbort{"match/{0}/abort", HttpMethod::Post,
                                        ErrorHandlingAction::HideError, true, true};
    ParameterizedApiEndpoint MatchReadyCheck{"match/{0}/isready", HttpMethod::Get,
                                             ErrorHandlingAction::HideError, true, false};
    ParameterizedApiEndpoint GetOpponentStatus{"match/{0}/opponentstatus", HttpMethod::Get,
                                               ErrorHandlingAction::HideError, true, false};
    ParameterlessApiEndpoint MatchResume{"match/resume", HttpMethod::Post,
                                         ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint MatchLastOpponentAction{"match/lastopponentaction", HttpMethod::Post,
                                                     ErrorHandlingAction::HideError, true, false};
    ParameterlessApiEndpoint MatchmakingStart{"matchmaking/start", HttpMethod::Post,
                                              ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint MatchmakingStop{"matchmaking/stop", HttpMethod::Post,
                                             ErrorHandlingAction::HideError, true, true};
    ParameterlessApiEndpoint MatchmakingAck{"matchmaking/ack", HttpMethod::Post,
                                            ErrorHandlingAction::HideError, true, true};
    ParameterlessApiEndpoint MatchmakingAccept{"matchmaking/accept", HttpMethod::Post,
                                               ErrorHandlingAction::HideError, true, true};
    ParameterlessApiEndpoint GetBlobSas{"player/getblobsas", HttpMethod::Get,
                                        ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SendVocalMessage{"match/sendvocal", HttpMethod::Post,
                                              ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SendChatMessage{"match/sendchat", HttpMethod::Post,
                                             ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint MatchEnd{"match/endgame", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint NotifyVideoWatched{"match/{0}/videoboost", HttpMethod::Post,
                                                ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint Rematch{"match/rematch", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint SurrenderMatch{"match/surrender", HttpMethod::Post,
                                            ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint Disqualify{"match/disqualify/{0}/{1}", HttpMethod::Post,
                                        ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint CustomFortressImageSave{"fortress/{0}/image", HttpMethod::Post,
                                                     ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint FortressesOnSale{"fortress/onsale", HttpMethod::Post,
                                              ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint FortressSoldAmounts{"fortress/soldamounts", HttpMethod::Get,
                                                 ErrorHandlingAction::HideError, true, false};
    ParameterizedApiEndpoint RateFortress{"fortress/{0}/rate", HttpMethod::Post,
                                          ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint DiscardPurchasedFortress{"fortress/{0}/discard", HttpMethod::Post,
                                                      ErrorHandlingAction::AskForRetry, true, true};
    // The ApiEndpoint constructor copies the path as written, so the capitals of FortressFull
    // reach the stored URL; this is a different stem from the lower-case fortress used above.
    ParameterizedApiEndpoint FortressRename{"FortressFull/{0}/rename", HttpMethod::Post,
                                            ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint CustomFortressCreate{"FortressFull/create", HttpMethod::Post,
                                                  ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint CustomFortressSave{"FortressFull/save", HttpMethod::Post,
                                                ErrorHandlingAction::AskForRetry, true, false};
    ParameterizedApiEndpoint CustomFortressSetOnSale{"FortressFull/{0}/setonsale", HttpMethod::Post,
                                                     ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint GetTutorialFortress{"FortressFull/tutorial/{0}/{1}", HttpMethod::Get,
                                                 ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint GetAllFortressToRevalidate_Admin{"FortressFull/admin/getalltorevalidate", HttpMethod::Get,
                                                              ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint UpdateServerSideValidation_Admin{"FortressFull/admin/updatevalidationoutcome", HttpMethod::Post,
                                                              ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint NotifyRetiredFortresses_Admin{"admin/notifyretiredfortresses", HttpMethod::Post,
                                                           ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint Token{"token", HttpMethod::Post, ErrorHandlingAction::DoNotInterfere, true, true};
    ParameterlessApiEndpoint MatchLog{"log/addmatchlog", HttpMethod::Post, ErrorHandlingAction::HideError, true, true};
    ParameterlessApiEndpoint SendBetaRequest{"BetaRequest/create", HttpMethod::Post,
                                             ErrorHandlingAction::AskForRetry, true, false};
};

// The API host is a setting read once per engine run: each run (a test, a restart) may point the
// client at another backend, so the cached address and table are dropped at the engine's reset.
struct Cached {
    // Recursive because Table() holds it while the entries are built, and their constructor calls
    // Main(), which takes it again on the same thread. With a plain std::mutex that second lock
    // would be undefined behaviour, typically a hang.
    std::recursive_mutex mutex;
    // Null until the host is read, which tells a value not yet read from an empty one.
    std::unique_ptr<std::string> main;
    // The entries hold copies of the address, so the table has to go whenever main goes; clearing
    // main alone would leave the endpoints on the old host.
    std::unique_ptr<EndpointTable> table;
};

// The one access point to the shared state. Both statics are initialised on the first call, which
// the language makes thread-safe, and cached comes first. The comma expression registers the hook
// and yields true, so initialising resetHooked is what adds the hook, once per process. The lambda
// needs no capture, as cached has static storage.
Cached& Cache() {
    static Cached cached;
    static const bool resetHooked = (Engine::Loop::AddResetHook([] {
        // With the lock held, a reset waits for a table being built, and no other thread using the
        // lock sees one of the two cleared without the other.
        std::lock_guard lock(cached.mutex);
        cached.table.reset();
        cached.main.reset();
    }), true);
    (void)resetHooked;
    return cached;
}

// The check and the build happen under one lock, so two threads asking at once get the same table.
// If an entry's constructor throws, the pointer is still null and the next call tries again. The
// lock ends at the return while the reference lives on: it is good until the engine's reset, so
// fetch endpoints afresh in a new run rather than keeping them.
const EndpointTable& Table() {
    Cached& cached = Cache();
    std::lock_guard lock(cached.mutex);
    // A request for a single endpoint builds them all; the first entry's constructor also reads
    // the host if that has not happened yet.
    if (!cached.table) cached.table = std::make_unique<EndpointTable>();
    return *cached.table;
}

} // namespace

// Builds the full URL once, at construction, so a changed host shows only in endpoints constructed
// afterwards. Placeholders are left as they are.
ApiEndpoint::ApiEndpoint(std::string_view url, HttpMethod method, ErrorHandlingAction errorAction, bool prefixMainUrl,
                         bool isCriticalCall)
    : _method(method), _errorAction(errorAction), _isCriticalCall(isCriticalCall) {
    // Refuses an empty path before the prefix could hide it: otherwise the URL would silently
    // become the bare /api/ root. A path made of slashes alone passes.
    if (url.empty()) throw vx::ArgumentNullException("url");
    if (prefixMainUrl) {
        // Leading slashes are dropped so that the one added below stands alone: "player",
        // "/player" and "//player" all end in /api/player. For slashes alone find_first_not_of
        // gives npos, and substr(npos) would throw std::out_of_range, hence the empty view, which
        // leaves /api/.
        const auto firstNonSlash = url.find_first_not_of('/');
        _url = ApiConfig::Urls::Main() + "/" +
               std::string(firstNonSlash == std::string_view::npos ? std::string_view() : url.substr(firstNonSlash));
    } else {
        // Without the prefix the text is taken as a complete address: its slashes stay and Main()
        // is not called, so the host setting is not read.
        _url = std::string(url);
    }
}

// Reads the setting on the first call of an engine run and keeps it, so a changed setting shows
// after the next reset. The calling thread may already hold the lock, as Table() does while
// building. The reference points into the cache and ends with it; ApiEndpoint is unaffected, as it
// copies the text.
const std::string& ApiConfig::Urls::Main() {
    Cached& cached = Cache();
    std::lock_guard lock(cached.mutex);
    if (!cached.main) {
        // Trailing slashes are trimmed next so that adding /api does not double them: a host
        // ending in "//" still gets a single slash. The empty check keeps back() from being called
        // on an empty string; a value of slashes alone shrinks to nothing and yields just "/api".
        std::string host = Engine::BuildSettings::Get(kApiHostSetting, kDefaultApiHost);
        while (!host.empty() && host.back() == '/') host.pop_back();
        cached.main = std::make_unique<std::string>(host + "/api");
    }
    return *cached.main;
}

// Returned by value and kept nowhere here, so unlike Main() it needs no lock and is not tied to
// the engine's reset.
std::string ApiConfig::Urls::IoTHub() { return Engine::BuildSettings::Get("IoTHubHost", "127.0.0.1"); }

// Falls back to 5671 for text that does not parse and for numbers outside 1 to 65535: "8883" gives
// 8883, while "0", "70000" and "abc" give 5671. The default appears twice, as the text for a
// missing setting and as the number for a bad one; change both together.
int ApiConfig::IoTHubPort() {
    std::int32_t port = 0;
    const std::string text = Engine::BuildSettings::Get("IoTHubPort", "5671");
    return vx::TryParse(text, port) && port > 0 && port < 65536 ? port : 5671;
}

// Unlike the port, the text is passed on as it stands, so a mistyped setting reaches the caller.
std::string ApiConfig::IoTHubTokenType() { return Engine::BuildSettings::Get("IoTHubTokenType", "vexlings:sastoken"); }

// Takes its argument by value and changes that copy: "FortressFull" becomes "fortressfull". It
// works byte by byte under the current C locale, so it suits ASCII text; multi-byte characters are
// not converted as characters.
std::string ParameterizedApiEndpoint::Lower(std::string text) {
    // std::tolower needs a value that fits unsigned char, or EOF; a negative char passed directly
    // would be undefined behaviour, hence the inner cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The getters go through Table() at every call instead of keeping a reference, which is how they
// find the new table after an engine reset. Whichever getter is called first pays for building it.
// A new endpoint needs an entry in EndpointTable and a getter here that returns the entry's own
// type, with its declaration in the header.
const ParameterlessApiEndpoint& ApiConfig::Urls::DirectBinaryMessagesSending() { return Table().DirectBinaryMessagesSending; }
const ParameterlessApiEndpoint& ApiConfig::Urls::ClientTypeChecking() { return Table().ClientTypeChecking; }
const ParameterlessApiEndpoint& ApiConfig::Urls::AuthMode() { return Table().AuthMode; }
const ParameterlessApiEndpoint& ApiConfig::Urls::BindExternalAccount() { return Table().BindExternalAccount; }
// The two return types matter to callers: a ParameterizedApiEndpoint from this table still has
// placeholders in its URL and needs its values, while a ParameterlessApiEndpoint has none.
const ParameterizedApiEndpoint& ApiConfig::Urls::UnbindExternalAccount() { return Table().UnbindExternalAccount; }
const ParameterlessApiEndpoint& ApiConfig::Urls::LoginWithExternalAccount() { return Table().LoginWithExternalAccount; }
const ParameterlessApiEndpoint& ApiConfig::Urls::RegisterAccount() { return Table().RegisterAccount; }
const ParameterlessApiEndpoint& ApiConfig::Urls::RegisterPushNotificationsId() { return Table().RegisterPushNotificationsId; }
const ParameterlessApiEndpoint& ApiConfig::Urls::CheckNicknameAvailability() { return Table().CheckNicknameAvailability; }
const ParameterlessApiEndpoint& ApiConfig::Urls::ChangePassword() { return Table().ChangePassword; }
const ParameterlessApiEndpoint& ApiConfig::Urls::ResetPassword() { return Table().ResetPassword; }
const ParameterlessApiEndpoint& ApiConfig::Urls::ResendValidationEmail() { return Table().ResendValidationEmail; }
const ParameterizedApiEndpoint& ApiConfig::Urls::StaticDataRetrieval() { return Table().StaticDataRetrieval; }
const ParameterizedApiEndpoint& ApiConfig::Urls::AllEntitiesRetrieval() { return Table().AllEntitiesRetrieval; }
const ParameterizedApiEndpoint& ApiConfig::Urls::AllVersionedEntitiesRetrieval() { return Table().AllVersionedEntitiesRetrieval; }
const ParameterizedApiEndpoint& ApiConfig::Urls::SelectedEntitiesRetrieval() { return Table().SelectedEntitiesRetrieval; }
const ParameterizedApiEndpoint& ApiConfig::Urls::SingleEntitySave() { return Table().SingleEntitySave; }
const ParameterlessApiEndpoint& ApiConfig::Urls::OwnProfile() { return Table().OwnProfile; }
const ParameterizedApiEndpoint& ApiConfig::Urls::FriendDetails() { return Table().FriendDetails; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveProfileSettings() { return Table().SaveProfileSettings; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveDeviceSettings() { return Table().SaveDeviceSettings; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveAccountSettings() { return Table().SaveAccountSettings; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveHintsStatus() { return Table().SaveHintsStatus; }
const ParameterlessApiEndpoint& ApiConfig::Urls::OnlineFriends() { return Table().OnlineFriends; }
const ParameterlessApiEndpoint& ApiConfig::Urls::RegisterFacebookDetails() { return Table().RegisterFacebookDetails; }
const ParameterlessApiEndpoint& ApiConfig::Urls::Timezone() { return Table().Timezone; }
const ParameterizedApiEndpoint& ApiConfig::Urls::TutorialStepCompleted() { return Table().TutorialStepCompleted; }
const ParameterlessApiEndpoint& ApiConfig::Urls::FacebookPlayersDetails() { return Table().FacebookPlayersDetails; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SearchPlayers() { return Table().SearchPlayers; }
const ParameterlessApiEndpoint& ApiConfig::Urls::AddFriend() { return Table().AddFriend; }
const ParameterlessApiEndpoint& ApiConfig::Urls::FbFriendsInvited() { return Table().FbFriendsInvited; }
const ParameterlessApiEndpoint& ApiConfig::Urls::CheckForInvitationRewards() { return Table().CheckForInvitationRewards; }
const ParameterlessApiEndpoint& ApiConfig::Urls::PlayerSetGender() { return Table().PlayerSetGender; }
const ParameterlessApiEndpoint& ApiConfig::Urls::GetRankStatuses() { return Table().GetRankStatuses; }
const ParameterlessApiEndpoint& ApiConfig::Urls::JoinCurrentRankedSeason() { return Table().JoinCurrentRankedSeason; }
const ParameterlessApiEndpoint& ApiConfig::Urls::GetRankedSeasonRewards() { return Table().GetRankedSeasonRewards; }
const ParameterlessApiEndpoint& ApiConfig::Urls::OpenCrate() { return Table().OpenCrate; }
const ParameterlessApiEndpoint& ApiConfig::Urls::UpdateFavorites() { return Table().UpdateFavorites; }
const ParameterlessApiEndpoint& ApiConfig::Urls::RepickMission() { return Table().RepickMission; }
const ParameterlessApiEndpoint& ApiConfig::Urls::PurchaseItem() { return Table().PurchaseItem; }
const ParameterizedApiEndpoint& ApiConfig::Urls::ProcessIap() { return Table().ProcessIap; }
const ParameterlessApiEndpoint& ApiConfig::Urls::RedeemMarketplaceCredit() { return Table().RedeemMarketplaceCredit; }
const ParameterlessApiEndpoint& ApiConfig::Urls::RedeemManualAdRewards() { return Table().RedeemManualAdRewards; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchInvitationSend() { return Table().MatchInvitationSend; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchInvitationGetPending() { return Table().MatchInvitationGetPending; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchInvitationDecline() { return Table().MatchInvitationDecline; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchGetPending() { return Table().MatchGetPending; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchGetRecent() { return Table().MatchGetRecent; }
const ParameterizedApiEndpoint& ApiConfig::Urls::MatchSetupConfirm() { return Table().MatchSetupConfirm; }
const ParameterizedApiEndpoint& ApiConfig::Urls::MatchAbort() { return Table().MatchAbort; }
const ParameterizedApiEndpoint& ApiConfig::Urls::MatchReadyCheck() { return Table().MatchReadyCheck; }
const ParameterizedApiEndpoint& ApiConfig::Urls::GetOpponentStatus() { return Table().GetOpponentStatus; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchResume() { return Table().MatchResume; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchLastOpponentAction() { return Table().MatchLastOpponentAction; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchmakingStart() { return Table().MatchmakingStart; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchmakingStop() { return Table().MatchmakingStop; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchmakingAck() { return Table().MatchmakingAck; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchmakingAccept() { return Table().MatchmakingAccept; }
const ParameterlessApiEndpoint& ApiConfig::Urls::GetBlobSas() { return Table().GetBlobSas; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SendVocalMessage() { return Table().SendVocalMessage; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SendChatMessage() { return Table().SendChatMessage; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchEnd() { return Table().MatchEnd; }
// Not interchangeable with RedeemManualAdRewards above: this path, match/{0}/videoboost, takes a
// value, while the other is fixed.
const ParameterizedApiEndpoint& ApiConfig::Urls::NotifyVideoWatched() { return Table().NotifyVideoWatched; }
const ParameterlessApiEndpoint& ApiConfig::Urls::Rematch() { return Table().Rematch; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SurrenderMatch() { return Table().SurrenderMatch; }
const ParameterizedApiEndpoint& ApiConfig::Urls::Disqualify() { return Table().Disqualify; }
const ParameterizedApiEndpoint& ApiConfig::Urls::CustomFortressImageSave() { return Table().CustomFortressImageSave; }
const ParameterlessApiEndpoint& ApiConfig::Urls::FortressesOnSale() { return Table().FortressesOnSale; }
const ParameterlessApiEndpoint& ApiConfig::Urls::FortressSoldAmounts() { return Table().FortressSoldAmounts; }
const ParameterizedApiEndpoint& ApiConfig::Urls::RateFortress() { return Table().RateFortress; }
const ParameterizedApiEndpoint& ApiConfig::Urls::DiscardPurchasedFortress() { return Table().DiscardPurchasedFortress; }
const ParameterizedApiEndpoint& ApiConfig::Urls::FortressRename() { return Table().FortressRename; }
const ParameterlessApiEndpoint& ApiConfig::Urls::CustomFortressCreate() { return Table().CustomFortressCreate; }
const ParameterlessApiEndpoint& ApiConfig::Urls::CustomFortressSave() { return Table().CustomFortressSave; }
const ParameterizedApiEndpoint& ApiConfig::Urls::CustomFortressSetOnSale() { return Table().CustomFortressSetOnSale; }
const ParameterizedApiEndpoint& ApiConfig::Urls::GetTutorialFortress() { return Table().GetTutorialFortress; }
const ParameterlessApiEndpoint& ApiConfig::Urls::GetAllFortressToRevalidate_Admin() { return Table().GetAllFortressToRevalidate_Admin; }
const ParameterlessApiEndpoint& ApiConfig::Urls::UpdateServerSideValidation_Admin() { return Table().UpdateServerSideValidation_Admin; }
const ParameterlessApiEndpoint& ApiConfig::Urls::NotifyRetiredFortresses_Admin() { return Table().NotifyRetiredFortresses_Admin; }
const ParameterlessApiEndpoint& ApiConfig::Urls::Token() { return Table().Token; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchLog() { return Table().MatchLog; }
// Its path, BetaRequest/create, keeps its capitals like the FortressFull ones, since neither
// Table() nor the ApiEndpoint constructor changes case.
const ParameterlessApiEndpoint& ApiConfig::Urls::SendBetaRequest() { return Table().SendBetaRequest; }

} // namespace Vexlings::Game::ApiProxy
