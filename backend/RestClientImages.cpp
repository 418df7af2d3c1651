// File downloads of the REST client: images and vocal messages of the cloud blob store, read
// anonymously, and pictures at absolute URLs. Images keep their local copies in the HTTP cache. A copy is revalidated with "If-Modified-Since" the first time it
// is asked for in a run, and read from disk without asking for the rest of the run once the server
// confirmed it.

#include "backend/CloudStorageConfig.h"
#include "backend/FacebookManager.h"
#include "backend/RestClient.h"

#include "utils/io/FileByteWriter.h"
#include "utils/io/TextureReader.h"

#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/platform/BuildSettings.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace Vexlings::Game::ApiProxy {

namespace {

namespace fs = std::filesystem;
using Utils::Coroutines::NextStep;
using TexturePtr = RestClient::TexturePtr;

// The file's last write time as an HTTP date, or none when it cannot be read.
std::optional<std::string> LastWriteHttpDate(const std::string& path) {
    // The overload with an error code reports a missing or unreadable file as none instead of
    // throwing, and the caller then sends an unconditional request.
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    // The cast drops fractions of a second, since an HTTP date counts whole seconds.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::file_clock::to_sys(written).time_since_epoch())
                             .count();
    return vx::DateTime::FromUnixSeconds(seconds).ToString("R");
}

// The downloaded bytes replace the cache file in the background, dated by the server's
// "Last-Modified"; nobody waits for the write, and a failed one only costs a download next time.
void WriteCacheFile(const std::string& path, const std::string& body, std::optional<std::int64_t> lastModified) {
    // The date stays empty when the server sent no "Last-Modified", and the writer is then given
    // none.
    std::optional<vx::DateTime> date;
    if (lastModified) date = vx::DateTime::FromUnixSeconds(*lastModified);
    auto writer = std::make_shared<Assets::Vexlings::Scripts::Utils::FileByteWriter>(
        path, std::vector<std::uint8_t>(body.begin(), body.end()), Assets::Vexlings::Scripts::Utils::CompressionType::None,
        date);
    writer->SetFlushToDisk(false);
    writer->Start();
}

// The sizes are compared first, so that std::equal never reads past the end of b. The casts matter
// because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Null when no client is instanced. The coroutines below can wait across many frames, so they ask
// again after a wait instead of keeping an old pointer.
RestClient* Client() { return RestClient::IsCurrentlyInstanced() ? RestClient::Singleton() : nullptr; }

} // namespace

// The file name is the id, a dot and the extension: id 12 with the extension "png" asks for
// "12.png".
RestClient::ImageRoutine RestClient::GetImage(BlobCategory category, int id, ImageExtension extension,
                                              std::shared_ptr<Callbacks<TexturePtr>> callbacks, CacheOperation cacheMode,
                                              ErrorHandlingAction errorAction) {
    return GetImage(category, vx::Format("{0}.{1}", id, FileExtensionOf(extension)), std::move(callbacks), cacheMode,
                    errorAction);
}

// Prepares an anonymous request and leaves the work to CallImageService, which runs as a coroutine
// on the frame update. The cache mode takes effect only through the cache path and the state of
// the file behind it.
RestClient::ImageRoutine RestClient::GetImage(BlobCategory category, std::string fileName,
                                              std::shared_ptr<Callbacks<TexturePtr>> callbacks, CacheOperation cacheMode,
                                              ErrorHandlingAction errorAction) {
    auto parameters = std::make_shared<RequestParameters>(
        CloudStorageConfig::GetResourceAbsoluteUrl(category, fileName, errorAction, HttpMethod::Get));
    parameters->AnonymousAccess = true;
    // With NoCache the path stays unset, and DownloadImage then neither reads a local copy nor
    // writes one.
    if (cacheMode != CacheOperation::NoCache) {
        parameters->SetCachePath(CloudStorageConfig::GetLocalCachePath(category, fileName));
        // With the file and its list entry gone, DownloadImage has nothing to revalidate and asks
        // for the whole picture.
        if (cacheMode == CacheOperation::ForceCacheRefresh) InvalidateCache(*parameters->CachePath());
    }
    using Method = Utils::Coroutines::CoroutineMethod<Parameters, TexturePtr>;
    auto routine = std::make_shared<Utils::Coroutines::Coroutine<Parameters, TexturePtr>>(
        Method(&RestClient::CallImageService), std::move(callbacks), Utils::Coroutines::SchedulerSegment::FrameUpdate);
    routine->Start(std::move(parameters));
    return routine;
}

