/*
 * Turns the SDK's callbacks into the start, success and failure reports of the game's handlers.
 * The work is a chain: initialise, log in, run the graph query or the invitation dialog, then tell
 * or ask the game's server. Each stage wraps the handler of the next, so an early failure reaches
 * the caller and the later stages do not run. The session is read from the SDK whenever it is
 * needed; the state kept here is the friends paging, an offset and an end flag shared by
 * successive friends queries. ExternalAccountManager logs in first, then reads the access details,
 * and runs the binding step after the server has answered.
 */
#include "backend/FacebookManager.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "backend/RequestParametersWithData.h"
#include "models/account/ExternalAccessModel.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/exceptions/FacebookGraphException.h"
#include "runtime/exceptions/FacebookInvitationException.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/core/Debug.h"
#include "engine/platform/SocialSdk.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace Vexlings::Game::ApiProxy {

using Utils::CallbacksExtensions;

// The SDK's initialisation runs here as one call that reports when it is done; it becomes a
// routine under the lock id "EnsureFacebookIsInitialized" with a 30 s time-out once routines exist.
void FacebookManager::EnsureIsInitialized(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks) {
    auto sdk = Engine::SocialSdk::Instance();
    CallbacksExtensions::Start(callbacks);
    // Start has been reported before this check, so the handler sees the same start-then-success
    // order whether or not there is work to do.
    if (sdk->IsInitialized()) {
        CallbacksExtensions::Succeed(callbacks);
        return;
    }
    // The guarded success turns a failure of the handler's own success step into a failure of the
    // handler, so whatever the SDK throws belongs to the initialisation.
    try {
        // The lambda holds its own reference to the handler, which keeps it alive until the SDK
        // reports back.
        sdk->Init([callbacks] { CallbacksExtensions::Succeed(callbacks); });
    } catch (...) {
        // Without a handler nobody would hear of the failure, so it goes on to whoever called.
        // With one it is reported there and not thrown as well, so the caller hears of it once.
        if (!callbacks) throw;
        auto error = std::current_exception();
        CallbacksExtensions::Fail(callbacks, vx::ExceptionMessage(error), error);
    }
}

std::optional<std::string> FacebookManager::CurrentAccessToken() {
    std::string token = Engine::SocialSdk::Instance()->CurrentAccessToken();
    // The SDK's empty text means there is no token; callers test for a missing value instead of
    // comparing strings.
    if (token.empty()) return std::nullopt;
    return token;
}

// Does not check for a log-in itself: it copies what the SDK holds at this moment, so it belongs
// after a successful EnsureIsLoggedIn, as in the success steps of ExternalAccountManager.
// BindAccount also takes the flag it adds to the player's ExternalLogins from the Provider set
// here.
Models::ExternalAccessModel FacebookManager::GetAccessDetails() const {
    auto sdk = Engine::SocialSdk::Instance();
    Models::ExternalAccessModel access;
    access.Username = sdk->CurrentUserId();
    access.ExternalAccessToken = sdk->CurrentAccessToken();
    access.Provider = Models::ExternalAccountProvider::Facebook;
    return access;
}

void FacebookManager::EnsureIsLoggedIn(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!callbacks) throw vx::ArgumentNullException("callbacks");
    auto sdk = Engine::SocialSdk::Instance();
    // An existing session needs neither initialisation nor dialog, so this path reports a single
    // start and a single success.
    if (sdk->IsLoggedIn()) {
        CallbacksExtensions::Start(callbacks);
        CallbacksExtensions::Succeed(callbacks);
        return;
    }
    // The log-in is a second start of the caller's handler, balanced by its result; the
    // initialisation's own start and success pass on through the link.
    auto initialized = CallbacksExtensions::WrapNew(callbacks);
    // The step captures the handler and the SDK but not this object, so it does not depend on the
    // manager still existing. On this path the caller's handler gets two starts, from the
    // initialisation and the log-in, and two results to match; dropping either start would
    // unbalance them.
    initialized->AddSuccessHandler([callbacks, sdk] {
        CallbacksExtensions::Start(callbacks);
        // The first check ran before the initialisation, so the session is asked for again before
        // a dialog is opened.
        if (sdk->IsLoggedIn()) {
            Engine::Debug::Log("FB is already logged in");
            CallbacksExtensions::Succeed(callbacks);
            return;
        }
        sdk->LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                      [callbacks, sdk](std::optional<std::string> error) {
                                          constexpr const char* kFailure = "Unable to connect to Facebook.";
                                          // There are three outcomes: an error text, a session, or
                                          // neither. No error and no session is taken as the user
                                          // closing the dialog. Both failures carry the same
                                          // message, so only the exception type tells them apart.
                                          if (error) {
                                              Engine::Debug::LogError(*error);
                                              CallbacksExtensions::Fail(
                                                  callbacks, kFailure,
                                                  std::make_exception_ptr(vx::UnauthorizedAccessException(*error)));
                                          } else if (sdk->IsLoggedIn()) {
                                              CallbacksExtensions::Succeed(callbacks);
                                          } else {
                                              CallbacksExtensions::Fail(
                                                  callbacks, kFailure,
                                                  std::make_exception_ptr(Exceptions::UnallowedOperationException(
                                                      "User canceled Facebook authorization gump",
                                                      "Whoops, you just canceled Facebook request.")));
                                          }
                                      });
    });
    EnsureIsInitialized(initialized);
}

