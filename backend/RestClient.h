#pragma once
// The only client of the game backend's REST API. A call starts as a routine in the frame-update
// segment: the client puts the endpoint's error presentation in front of the caller's handler,
// sends the request from a worker of the engine's thread pool (body written and answer read there
// in the one JSON form), polls it each frame on the engine clock, and reports the outcome to the
// handler chain on the main thread. Failures are never thrown to the caller. A network failure is
// never a failure: the request is sent again after a randomised back-off, for as long as it takes,
// and while a host fails only its oldest failed request probes it. A 401 answer renews the bearer
// token once (refresh grant, one renewal at a time) and re-issues the call; error answers become
// the client's exceptions (the API's error body names the kind). Requests go over HTTPS with the
// server verified, or plain HTTP to a loopback host only.

#include "backend/ApiExceptionModel.h"
#include "backend/BlobCategory.h"
#include "backend/HttpTransfer.h"
#include "backend/ImageExtension.h"
#include "backend/LocalToken.h"
#include "backend/LoginCredentials.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "backend/VexlingsWebRequest.h"

#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Coroutine.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/SingletonBehaviour.h"
#include "runtime/routines/StepSequence.h"
#include "models/settings/ClientType.h"

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "models/json/Json.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vexlings::Game::ApiProxy {

namespace rest_detail {

template <class T> struct ElementOf { using type = T; };
template <class T, class A> struct ElementOf<std::vector<T, A>> { using type = typename ElementOf<T>::type; };
template <class T> struct ElementOf<std::shared_ptr<T>> { using type = T; };
template <class T> struct ElementOf<std::optional<T>> { using type = T; };

// "REST {0} {1}{2}] {3}{4}": verb, URL (without its query, which may carry a signature), the
// re-issue mark, the message, the request GUID; an information, warning or error entry.
void Log(Engine::LogType type, const RequestParameters& parameters, const std::string& message);
inline void LogInfo(const RequestParameters& parameters, const std::string& message) {
    Log(Engine::LogType::Log, parameters, message);
}
// The not-found failure of a 404 answer for the entity type and the ids the body asked for.
std::exception_ptr NotFoundFailure(const std::type_info& entityType, const RequestParameters& parameters);
bool IsUnauthorizedAccess(const std::exception_ptr& failure);
std::exception_ptr UnauthorizedFailure(const std::string& message);
// The failure and a description of the call go to the log, the body hidden when it carries credentials.
void LogCallFailure(const std::exception_ptr& failure, long status, const RequestParameters& parameters);
// The stored access token is the full-log-in marker.
bool IsLoginReissued();
// The stored access token, empty when none is stored.
std::string StoredAccessToken();
// The summary of an HTML error page: "HTML Page returned. Details:", its title, first heading and
// first paragraph where present (each cut to 200 bytes), then a line break and the URL. One pass
// over the page, which ends once the three are found.
std::string FormatErrorMessageFromReturnedHtmlPage(const std::string& html, const std::string& uri);
// Whether an error answer's body is an HTML page: it holds "<HTML>" in any letter case.
bool IsHtmlPage(std::string_view body);
// Logs "Failed to deserialize into {0}: {1}" and hands the reader's error on.
void LogDeserializationFailure(const std::string& typeName, const std::string& content);
// The default text of the error presentation: the failure's message unless it is blank.
std::string DefaultErrorText(const std::string& message);
void DisplayError(const std::exception_ptr& e, const std::string& message, bool useRiruva);
// The communication error box of a call whose endpoint asks for a retry: "Retry" runs `retry`,
// "Cancel" runs `cancel`.
void AskForRetry(const std::exception_ptr& e, std::function<void()> retry, std::function<void()> cancel);

// The request of a call, with the headers of the pipeline: "Accept" for a textual answer, then the
// parameters' own.
std::shared_ptr<VexlingsWebRequest> MakeRequest(const std::shared_ptr<RequestParameters>& parameters, bool textual,
                                                AnswerReader reader);

template <class T> struct IsOptionalOrPointer : std::false_type {};
template <class T> struct IsOptionalOrPointer<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOptionalOrPointer<std::optional<T>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T, class A> struct IsList<std::vector<T, A>> : std::true_type {};

// The answer read as TRes: nothing for the unit result; an empty body gives no value for an
// entity or a list; anything else goes through the one JSON form (a yes/no or an enumeration
// cannot be read from an empty body).
template <class TRes>
std::optional<TRes> ReadAnswer(const std::string& body) {
    if constexpr (std::is_same_v<TRes, Utils::Coroutines::EmptyArgument>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<TRes, std::vector<std::uint8_t>>) {
        return std::vector<std::uint8_t>(body.begin(), body.end());
    } else {
        if (body.empty() && (IsOptionalOrPointer<TRes>::value || IsList<TRes>::value)) return std::nullopt;
        try {
            return Models::Extensions::ParseJson<TRes>(body);
        } catch (...) {
            LogDeserializationFailure(vx::FullTypeName(typeid(TRes)), body);
            throw;
        }
    }
}

} // namespace rest_detail

