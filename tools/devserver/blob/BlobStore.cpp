#include "tools/devserver/blob/BlobStore.h"

#include "tools/devserver/blob/HttpDate.h"
#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <chrono>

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

ApiResponse PutBlob(ApiRequest& request, ApiContext& context) {
    const std::string name = BlobName(request);
    {
        auto lock = context.State.Lock();
        if (!context.State.VerifyBlobSignature(request.Query, true))
            throw StoreError(403, "AuthenticationFailed", "Server failed to authenticate the request.");
    }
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
    context.Blobs.Put(name, blob);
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

} // namespace

void BlobStore::Put(const std::string& name, StoredBlob blob) {
    std::lock_guard lock(_mutex);
    _blobs[name] = std::move(blob);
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
}

} // namespace Vexlings::DevServer