// No cache path is set for an absolute URL, so each call goes to the network.
RestClient::ImageRoutine RestClient::GetImage(std::string imageUrl, std::shared_ptr<Callbacks<TexturePtr>> callbacks) {
    auto parameters = std::make_shared<RequestParameters>(
        ParameterlessApiEndpoint(imageUrl, HttpMethod::Get, ErrorHandlingAction::DoNotInterfere, false, false));
    const std::string pictureHost = Engine::BuildSettings::Get(kSocialPictureHostSetting, kDefaultSocialPictureHost);
    // The token is attached only when PictureAuthorization accepts the address; otherwise the
    // request is marked anonymous, so one of the two is set in either case.
    if (auto authorization = PictureAuthorization(imageUrl, pictureHost, FacebookManager::CurrentAccessToken())) {
        parameters->Authorization = std::move(authorization);
    } else {
        parameters->AnonymousAccess = true;
    }
    using Method = Utils::Coroutines::CoroutineMethod<Parameters, TexturePtr>;
    auto routine = std::make_shared<Utils::Coroutines::Coroutine<Parameters, TexturePtr>>(
        Method(&RestClient::CallImageService), std::move(callbacks), Utils::Coroutines::SchedulerSegment::FrameUpdate);
    routine->Start(std::move(parameters));
    return routine;
}

// Returns the token only for an HTTPS URL whose authority is the picture host and whose text
// contains "picture", and none otherwise. An empty token or host also gives none, so an empty
// setting can never match an empty authority.
std::optional<std::string> RestClient::PictureAuthorization(std::string_view imageUrl, std::string_view pictureHost,
                                                            const std::optional<std::string>& token) {
    if (!token || token->empty() || pictureHost.empty()) return std::nullopt;
    constexpr std::string_view kScheme = "https://";
    if (imageUrl.size() < kScheme.size() || !EqualsIgnoringCase(imageUrl.substr(0, kScheme.size()), kScheme))
        return std::nullopt;
    // The whole authority must be the host: a user part ("host@elsewhere"), a port or any other
    // character could name another server to the transfer than the one compared here.
    std::string_view authority = imageUrl.substr(kScheme.size());
    // The authority ends at the first slash, question mark or hash. Without one, find_first_of
    // gives npos and min takes the whole rest. For the host graph.facebook.com, an authority of
    // "graph.facebook.com:443" is refused because the port makes the texts differ.
    authority = authority.substr(0, std::min(authority.find_first_of("/?#"), authority.size()));
    if (!EqualsIgnoringCase(authority, pictureHost)) return std::nullopt;
    // This search is case-sensitive and covers the whole URL, query included.
    if (imageUrl.find("picture") == std::string_view::npos) return std::nullopt;
    return token;
}