class RestClient final : public Utils::SingletonBehaviour<RestClient> {
public:
    template <class T = void>
    using Callbacks = Battlefield::GUI::Callbacks<T>;
    using Parameters = std::shared_ptr<RequestParameters>;
    template <class TRes>
    using CallRoutine = std::shared_ptr<Utils::Coroutines::Coroutine<Parameters, TRes>>;

    static constexpr bool kDoNotDestroyOnLoad = true;

    using VexlingsWebRequest = rest_detail::VexlingsWebRequest;

    // The back-off after a network failure: a whole number of slots of 0.75 s, drawn below
    // min(2^failures, 60).
    static constexpr double EXPONENTIAL_BACKOFF_SLOT_TIME = 0.75;
    static constexpr int EXPONENTIAL_BACKOFF_MAX_SLOTS_TO_WAIT = 60;
    // Stored in place of the access token while a full log-in is required.
    static constexpr const char* LOGIN_REISSUED = "LOGIN REISSUED";
    // The routine lock under which every token renewal runs, one at a time.
    static constexpr const char* kRefreshLock = "RefreshAccessToken";
    // A renewal within this many seconds of the last token answer is skipped.
    static constexpr double kRecentAuthenticationSeconds = 5.0;

    // The call without result; the caller's handler may be missing.
    CallRoutine<Utils::Coroutines::EmptyArgument> CallServiceAsync(Parameters parameters,
                                                                   std::shared_ptr<Callbacks<>> callbacks = nullptr);
    // The answer read as TRes reaches the typed handler.
    template <class TRes>
    CallRoutine<TRes> CallServiceAsync(Parameters parameters, std::shared_ptr<Callbacks<TRes>> callbacks) {
        auto handler = SetupDefaultCallbacks<TRes>(callbacks, parameters);
        return StartCall<TRes>(std::move(parameters), std::move(handler));
    }
    // The answer is read as TRes; the plain handler hears of start, success and failure only.
    template <class TRes>
    CallRoutine<TRes> CallServiceAsync(Parameters parameters, std::shared_ptr<Callbacks<>> callbacks = nullptr) {
        auto handler = SetupDefaultCallbacks<TRes>(callbacks, parameters);
        return StartCall<TRes>(std::move(parameters), std::move(handler));
    }

    // The client type of this machine's processor architecture, computed once.
    static ClientType ClientFamily();
    // The OAuth client secret: the setting "ClientSecret".
    static std::string ClientSecret();

    // The password grant: true when the credentials were accepted and the tokens taken into use,
    // false when the server refused them; other error answers fail the routine.
    static Utils::Coroutines::StepSequence<bool> TryCredentialsLogin(LoginCredentials loginDetails,
                                                                     std::shared_ptr<Callbacks<bool>> callbacks);
    // The refresh grant for the access token the caller saw; skipped (true) when another renewal or
    // log-in has replaced it, when a full log-in is required, or within 5 s of the last token answer.
    // A refused or missing refresh token requires a full log-in and ends without a result.
    static Utils::Coroutines::StepSequence<bool> RefreshAccessToken(std::string currentAccessToken,
                                                                    std::shared_ptr<Callbacks<bool>> callbacks);
    // Starts the password grant in the frame-update segment.
    static std::shared_ptr<Utils::Coroutines::Coroutine<LoginCredentials, bool>> StartCredentialsLogin(
        LoginCredentials loginDetails, std::shared_ptr<Callbacks<bool>> callbacks = nullptr);
    // Starts a renewal under the lock "RefreshAccessToken", waiting for it as long as it takes.
    static std::shared_ptr<Utils::Coroutines::Coroutine<std::string, bool>> StartAccessTokenRefresh(
        std::string currentAccessToken, std::shared_ptr<Callbacks<bool>> callbacks = nullptr);
    // Stores the access token, the refresh token when the answer has one, and the decoded hub token.
    static void UseNewToken(const LocalToken& newToken);
    // A full log-in is required: the marker replaces the access token; refresh token and push id go.
    static void ShowLoginScreen();
    // Forgets the access token when it is still the given one, so the next renewal is not skipped.
    static bool InvalidateAccessToken(const std::string& tokenToInvalidate);

