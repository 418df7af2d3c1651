// The endpoint table against the development backend: every entry builds the URL (under the API
// base; a parameterized path filled and lower-cased as a whole, a fixed one as written), the verb,
// the error policy and the request GUID of a non-repeatable call, and the request arrives so.

#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "models/match/TutorialStep.h"
#include "models/player/ExternalAccountProvider.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/extensions/RestExtensions.h"

#include "base/text/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::ErrorHandlingAction;
using Vexlings::Game::ApiProxy::HttpMethod;
using Vexlings::Game::ApiProxy::ParameterlessApiEndpoint;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Urls = ApiConfig::Urls;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

// These aliases keep a table row short: name, factory, path, verb, policy and critical flag. `Get`
// and `Post` also serve the endpoints that the last test builds by hand.
constexpr HttpMethod Get = HttpMethod::Get;
constexpr HttpMethod Post = HttpMethod::Post;
// Policies are compared only as values stored on the request parameters. What they show to a
// player is not exercised here, since the first test attaches its own failure handler to each
// call.
constexpr ErrorHandlingAction DoNotInterfere = ErrorHandlingAction::DoNotInterfere;
constexpr ErrorHandlingAction HideError = ErrorHandlingAction::HideError;
constexpr ErrorHandlingAction ShowError = ErrorHandlingAction::ShowError;
constexpr ErrorHandlingAction AskForRetry = ErrorHandlingAction::AskForRetry;

// The endpoint's type is deduced, so one helper serves endpoints with and without path arguments.
// With an empty pack the constructor receives the endpoint alone; `P(Urls::Disqualify(), 5001,
// 1002)` passes both numbers on in that order, which is the order they take in
// "match/disqualify/5001/1002".
template <class E, class... A>
std::shared_ptr<RequestParameters> P(const E& endpoint, const A&... arguments) {
    return std::make_shared<RequestParameters>(endpoint, arguments...);
}

// The expected values are written out by hand and not read from the endpoint, so a change to an
// endpoint's path, verb, policy or critical flag fails the test until its row is changed too. The
// path is used twice: whole, as the tail of the URL, and split at the question mark, as the path
// and query the server received.
struct Row {
    const char* Name;
    // A factory and not finished parameters: the table is static and outlives a single test, while
    // the parameters are made inside the loop, after the fixture is up and the player logged in.
    // Stored parameters would keep the URL from the moment the table was first used.
    std::function<std::shared_ptr<RequestParameters>()> Make;
    // After the API base and "/": a parameterized path filled with the row's arguments.
    const char* Path;
    HttpMethod Method;
    ErrorHandlingAction Policy;
    // True means the request must carry the request GUID header, false that it must not. This does
    // not follow from the verb: UnbindExternalAccount and CheckForInvitationRewards are critical
    // although they use GET, and AuthMode is a POST that is not critical.
    bool Critical;
};