void FacebookManager::Query(std::string path, bool post, std::shared_ptr<Battlefield::GUI::Callbacks<Engine::SocialGraphResult>> callbacks) {
    // The log-in's start is the query's; its success is not, the answer is.
    auto loggedIn = CallbacksExtensions::WrapNew(callbacks);
    // The addition starts with "&", so the path must already have a "?" part:
    // "/me/friends?fields=id" becomes "/me/friends?fields=id&locale=en_US".
    if (path.find("locale=en_US") == std::string::npos) path += "&locale=en_US";
    // The closing true holds back the log-in's own success, which would otherwise complete the
    // caller before there is an answer. A failed log-in still passes through the link.
    loggedIn->AddSuccessHandler(
        [callbacks, path, post] {
            Engine::SocialSdk::Instance()->GraphQuery(path, post, [callbacks](Engine::SocialGraphResult result) {
                // A refused query also arrives through this callback, as a result with an error
                // text, so it has to be told apart here before the result is handed on.
                if (!result.Error.empty()) {
                    const auto error = std::make_exception_ptr(Exceptions::FacebookGraphException(result));
                    Engine::Debug::LogError("Unable to properly query Facebook. " + result.Error);
                    CallbacksExtensions::Fail(callbacks, "Unable to properly query Facebook", error);
                    return;
                }
                CallbacksExtensions::SucceedWithResult(callbacks, std::move(result));
            });
        },
        true);
    EnsureIsLoggedIn(loggedIn);
}

void FacebookManager::QueryForFacebookFriends(std::shared_ptr<Battlefield::GUI::Callbacks<std::vector<std::shared_ptr<Models::Player>>>> callbacks,
                                              bool startFromTheBeginning) {
    using Players = std::vector<std::shared_ptr<Models::Player>>;
    // Restarting resets both the offset and the end flag; with the flag left set, the next call
    // without a restart would answer empty at once.
    if (startFromTheBeginning) {
        _friendsOffset = 0;
        AllFacebookFriendsRetrieved = false;
    } else if (AllFacebookFriendsRetrieved) {
        CallbacksExtensions::Start(callbacks);
        CallbacksExtensions::SucceedWithResult(callbacks, Players{});
        return;
    }
    // The answer may come after this object is gone, so the callbacks test the reference before
    // touching the paging state. The caller is answered either way.
    vx::ObjectRef<FacebookManager> self(this);
    // The query's start is the caller's; its answer becomes the caller's once the server has said
    // which of the friends play.
    auto page = CallbacksExtensions::WrapNew<Engine::SocialGraphResult>(callbacks);
    // The closing true keeps the raw graph answer from completing the caller, who expects players.
    page->AddSuccessWithResultHandler(
        [self, callbacks](Engine::SocialGraphResult result) {
            std::vector<std::int64_t> ids;
            // A page is read whole or not at all: one missing or non-numeric id fails the call
            // before the offset moves, so the next call asks for the same page again.
            try {
                const nlohmann::json list = nlohmann::json::parse(result.RawResult);
                for (const auto& element : list.at("data")) {
                    std::int64_t id = 0;
                    if (!vx::TryParse<std::int64_t>(element.at("id").get<std::string>(), id))
                        throw vx::FormatException("A friend's id is not a number");
                    ids.push_back(id);
                }
            } catch (...) {
                CallbacksExtensions::Fail(callbacks, "Unable to obtain Facebook friends", std::current_exception());
                return;
            }
            // Counts the friends read, not those found to play, because the network pages over
            // friends. With 5120 friends the offset goes 0, 5000, 5120, and the third page, being
            // empty, sets the end flag. A short page does not end the paging.
            if (self.alive()) self->_friendsOffset += static_cast<std::int32_t>(ids.size());
            if (ids.empty()) {
                if (self.alive()) self->AllFacebookFriendsRetrieved = true;
                CallbacksExtensions::SucceedWithResult(callbacks, Players{});
                return;
            }
            // A separate handler rather than a wrapped one: the caller already had its start from
            // the graph query, so only the result of the server request is passed on, by hand.
            auto players = std::make_shared<Battlefield::GUI::Callbacks<Players>>();
            players->AddSuccessWithResultHandler([callbacks](Players found) { CallbacksExtensions::SucceedWithResult(callbacks, std::move(found)); });
            players->AddFailureHandler([callbacks](std::string message, std::exception_ptr error) {
                CallbacksExtensions::Fail(callbacks, message, error);
            });
            Utils::ExtensionMethods::CallAsync<Players>(
                std::make_shared<RequestParametersWithData>(ApiConfig::Urls::FacebookPlayersDetails(), ids), players);
        },
        true);
    // The offset is read now but moves only when the answer arrives, so successive pages depend on
    // waiting for each answer.
    Query("/me/friends?fields=id&limit=5000&offset=" + std::to_string(_friendsOffset), false, page);
}