    // The failure an error answer stands for: the API's error body mapped to the client's kinds, an
    // OAuth "invalid_grant" as an unauthorized-access error, anything else a communication error.
    static std::exception_ptr ProcessGenericError(const rest_detail::HttpTransfer& transfer,
                                                  const RequestParameters& parameters);

    using TexturePtr = vx::ObjectRef<Engine::Texture2D>;
    using ImageRoutine = std::shared_ptr<Utils::Coroutines::Coroutine<Parameters, TexturePtr>>;
    // How a download uses its copy in the local HTTP cache.
    enum class CacheOperation : std::uint8_t {
        NoCache = 0,           // no cache file
        UseCache = 1,          // the cache file is used and revalidated
        ForceCacheRefresh = 2, // the cache file is deleted first, then as UseCache
    };

    // The picture handed out when an image cannot be had; none unless a scene sets one, and the
    // caller then gets no image.
    TexturePtr ImageNotFound;

    // The image of an entity in a blob category: the file "<id>.<extension>" ("12.png").
    ImageRoutine GetImage(BlobCategory category, int id, ImageExtension extension,
                          std::shared_ptr<Callbacks<TexturePtr>> callbacks, CacheOperation cacheMode,
                          ErrorHandlingAction errorAction);
    // An image file of a blob category, read anonymously. No download error is ever shown or
    // failed to the caller: the handler succeeds with the image, with ImageNotFound when it cannot
    // be had, or with no image when the store has no such file.
    ImageRoutine GetImage(BlobCategory category, std::string fileName, std::shared_ptr<Callbacks<TexturePtr>> callbacks,
                          CacheOperation cacheMode, ErrorHandlingAction errorAction);
    // The picture at an absolute URL, never cached; like a blob image it never fails the caller.
    // Only a picture of the social network's picture host (the setting "SocialPictureHost"), asked
    // for over HTTPS from that exact host, carries the social network's access token, and such a
    // request follows no redirect, so the token never reaches another host.
    ImageRoutine GetImage(std::string imageUrl, std::shared_ptr<Callbacks<TexturePtr>> callbacks);
    // The bytes of a vocal message file, never cached, read anonymously; the endpoint's retry box
    // shows on failure unless the caller handles failures itself. The file id comes from the other
    // player: anything but a GUID in its standard lower-case 36-character form fails the handler
    // with an ArgumentException before any address is made of it.
    CallRoutine<std::vector<std::uint8_t>> GetVocalMessage(const std::string& guid,
                                                           std::shared_ptr<Callbacks<std::vector<std::uint8_t>>> callbacks);
    // No picture the game shows comes near this; a larger answer is cut off and fails like a
    // broken picture, before any of it is decoded.
    static constexpr std::size_t kMaxPictureBytes = std::size_t{16} << 20;
    static constexpr const char* kSocialPictureHostSetting = "SocialPictureHost";
    static constexpr const char* kDefaultSocialPictureHost = "graph.facebook.com";
    // The "Authorization" value a picture request carries: the token, only for an https URL whose
    // authority is exactly `pictureHost` (no user part, no port) and whose text holds "picture";
    // none otherwise or without a token.
    static std::optional<std::string> PictureAuthorization(std::string_view imageUrl, std::string_view pictureHost,
                                                           const std::optional<std::string>& token);
    // Whether the text is a GUID in its standard form: 8-4-4-4-12 lower-case hexadecimal digits.
    static bool IsCanonicalGuid(std::string_view text);

    // Forgets that the file was validated in this run and deletes it.
    void InvalidateCache(const std::string& cachedPath);
    // Whether the cache file was confirmed by the server in this run, so it is read without asking.
    bool IsCachedResource(const std::string& cachedPath) const;

    // Sends the request until an attempt gets an answer, of any status: a network failure (no
    // answer, refused or dropped connection, time-out) is retried after a randomised back-off with a
    // longer time-out, without limit. While a host has failed requests only the oldest of them
    // probes it; the others, and new ones, wait. Argument-null error "request" when missing.
    static Utils::Coroutines::StepSequence<> SendRequest(std::shared_ptr<VexlingsWebRequest> request);
    // The delay before the next attempt after `failedRequests` failures, drawn from the engine's
    // random numbers.
    static double CalculateRandomExponentialBackoff(int failedRequests);