// The table in its order.
const std::vector<Row>& Table() {
    // Built once, on the first call. Arguments of different types show how each is written into a
    // path: the number 42 in "block/all/version/42", the enum value FirstStep as "firststep", the
    // flag true in "fortressfull/tutorial/1/true", and the provider Facebook as the query value
    // "facebook". Rows such as "FortressFull/create" keep their capitals because those endpoints
    // take no arguments, so lower-casing the expected path there would break the comparison.
    static const std::vector<Row> rows = {
        {"DirectBinaryMessagesSending", [] { return P(Urls::DirectBinaryMessagesSending()); },
         "binarymessage", Post, DoNotInterfere, false},
        {"ClientTypeChecking", [] { return P(Urls::ClientTypeChecking()); },
         "accounts/clienttype", Post, AskForRetry, false},
        {"AuthMode", [] { return P(Urls::AuthMode()); }, "accounts/authmode", Post, AskForRetry, false},
        {"BindExternalAccount", [] { return P(Urls::BindExternalAccount()); },
         "accounts/bindexternal", Post, AskForRetry, true},
        {"UnbindExternalAccount", [] { return P(Urls::UnbindExternalAccount(), Vexlings::Models::ExternalAccountProvider::Facebook); },
         "accounts/unbindexternal?provider=facebook", Get, AskForRetry, true},
        {"LoginWithExternalAccount", [] { return P(Urls::LoginWithExternalAccount()); },
         "accounts/loginexternal", Post, AskForRetry, true},
        {"RegisterAccount", [] { return P(Urls::RegisterAccount()); }, "accounts/register", Post, AskForRetry, true},
        {"RegisterPushNotificationsId", [] { return P(Urls::RegisterPushNotificationsId()); },
         "accounts/pushnotificationsid", Post, AskForRetry, false},
        {"CheckNicknameAvailability", [] { return P(Urls::CheckNicknameAvailability()); },
         "accounts/nicknameavailability", Post, DoNotInterfere, false},
        {"ChangePassword", [] { return P(Urls::ChangePassword()); },
         "accounts/changepassword", Post, AskForRetry, true},
        {"ResetPassword", [] { return P(Urls::ResetPassword()); }, "accounts/passwordreset", Post, ShowError, true},
        {"ResendValidationEmail", [] { return P(Urls::ResendValidationEmail()); },
         "accounts/resendvalidationemail", Post, ShowError, true},
        {"StaticDataRetrieval", [] { return P(Urls::StaticDataRetrieval(), 0); },
         "staticdata/version/0", Get, AskForRetry, false},
        {"AllEntitiesRetrieval", [] { return P(Urls::AllEntitiesRetrieval(), "Block"); },
         "block/all", Get, AskForRetry, false},
        {"AllVersionedEntitiesRetrieval", [] { return P(Urls::AllVersionedEntitiesRetrieval(), "Block", 42); },
         "block/all/version/42", Get, AskForRetry, false},
        {"SelectedEntitiesRetrieval", [] { return P(Urls::SelectedEntitiesRetrieval(), "Race"); },
         "race/some", Post, AskForRetry, false},
        {"SingleEntitySave", [] { return P(Urls::SingleEntitySave(), "Block"); },
         "block/save", Post, AskForRetry, true},
        {"OwnProfile", [] { return P(Urls::OwnProfile()); }, "player", Post, AskForRetry, false},
        {"FriendDetails", [] { return P(Urls::FriendDetails(), 1002); }, "player/friend/1002", Get, AskForRetry, false},
        {"SaveProfileSettings", [] { return P(Urls::SaveProfileSettings()); },
         "player/saveprofile", Post, AskForRetry, false},
        {"SaveDeviceSettings", [] { return P(Urls::SaveDeviceSettings()); },
         "player/savedevicesettings", Post, AskForRetry, false},
        {"SaveAccountSettings", [] { return P(Urls::SaveAccountSettings()); },
         "player/saveaccountsettings", Post, AskForRetry, false},
        {"SaveHintsStatus", [] { return P(Urls::SaveHintsStatus()); },
         "player/savehintsstatus", Post, HideError, false},
        {"OnlineFriends", [] { return P(Urls::OnlineFriends()); }, "player/onlinefriends", Get, HideError, false},
        {"RegisterFacebookDetails", [] { return P(Urls::RegisterFacebookDetails()); },
         "player/facebookdetails", Post, DoNotInterfere, false},
        {"Timezone", [] { return P(Urls::Timezone()); }, "player/timezone", Post, HideError, false},
        {"TutorialStepCompleted", [] { return P(Urls::TutorialStepCompleted(), Vexlings::Models::TutorialStep::FirstStep); },
         "player/tutorialcompleted/firststep", Post, AskForRetry, true},
        {"FacebookPlayersDetails", [] { return P(Urls::FacebookPlayersDetails()); },
         "player/facebookplayers", Post, DoNotInterfere, false},
        {"SearchPlayers", [] { return P(Urls::SearchPlayers()); }, "player/search", Post, AskForRetry, false},
        {"AddFriend", [] { return P(Urls::AddFriend()); }, "player/addfriend", Post, AskForRetry, true},
        {"FbFriendsInvited", [] { return P(Urls::FbFriendsInvited()); },
         "player/fbfriendsinvited", Post, AskForRetry, false},
        {"CheckForInvitationRewards", [] { return P(Urls::CheckForInvitationRewards()); },
         "player/checkforinvitationrewards", Get, HideError, true},
        {"PlayerSetGender", [] { return P(Urls::PlayerSetGender()); }, "player/gender", Post, AskForRetry, false},
        {"GetRankStatuses", [] { return P(Urls::GetRankStatuses()); }, "ranked/statuses", Get, AskForRetry, false},
        {"JoinCurrentRankedSeason", [] { return P(Urls::JoinCurrentRankedSeason()); },
         "ranked/joincurrentseason", Post, AskForRetry, true},
        {"GetRankedSeasonRewards", [] { return P(Urls::GetRankedSeasonRewards()); },
         "ranked/seasonrewards", Post, AskForRetry, true},
        {"OpenCrate", [] { return P(Urls::OpenCrate()); }, "player/opencrate", Post, AskForRetry, true},
        {"UpdateFavorites", [] { return P(Urls::UpdateFavorites()); }, "player/favorites", Post, AskForRetry, false},
        {"RepickMission", [] { return P(Urls::RepickMission()); }, "mission/repick", Post, AskForRetry, true},
        {"PurchaseItem", [] { return P(Urls::PurchaseItem()); }, "purchase/item", Post, AskForRetry, true},
        {"ProcessIap", [] { return P(Urls::ProcessIap(), "Receipt", 3, 0); },
         "purchase/iap/receipt/3/0", Post, AskForRetry, true},
        {"RedeemMarketplaceCredit", [] { return P(Urls::RedeemMarketplaceCredit()); },
         "purchase/redeemcredit", Post, HideError, true},
        {"RedeemManualAdRewards", [] { return P(Urls::RedeemManualAdRewards()); },
         "purchase/redeemmanualadrewards", Post, AskForRetry, true},
        {"MatchInvitationSend", [] { return P(Urls::MatchInvitationSend()); },
         "matchinvitation/send", Post, AskForRetry, true},
        {"MatchInvitationGetPending", [] { return P(Urls::MatchInvitationGetPending()); },
         "matchinvitation/pending", Get, HideError, false},
        {"MatchInvitationDecline", [] { return P(Urls::MatchInvitationDecline()); },
         "matchinvitation/decline", Post, DoNotInterfere, true},
        {"MatchGetPending", [] { return P(Urls::MatchGetPending()); }, "match/pending", Get, HideError, false},
        {"MatchGetRecent", [] { return P(Urls::MatchGetRecent()); }, "match/recent", Get, AskForRetry, false},
        {"MatchSetupConfirm", [] { return P(Urls::MatchSetupConfirm(), 5001); },
         "match/5001/setup", Post, AskForRetry, true},
        {"MatchAbort", [] { return P(Urls::MatchAbort(), 5001); }, "match/5001/abort", Post, HideError, true},
        {"MatchReadyCheck", [] { return P(Urls::MatchReadyCheck(), 5001); },
         "match/5001/isready", Get, HideError, false},
        {"GetOpponentStatus", [] { return P(Urls::GetOpponentStatus(), 5001); },
         "match/5001/opponentstatus", Get, HideError, false},
        {"MatchResume", [] { return P(Urls::MatchResume()); }, "match/resume", Post, AskForRetry, false},
        {"MatchLastOpponentAction", [] { return P(Urls::MatchLastOpponentAction()); },
         "match/lastopponentaction", Post, HideError, false},
        {"MatchmakingStart", [] { return P(Urls::MatchmakingStart()); }, "matchmaking/start", Post, AskForRetry, true},
        {"MatchmakingStop", [] { return P(Urls::MatchmakingStop()); }, "matchmaking/stop", Post, HideError, true},
        {"MatchmakingAck", [] { return P(Urls::MatchmakingAck()); }, "matchmaking/ack", Post, HideError, true},
        {"MatchmakingAccept", [] { return P(Urls::MatchmakingAccept()); }, "matchmaking/accept", Post, HideError, true},
        {"GetBlobSas", [] { return P(Urls::GetBlobSas()); }, "player/getblobsas", Get, AskForRetry, false},
        {"SendVocalMessage", [] { return P(Urls::SendVocalMessage()); }, "match/sendvocal", Post, AskForRetry, false},
        {"SendChatMessage", [] { return P(Urls::SendChatMessage()); }, "match/sendchat", Post, AskForRetry, false},
        {"MatchEnd", [] { return P(Urls::MatchEnd()); }, "match/endgame", Post, AskForRetry, true},
        {"NotifyVideoWatched", [] { return P(Urls::NotifyVideoWatched(), 5001); },
         "match/5001/videoboost", Post, AskForRetry, true},
        {"Rematch", [] { return P(Urls::Rematch()); }, "match/rematch", Post, AskForRetry, true},
        {"SurrenderMatch", [] { return P(Urls::SurrenderMatch()); }, "match/surrender", Post, AskForRetry, true},
        {"Disqualify", [] { return P(Urls::Disqualify(), 5001, 1002); },
         "match/disqualify/5001/1002", Post, AskForRetry, true},
        {"CustomFortressImageSave", [] { return P(Urls::CustomFortressImageSave(), 7); },
         "fortress/7/image", Post, AskForRetry, false},
        {"FortressesOnSale", [] { return P(Urls::FortressesOnSale()); }, "fortress/onsale", Post, AskForRetry, false},
        {"FortressSoldAmounts", [] { return P(Urls::FortressSoldAmounts()); },
         "fortress/soldamounts", Get, HideError, false},
        {"RateFortress", [] { return P(Urls::RateFortress(), 7); }, "fortress/7/rate", Post, AskForRetry, true},
        {"DiscardPurchasedFortress", [] { return P(Urls::DiscardPurchasedFortress(), 7); },
         "fortress/7/discard", Post, AskForRetry, true},
        {"FortressRename", [] { return P(Urls::FortressRename(), 7); },
         "fortressfull/7/rename", Post, AskForRetry, false},
        {"CustomFortressCreate", [] { return P(Urls::CustomFortressCreate()); },
         "FortressFull/create", Post, AskForRetry, true},
        {"CustomFortressSave", [] { return P(Urls::CustomFortressSave()); },
         "FortressFull/save", Post, AskForRetry, false},
        {"CustomFortressSetOnSale", [] { return P(Urls::CustomFortressSetOnSale(), 7); },
         "fortressfull/7/setonsale", Post, AskForRetry, true},
        {"GetTutorialFortress", [] { return P(Urls::GetTutorialFortress(), 1, true); },
         "fortressfull/tutorial/1/true", Get, AskForRetry, false},
        {"GetAllFortressToRevalidate_Admin", [] { return P(Urls::GetAllFortressToRevalidate_Admin()); },
         "FortressFull/admin/getalltorevalidate", Get, AskForRetry, false},
        {"UpdateServerSideValidation_Admin", [] { return P(Urls::UpdateServerSideValidation_Admin()); },
         "FortressFull/admin/updatevalidationoutcome", Post, AskForRetry, true},
        {"NotifyRetiredFortresses_Admin", [] { return P(Urls::NotifyRetiredFortresses_Admin()); },
         "admin/notifyretiredfortresses", Post, AskForRetry, true},
        {"Token", [] { return P(Urls::Token()); }, "token", Post, DoNotInterfere, true},
        {"MatchLog", [] { return P(Urls::MatchLog()); }, "log/addmatchlog", Post, HideError, true},
        {"SendBetaRequest", [] { return P(Urls::SendBetaRequest()); }, "BetaRequest/create", Post, AskForRetry, false},
    };
    // The vector is const and static, so the row references taken by the loops of the test stay
    // valid.
    return rows;
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own, with the
// backend, the log-in and the list of shown errors inherited.
class ApiConfigTest : public Vexlings::Testing::BackendTest {};

// Each row is checked in two stages: first the parameters as built, before anything is sent, then
// the request as the server captured it. A mismatch in the first stage points at the endpoint
// table, one only in the second at the sending.
TEST_F(ApiConfigTest, EveryEndpointBuildsItsUrlVerbPolicyAndRequestGuidAndArrivesSo) {
    // Guards against a row dropped by accident; whoever adds a row raises this number with it. It
    // counts the rows of this table only, so an endpoint that has no row goes unnoticed.
    ASSERT_EQ(Table().size(), 82u);
    std::set<std::string> names;
    // `insert` reports false in `second` for a name already in the set, which catches a row copied
    // without renaming it. Together with the count above this makes 82 distinct names.
    for (const Row& row : Table()) EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
    // The log-in comes before the loop, so that its own requests fall outside the capture, which
    // is cleared for each row.
    ASSERT_TRUE(LogIn(backend->Account(1)));
    // `regex_match` must match the whole string, so the pattern needs no anchors: a GUID in
    // capitals, in braces or with trailing text fails. It is compiled once, outside the loop.
    const std::regex guidForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

    for (const Row& row : Table()) {
        // The expectations below read the same for all rows, so the row's name has to be added to
        // their failure messages.
        SCOPED_TRACE(row.Name);
        const auto parameters = row.Make();
        // For MatchAbort with 5001 the expected URL is the API base followed by
        // "/match/5001/abort". The base is asked for at run time and not written out, so the check
        // does not depend on the server's address.
        EXPECT_EQ(parameters->Url, Urls::Main() + "/" + row.Path);
        EXPECT_EQ(parameters->Method, row.Method);
        EXPECT_EQ(parameters->ErrorAction, row.Policy);
        EXPECT_EQ(parameters->IsCriticalCall, row.Critical);

        // The check for exactly one request holds only if those of the log-in and of the previous
        // row are gone.
        backend->Captured().Clear();
        // The caller presents its own failures, so no policy shows anything for the refusals.
        auto callbacks = std::make_shared<Callbacks<>>();
        callbacks->AddFailureHandler([](std::string, std::exception_ptr) {});
        // The call is sent without a body, so the server may well refuse it. Success is
        // deliberately not checked: the row is only about what was sent, and the wait below ends
        // for either outcome.
        ExtensionMethods::CallAsync(parameters, callbacks);
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));

        // This is a local copy, and `request` refers into it. The size is asserted, not merely
        // expected, because the first element is read next. A second request, such as a retry,
        // would fail the row as well.
        const auto requests = backend->Captured().Requests();
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests[0];
        // The table uses just these two verbs; a row with a third one would be compared with
        // "POST" and would need its own case here.
        EXPECT_EQ(request.Method, row.Method == Get ? "GET" : "POST");
        const std::string sent = std::string(row.Path);
        // In "accounts/unbindexternal?provider=facebook" the mark is at index 23, so the path is
        // the first 23 characters and the query starts at 24. Without a mark `find` returns npos,
        // and `substr(0, npos)` yields the whole string.
        const auto query = sent.find('?');
        EXPECT_EQ(request.Path, "/api/" + sent.substr(0, query));
        // The npos case needs its own branch: npos + 1 wraps round to 0, and `substr(0)` would
        // give the whole path as the expected query.
        EXPECT_EQ(request.Query, query == std::string::npos ? std::string() : sent.substr(query + 1));
        // Checks both directions: a critical call without the header fails, and so does an
        // ordinary call that carries one.
        EXPECT_EQ(!request.Header("unique-request-guid").empty(), row.Critical);
        // An ordinary call has an empty header here, which could never match the GUID form.
        if (row.Critical) {
            EXPECT_TRUE(std::regex_match(request.Header("unique-request-guid"), guidForm));
        }
    }
    // Checked once after the loop, so it covers all the rows together; a failure here does not
    // name the row that caused it.
    EXPECT_TRUE(shownErrors.empty());
}