void FacebookManager::ShowInviteFriendsGump(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    auto loggedIn = CallbacksExtensions::WrapNew(callbacks);
    loggedIn->AddSuccessHandler(
        [callbacks] {
            // Player and name are read once the log-in is done, not when the dialog was requested.
            // Without a player the id is sent as "0".
            const auto player = AuthenticationManager::LoggedInPlayer();
            const std::string inviter = AuthenticationManager::PlayerName();
            Engine::SocialSdk::Instance()->AppRequest(
                vx::Format("{0} wants to play Vexlings with you!", inviter), "app_non_users", std::to_string(player ? player->Id() : 0),
                "Invite more friends to play Vexlings with you", [callbacks](Engine::SocialAppRequestResult result) {
                    constexpr const char* kCancelled = "You have canceled invitation request";
                    // Shared by a closed dialog and an empty selection. Capturing the handler by
                    // reference is enough because the lambda is called only within this callback.
                    const auto cancelled = [&callbacks, kCancelled] {
                        CallbacksExtensions::Fail(callbacks, kCancelled, std::make_exception_ptr(vx::OperationCanceledException(kCancelled)));
                    };
                    if (result.Cancelled) return cancelled();
                    if (!result.Error.empty()) {
                        CallbacksExtensions::Fail(callbacks, "Sorry, an error has occurred on Facebook",
                                                  std::make_exception_ptr(Exceptions::FacebookInvitationException(result)));
                        return;
                    }
                    try {
                        std::vector<std::int64_t> invited;
                        for (const std::string& to : result.To) {
                            // Blank entries are skipped, while any other text that is not a number
                            // fails the whole invitation before a message is shown or anything is
                            // sent. For example "12", " " and "7" give two invited friends.
                            if (to.find_first_not_of(" \t\r\n") == std::string::npos) continue;
                            std::int64_t id = 0;
                            if (!vx::TryParse<std::int64_t>(to, id)) throw vx::FormatException("An invited friend's id is not a number");
                            invited.push_back(id);
                        }
                        if (invited.empty()) return cancelled();
                        const bool one = invited.size() == 1;
                        // One friend gives "1 friend" and "he/she registers"; three give "3
                        // friends" and "they register".
                        Utils::InterfaceHooks::ShowAdvisorSuccessMessage(
                            vx::Format("You successfully invited {0} friend{1} to play Vexlings.\nAs soon as {2} register{3}, you will receive your rewards!",
                                       invited.size(), one ? "" : "s", one ? "he/she" : "they", one ? "s" : ""),
                            "Invitation successful");
                        // No handler is passed, so the caller's success below does not wait for
                        // the server's answer to this request.
                        Utils::ExtensionMethods::CallAsync(
                            std::make_shared<RequestParametersWithData>(ApiConfig::Urls::FbFriendsInvited(), invited), nullptr);
                        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::SendFacebookInvite);
                        CallbacksExtensions::Succeed(callbacks);
                    } catch (...) {
                        const auto error = std::current_exception();
                        Engine::Debug::LogError("Unable to invite Facebook friends. " + vx::ExceptionMessage(error));
                        CallbacksExtensions::Fail(callbacks, "Unable to invite Facebook friends", error);
                    }
                });
        },
        true);
    EnsureIsLoggedIn(loggedIn);
}

void FacebookManager::AdditionalSuccessActionOnBinding() {
    const auto player = AuthenticationManager::LoggedInPlayer();
    std::int64_t id = 0;
    // An id that is not a number leaves the player's FacebookId as it was.
    if (player && vx::TryParse<std::int64_t>(Engine::SocialSdk::Instance()->CurrentUserId(), id)) player->FacebookId = id;
}

// Clears only the local details; UnbindAccount has already removed the provider's flag from
// ExternalLogins when this runs.
void FacebookManager::AdditionalSuccessActionOnUnbinding() {
    if (const auto player = AuthenticationManager::LoggedInPlayer()) {
        player->FacebookId.reset();
        player->FacebookName.clear();
    }
}

} // namespace Vexlings::Game::ApiProxy