    // Some host has requests that met a network failure and have not been answered yet.
    bool HasConnectionProblems() const noexcept { return !_currentlyUnavailableServers.empty(); }
    // The game's API is unreachable: a request to a host outside the fragments of the setting
    // "HostsNotToBeConsideredProblematic" met a network failure, and not every failed request of
    // every host has been answered since.
    bool IsCurrentlyExperiencingConnectionProblems() const noexcept { return _isCurrentlyExperiencingConnectionProblems; }
    // Raised when that changes: false when the problems begin, true when they end.
    vx::Event<bool> ConnectionStatusChanged;

protected:
    void InitializeOnAwake() override;
    // The connection indicator follows this client from its start, so problems show before any
    // lobby client exists (a first log-in that cannot reach the server).
    void InitializeOnStart() override;

private:
    // Whether the request waits before its next attempt: while the device reaches no network (a
    // loopback host needs none), or while an older failed request of its host still probes it
    // (`pendingRequest`).
    bool ShouldWaitDueToConnectionProblems(const std::string& host, const VexlingsWebRequest& request,
                                           const VexlingsWebRequest*& pendingRequest) const;
    // Adds the request at the end of its host's list. A request that met a network failure makes
    // the API count as unreachable (unless its host is one whose failures never count); a token
    // request that only holds the others back while it is on the network does not.
    void SetAsProblematicRequest(const std::string& host, VexlingsWebRequest& request, bool networkFailure);
    // The request got an answer: it leaves its host's list, and the API is reachable again when no
    // host has failed requests left.
    void ClearConnectionProblems(const std::string& host, VexlingsWebRequest& request);
    // Takes out a request that will send no more (its routine ended without an answer) without a word.
    void ForgetRequest(VexlingsWebRequest& request);
    void SetIsCurrentlyExperiencingConnectionProblems(bool value);
    bool IsNotConsideredProblematic(const std::string& host) const;

    bool _isCurrentlyExperiencingConnectionProblems = false;
    // The requests that met a network failure, per destination host, oldest first; a host is
    // present only while its list is not empty.
    std::map<std::string, std::vector<VexlingsWebRequest*>> _currentlyUnavailableServers;
    // Any request to the token endpoint has been sent since this client was created.
    bool _firstTokenRequestSent = false;
    // The cache files confirmed by a "not modified" answer since this client was created.
    std::vector<std::string> _cachedResources;
    // When the last token answer was taken into use (engine clock); the smallest date at first.
    vx::DateTime _lastSuccessfulAuthentication = vx::DateTime::MinValue;

    // The download of one image through the HTTP cache; fails on any error but a missing file.
    static Utils::Coroutines::StepSequence<TexturePtr> DownloadImage(Parameters parameters,
                                                                     std::shared_ptr<Callbacks<TexturePtr>> callbacks);
    // The caller's side of an image download: never fails, see GetImage.
    static Utils::Coroutines::StepSequence<TexturePtr> CallImageService(Parameters parameters,
                                                                        std::shared_ptr<Callbacks<TexturePtr>> callbacks);

    // The routine of one call; the handler is the one its Coroutine reports to.
    template <class TRes>
    static Utils::Coroutines::StepSequence<TRes> CallService(Parameters parameters,
                                                             std::shared_ptr<Callbacks<TRes>> callbacks);

    template <class TRes>
    static CallRoutine<TRes> StartCall(Parameters parameters, std::shared_ptr<Callbacks<TRes>> handler) {
        using Method = Utils::Coroutines::CoroutineMethod<Parameters, TRes>;
        auto routine = std::make_shared<Utils::Coroutines::Coroutine<Parameters, TRes>>(
            Method(&RestClient::CallService<TRes>), std::move(handler), Utils::Coroutines::SchedulerSegment::FrameUpdate);
        routine->Start(std::move(parameters));
        return routine;
    }

    // The caller's handler as the routine's typed handler: itself when typed, a plain link otherwise.
    template <class TRes, class H>
    static std::shared_ptr<Callbacks<TRes>> AsTyped(const std::shared_ptr<H>& callbacks) {
        if constexpr (std::is_convertible_v<H*, Callbacks<TRes>*>) {
            return callbacks;
        } else {
            if (!callbacks) return nullptr;
            return Utils::CallbacksExtensions::WrapNew<TRes>(callbacks);
        }
    }