// Nothing is sent in this test: it asks endpoints for their URLs directly, including some built on
// the spot with addresses the table does not contain.
TEST_F(ApiConfigTest, UrlsOfTheTableAndOfEndpointsBuiltElsewhere) {
    // The first test depends on this ending: it compares URLs with the base itself, but the
    // captured paths with a literal "/api/" in front.
    EXPECT_TRUE(Urls::Main().ends_with("/api"));
    EXPECT_EQ(Urls::AllVersionedEntitiesRetrieval().GetUrl("Block", 42), Urls::Main() + "/block/all/version/42");
    EXPECT_EQ(Urls::FortressRename().GetUrl(7), Urls::Main() + "/fortressfull/7/rename");
    EXPECT_EQ(Urls::CustomFortressCreate().GetUrl(), Urls::Main() + "/FortressFull/create");
    // Other arguments than in the table row, 2 and false in place of 1 and true, show that the
    // values are really filled in. A flag is written as a word, not as 0 or 1.
    EXPECT_EQ(Urls::GetTutorialFortress().GetUrl(2, false), Urls::Main() + "/fortressfull/tutorial/2/false");
    // An absolute address is not prefixed; leading slashes of a relative one go.
    EXPECT_EQ(ParameterlessApiEndpoint("https://store.example/x", Get, HideError, false, false).GetUrl(),
              "https://store.example/x");
    // Both leading slashes are dropped and a single one is put between base and path, so
    // "//player" gives the same URL as "player" would.
    EXPECT_EQ(ParameterlessApiEndpoint("//player", Post, HideError, true, false).GetUrl(), Urls::Main() + "/player");
    // An empty address is refused by the constructor itself, so no GetUrl call is needed to bring
    // out the error.
    EXPECT_THROW(ParameterlessApiEndpoint("", Get, HideError, true, false), vx::ArgumentNullException);
    // The path of MatchAbort needs a match id. Asking for the URL without one throws, so a path
    // with an unfilled place is never returned.
    EXPECT_THROW(Urls::MatchAbort().GetUrl(), vx::ArgumentException);
    // The port must be the one of the hub this test's backend runs, which shows that the
    // configuration follows the fixture.
    EXPECT_EQ(ApiConfig::IoTHubPort(), backend->HubPort());
    // Pins the header's name, which the first test looks up as a literal. The conversion to
    // `std::string` makes this a comparison of text and not of pointers.
    EXPECT_EQ(std::string(ApiConfig::NON_REPEATABLE_REQUEST_HEADER), "unique-request-guid");
}

} // namespace
