#include "tools/devserver/blob/BlobStore.h"

#include "tools/devserver/blob/HttpDate.h"
#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace Vexlings::DevServer {

namespace {

constexpr const char* kProtocolVersion = "2015-02-21";

ApiError StoreError(int status, const std::string& code, const std::string& message) {
    return ApiError(status,
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Error><Code>" + code + "</Code><Message>" + message +
                        "</Message></Error>",
                    "application/xml");
}

std::string BlobName(const ApiRequest& request) {
    const std::string& folder = request.Parameters.at("folder");
    if (folder != "fortress-image" && folder != "vocal-message")
        throw StoreError(400, "InvalidUri", "The folder does not exist.");
    // The file keeps its letter case; the router gave the folder in lower case.
    const std::string prefix = std::string("/") + BlobStore::kContainer + "/" + folder + "/";
    return folder + "/" + request.RawPath.substr(prefix.size());
}

ApiError NotPermitted() {
    return StoreError(403, "AuthorizationPermissionMismatch",
                      "This request is not authorized to perform this operation using this permission.");
}

ApiResponse PutBlob(ApiRequest& request, ApiContext& context) {
    const std::string name = BlobName(request);
    std::optional<int> writer;
    {
        auto lock = context.State.Lock();
        writer = context.State.VerifyBlobSignature(request.Query);
    }
    if (!writer) throw StoreError(403, "AuthenticationFailed", "Server failed to authenticate the request.");
    // Fortress images are posted to the API, which knows whose fortress it is.
    if (request.Parameters.at("folder") != "vocal-message") throw NotPermitted();
    if (request.Header("x-ms-version") != kProtocolVersion)
        throw StoreError(400, "InvalidHeaderValue", "The value for the header x-ms-version is not supported.");
    if (request.Header("x-ms-blob-type") != "BlockBlob")
        throw StoreError(400, "InvalidHeaderValue", "The value for the header x-ms-blob-type is not supported.");
    if (!ParseHttpDate(request.Header("x-ms-date")))
        throw StoreError(400, "InvalidHeaderValue", "The value for the header x-ms-date is not a date.");
    StoredBlob blob;
    blob.Content = request.Body;
    blob.ContentType = request.Header("Content-Type").empty() ? "application/octet-stream" : request.Header("Content-Type");
    blob.CacheControl = request.Header("Cache-Control");
    blob.LastModified =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    blob.Owner = *writer;
    // A name another player wrote stays that player's: no signature replaces someone else's file.
    if (!context.Blobs.PutUnlessOwnedByAnother(name, blob)) throw NotPermitted();
    context.Log.Write("BLOB stored " + name + " (" + std::to_string(blob.Content.size()) + " bytes)");
    ApiResponse response = ApiResponse::Empty(201);
    response.Headers.emplace_back("Last-Modified", FormatHttpDate(blob.LastModified));
    response.Headers.emplace_back("x-ms-version", kProtocolVersion);
    return response;
}

ApiResponse GetBlob(ApiRequest& request, ApiContext& context) {
    const std::string name = BlobName(request);
    const auto blob = context.Blobs.Get(name);
    if (!blob) throw StoreError(404, "BlobNotFound", "The specified blob does not exist.");
    ApiResponse response;
    response.Headers.emplace_back("Last-Modified", FormatHttpDate(blob->LastModified));
    if (!blob->CacheControl.empty()) response.Headers.emplace_back("Cache-Control", blob->CacheControl);
    if (const auto since = ParseHttpDate(request.Header("If-Modified-Since")); since && blob->LastModified <= *since) {
        response.Status = 304;
        return response;
    }
    response.Body = blob->Content;
    response.ContentType = blob->ContentType;
    return response;
}

// The largest fortress image the API takes: a screenshot of a fortress is far smaller.
constexpr std::size_t kMaxFortressImageBytes = std::size_t{8} << 20;

// A fortress's picture, posted by its owner as PNG bytes and stored as "fortress-image/{id}.png".
ApiResponse SaveFortressImage(ApiRequest& request, ApiContext& context) {
    const long long id = request.NumberParameter("id");
    static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
    if (request.Body.size() > kMaxFortressImageBytes || request.Body.compare(0, 8, kPngSignature, 8) != 0)
        throw ApiError::IncorrectParameter("image", "The fortress picture is not a PNG picture.");
    int owner = 0;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        if (id <= 0 || id > INT32_MAX || context.State.OwnerOfFortress(static_cast<int>(id)) != session.PlayerId)
            throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " does not own fortress " + std::to_string(id),
                                      "You cannot change the picture of this fortress.");
        owner = session.PlayerId;
    }
    StoredBlob blob;
    blob.Content = request.Body;
    blob.ContentType = "image/png";
    blob.LastModified =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    blob.Owner = owner;
    const std::string name = "fortress-image/" + std::to_string(id) + ".png";
    context.Blobs.Put(name, std::move(blob));
    context.Log.Write("BLOB stored " + name + " for player " + std::to_string(owner));
    return ApiResponse::Empty();
}

} // namespace

void BlobStore::Put(const std::string& name, StoredBlob blob) {
    std::lock_guard lock(_mutex);
    _blobs[name] = std::move(blob);
}

bool BlobStore::PutUnlessOwnedByAnother(const std::string& name, StoredBlob blob) {
    std::lock_guard lock(_mutex);
    const auto found = _blobs.find(name);
    if (found != _blobs.end() && found->second.Owner != blob.Owner) return false;
    _blobs[name] = std::move(blob);
    return true;
}

std::optional<StoredBlob> BlobStore::Get(const std::string& name) const {
    std::lock_guard lock(_mutex);
    const auto found = _blobs.find(name);
    if (found == _blobs.end()) return std::nullopt;
    return found->second;
}

void BlobStore::Clear() {
    std::lock_guard lock(_mutex);
    _blobs.clear();
}

void AddBlobRoutes(RestRouter& router, ApiContext& context) {
    router.Add("PUT", "/user-data/{folder}/{file}", [&context](ApiRequest& request) { return PutBlob(request, context); });
    router.Add("GET", "/user-data/{folder}/{file}", [&context](ApiRequest& request) { return GetBlob(request, context); });
    router.Add("POST", "/api/fortress/{id}/image", [&context](ApiRequest& request) { return SaveFortressImage(request, context); });
}

} // namespace Vexlings::DevServer