// Accepts 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12. Upper-case digits,
// braces and path characters such as dots or slashes are refused, so the text stays a single file
// name.
bool RestClient::IsCanonicalGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Returns null for a malformed id, after reporting the failure through the callbacks, so a caller
// must test the routine before using it. A valid message is fetched anonymously as raw bytes, and
// no cache path is set for it.
RestClient::CallRoutine<std::vector<std::uint8_t>> RestClient::GetVocalMessage(
    const std::string& guid, std::shared_ptr<Callbacks<std::vector<std::uint8_t>>> callbacks) {
    if (!IsCanonicalGuid(guid)) {
        // The id names a file of the store: only a plain GUID may become part of its address.
        const auto failure = std::make_exception_ptr(
            vx::ArgumentException("A vocal message is named by a GUID in its standard form", "guid"));
        // The id itself is left out of the log.
        Engine::Debug::LogWarning("A vocal message with a malformed file id was refused");
        // Start comes before Fail so that the handler sees the same sequence as for a request that
        // was really made.
        Utils::CallbacksExtensions::Start(callbacks);
        Utils::CallbacksExtensions::Fail(callbacks, "This vocal message cannot be played.", failure);
        return nullptr;
    }
    auto parameters = std::make_shared<RequestParameters>(CloudStorageConfig::GetResourceAbsoluteUrl(
        BlobCategory::VocalMessage, guid, ErrorHandlingAction::AskForRetry, HttpMethod::Get));
    parameters->AnonymousAccess = true;
    return CallServiceAsync<std::vector<std::uint8_t>>(std::move(parameters), std::move(callbacks));
}

// The list entry and the file go together: an entry left behind would make DownloadImage skip the
// network for a file that no longer exists. A file that is already missing is no error.
void RestClient::InvalidateCache(const std::string& cachedPath) {
    std::erase(_cachedResources, cachedPath);
    std::error_code ignored;
    fs::remove(cachedPath, ignored);
}

// True only for paths whose copy DownloadImage has loaded successfully in this run and that were
// not invalidated since.
bool RestClient::IsCachedResource(const std::string& cachedPath) const {
    return std::find(_cachedResources.begin(), _cachedResources.end(), cachedPath) != _cachedResources.end();
}

// Wraps DownloadImage so that its exceptions never reach the caller's callbacks. The inner
// coroutine gets no callbacks of its own, and its outcome is read from Exception and Result once
// it has ended.
Utils::Coroutines::StepSequence<TexturePtr> RestClient::CallImageService(Parameters parameters,
                                                                         std::shared_ptr<Callbacks<TexturePtr>>) {
    using Method = Utils::Coroutines::CoroutineMethod<Parameters, TexturePtr>;
    auto download = std::make_shared<Utils::Coroutines::Coroutine<Parameters, TexturePtr>>(
        Method(&RestClient::DownloadImage), nullptr, Utils::Coroutines::SchedulerSegment::FrameUpdate);
    download->Start(parameters);
    co_yield download;
    if (download->Exception()) {
        // Logged where it happened; the player never sees a missing picture as an error.
        RestClient* client = Client();
        if (client != nullptr && client->ImageNotFound.alive()) co_yield client->ImageNotFound;
        co_return;
    }
    // A 404 ends the download without a picture and without an exception. Nothing is yielded then,
    // not even ImageNotFound.
    if (TexturePtr image = download->Result(); image.alive()) co_yield image;
}