    // The handler a call reports to, by the request's error policy: the caller's own for
    // DoNotInterfere or when it presents its failures itself; otherwise a new handler linked to it
    // that adds the endpoint's error presentation.
    template <class TRes, class H>
    static std::shared_ptr<Callbacks<TRes>> SetupDefaultCallbacks(const std::shared_ptr<H>& callbacks,
                                                                  const Parameters& parameters) {
        if (!parameters || parameters->ErrorAction == ErrorHandlingAction::DoNotInterfere ||
            (callbacks && callbacks->HasSpecificFailureHandler()))
            return AsTyped<TRes>(callbacks);
        auto inner = std::make_shared<Callbacks<TRes>>();
        if (callbacks) inner->Link(callbacks, false);
        std::shared_ptr<Callbacks<>> caller = callbacks;
        // The same call once more, with the same parameters and the caller's handler.
        auto reissue = [parameters, callbacks] {
            auto handler = SetupDefaultCallbacks<TRes>(callbacks, parameters);
            StartCall<TRes>(parameters, std::move(handler));
        };
        AddErrorHandlingToDefaultCallbacks(*inner, std::move(caller), parameters, std::move(reissue));
        return inner;
    }

    // The root control of the chain no longer shows errors itself, and one failure step presents
    // them: for AskForRetry the communication error box, whose "Retry" issues the call again (with a
    // new request GUID) and whose "Cancel" fails the caller's handler (the failure is not forwarded
    // by itself); the standard error display for ShowError; nothing for HideError (both forwarding
    // the failure). A refusal while a full log-in is under way is never shown.
    static void AddErrorHandlingToDefaultCallbacks(Callbacks<>& inner, std::shared_ptr<Callbacks<>> callbacks,
                                                   Parameters parameters, std::function<void()> reissue);
};

template <class TRes>
Utils::Coroutines::StepSequence<TRes> RestClient::CallService(Parameters parameters,
                                                              std::shared_ptr<Callbacks<TRes>> /*callbacks*/) {
    if (!parameters) throw vx::ArgumentNullException("parameters");
    constexpr bool textual = !std::is_same_v<TRes, std::vector<std::uint8_t>>;
    const auto request = rest_detail::MakeRequest(parameters, textual, [](const std::string& body) -> std::shared_ptr<void> {
        return std::make_shared<std::optional<TRes>>(rest_detail::ReadAnswer<TRes>(body));
    });
    // Only an attempt that got an answer comes back: network failures are retried there.
    for (auto send = SendRequest(request); send.MoveNext();) co_yield send.Current();
    const rest_detail::HttpTransfer& transfer = *request->Transfer();
    transfer.ThrowIfFailed();
    const long status = transfer.Status();
    if (status >= 200 && status <= 207) {
        if (const auto answer = std::static_pointer_cast<std::optional<TRes>>(transfer.ReadValue()); answer && answer->has_value())
            co_yield std::move(**answer);
        co_return;
    }

    std::exception_ptr failure;
    bool unauthorized = status == 401;
    if (status == 404) {
        failure = rest_detail::NotFoundFailure(typeid(typename rest_detail::ElementOf<TRes>::type), *parameters);
    } else if (!unauthorized) {
        failure = ProcessGenericError(transfer, *parameters);
        unauthorized = rest_detail::IsUnauthorizedAccess(failure);
    }
    if (unauthorized) {
        if (parameters->DenyAccessTokenRenewal) {
            failure = rest_detail::UnauthorizedFailure("Unable to authenticate with API.");
        } else {
            rest_detail::LogInfo(*parameters, "Unauthorized access to API. Checking for tokens..");
            auto refresh = StartAccessTokenRefresh(rest_detail::StoredAccessToken());
            co_yield refresh;
            if (refresh->Exception()) {
                failure = refresh->Exception();
            } else if (rest_detail::IsLoginReissued()) {
                failure = rest_detail::UnauthorizedFailure("Unauthorized connection to the API. A full login is required.");
            } else {
                // The same call (URL, body, request GUID) once more with the new token; a second 401
                // then fails it instead of renewing again.
                parameters->DenyAccessTokenRenewal = true;
                auto reissue = StartCall<TRes>(parameters, nullptr);
                co_yield reissue;
                if (!reissue->Exception()) {
                    co_yield reissue->Result();
                    co_return;
                }
                failure = reissue->Exception();
                // The re-issue logged its own failure.
                std::rethrow_exception(failure);
            }
        }
    }
    rest_detail::LogCallFailure(failure, status, *parameters);
    std::rethrow_exception(failure);
}

} // namespace Vexlings::Game::ApiProxy