// Each round takes one of two ways. A listed path is loaded straight from disk; any other goes to
// the network, where a success yields the decoded body and a 304 falls through to the disk. A copy
// that fails to load is deleted and the loop starts again.
Utils::Coroutines::StepSequence<TexturePtr> RestClient::DownloadImage(Parameters parameters,
                                                                      std::shared_ptr<Callbacks<TexturePtr>>) {
    if (!parameters) throw vx::ArgumentNullException("parameters");
    const std::optional<std::string> cachePath = parameters->CachePath();
    for (;;) {
        RestClient* client = Client();
        const bool listed = cachePath && client != nullptr && client->IsCachedResource(*cachePath);
        if (!listed) {
            // The conditional header goes on a copy of the parameters. On the shared object it
            // would survive into the round after a broken file was deleted, and a 304 would then
            // point to nothing.
            auto request = std::make_shared<RequestParameters>(*parameters);
            long redirects = 0;
            if (cachePath && fs::exists(*cachePath)) {
                co_yield NextStep{};
                // When the date cannot be read the request goes out unconditionally and fetches
                // the whole picture.
                if (const auto date = LastWriteHttpDate(*cachePath)) {
                    request->AdditionalHeaders.emplace_back("If-Modified-Since", *date);
                    redirects = 1;
                }
            }
            // The URL without its query serves for the log, the error texts and the name given to
            // the texture.
            const std::string url = rest_detail::WithoutQuery(request->Url);
            const auto webRequest = rest_detail::MakeRequest(request, false, [url](const std::string& body) -> std::shared_ptr<void> {
                // An empty body decodes to null, so a success status without content ends in the
                // exception below.
                if (body.empty()) return nullptr;
                return std::make_shared<TexturePtr>(Engine::Texture2D::LoadFromMemory(body.data(), body.size(), url));
            });
            webRequest->SetRedirectLimit(redirects);
            webRequest->SetMaxAnswerBytes(kMaxPictureBytes);
            // Network failures are retried there, for as long as it takes.
            for (auto send = SendRequest(webRequest); send.MoveNext();) co_yield send.Current();
            const rest_detail::HttpTransfer* transfer = webRequest->Transfer();
            try {
                // SendRequest has returned, so the host answered or the failure is of a kind it
                // does not retry; such a failure surfaces here.
                transfer->ThrowIfFailed();
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(vx::Format("Unable to download the image {0}: {1}", url, e.what()));
                throw;
            }
            const long status = transfer->Status();
            if (status >= 200 && status <= 207) {
                // The cast must name the type that the decoding lambda stores, because ReadValue
                // returns an untyped pointer.
                const auto decoded = std::static_pointer_cast<TexturePtr>(transfer->ReadValue());
                if (!decoded || !decoded->alive())
                    throw vx::InvalidOperationException(vx::Format("The response of {0} cannot be loaded as a texture", url));
                // Written only after the body has decoded, so an unusable answer never replaces an
                // earlier copy. The path is not listed here: the next request revalidates the new
                // file first.
                if (cachePath && !transfer->Body().empty()) WriteCacheFile(*cachePath, transfer->Body(), transfer->LastModified());
                co_yield *decoded;
                co_return;
            }
            // A missing picture ends quietly, without the log entry and the exception that other
            // error statuses cause.
            if (status == 404) co_return;
            // A 304 makes sense only with a local copy to fall back on; without a cache path it
            // counts as an error like any other status.
            if (status != 304 || !cachePath) {
                const auto failure = ProcessGenericError(*transfer, *parameters);
                rest_detail::LogCallFailure(failure, status, *parameters);
                std::rethrow_exception(failure);
            }
        }

        // The local copy, known good in this run or just confirmed by the server.
        auto load = Utils::TextureReader(true).LoadAsync(*cachePath, nullptr);
        co_yield load;
        if (!load->Exception()) {
            // Listed only once the file has loaded, so that a broken copy is never taken as
            // confirmed. The second look avoids a duplicate when another routine listed the same
            // path during the load.
            if (client = Client(); client != nullptr && !client->IsCachedResource(*cachePath))
                client->_cachedResources.push_back(*cachePath);
            co_yield load->Result();
            co_return;
        }
        std::string reason;
        try {
            // Rethrowing is how the message is got out of an exception_ptr.
            std::rethrow_exception(load->Exception());
        } catch (const std::exception& e) {
            reason = e.what();
        }
        Engine::Debug::LogError(vx::Format("Unable to load '{0}' from cache. {1}", parameters->Url, reason));
        // Without a client there is no list to update, and only the file has to go.
        if (client = Client(); client != nullptr) {
            client->InvalidateCache(*cachePath);
        } else {
            std::error_code ignored;
            fs::remove(*cachePath, ignored);
        }
        // Neither the file nor its list entry remains: the next round goes over the network.
        co_yield NextStep{};
    }
}

} // namespace Vexlings::Game::ApiProxy
