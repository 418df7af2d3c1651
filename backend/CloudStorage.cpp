/*
 * Sends a file to the blob store in up to two rounds. UploadBlob checks the name and announces the
 * start, Upload makes sure a signature is stored, and Put builds and sends the request. When the
 * store refuses the signature, Put clears it and goes back to Upload with renewalAllowed off,
 * which is what ends the cycle. The stored signature and the header list are shared by all
 * uploads.
 */
#include "backend/CloudStorage.h"

#include "backend/ApiCommunicationException.h"
#include "backend/ApiConfig.h"
#include "backend/CloudStorageConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::ApiProxy {

namespace {

using Battlefield::GUI::Callbacks;
using Utils::CallbacksExtensions;

// One list for the whole program, changed in place by Put and shown read-only through
// FixedHeaders. Put finds the date by its position, so "x-ms-date" must stay the second entry.
RequestParameters::HeaderList& Headers() {
    static RequestParameters::HeaderList headers = {
        {"x-ms-version", CloudStorage::kProtocolVersion},
        {"x-ms-date", ""},
        {"x-ms-blob-type", "BlockBlob"},
        {"Cache-Control", "max-age=300, must-revalidate"},
    };
    return headers;
}

// An exception_ptr can only be read by throwing it again. A null pointer, or something thrown that
// is not a std::exception, gives the fixed text.
std::string MessageOf(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown failure";
}

// The store refused the signature: an unauthorized access, or its 403 answer.
bool IsRefusedSignature(const std::exception_ptr& failure) {
    if (rest_detail::IsUnauthorizedAccess(failure)) return true;
    try {
        // Only a 403 counts among the API errors; a 404 or 500 gives false, so a new signature is
        // not fetched for a fault it could not cure.
        if (failure) std::rethrow_exception(failure);
    } catch (const ApiCommunicationException& e) {
        return e.StatusCode() == 403;
    } catch (...) {
    }
    return false;
}

} // namespace

// No signature is kept as an empty text, so SetSasToken with none and a setting never written both
// read back as none.
std::optional<std::string> CloudStorage::SasToken() {
    std::string stored = Utils::Prefs::Get(Utils::PrefString::Api_SasBlob, "");
    if (stored.empty()) return std::nullopt;
    return stored;
}

void CloudStorage::SetSasToken(const std::optional<std::string>& token) {
    Utils::Prefs::Set(Utils::PrefString::Api_SasBlob, token.value_or(""));
}

const RequestParameters::HeaderList& CloudStorage::FixedHeaders() { return Headers(); }

std::string_view CloudStorage::ContentTypeOf(BlobCategory category) {
    switch (category) {
    case BlobCategory::FortressImage: return "image/png";
    case BlobCategory::VocalMessage: return "application/octet-stream";
    }
    // Reached only by a number cast to the enum that names no category.
    throw vx::ArgumentOutOfRangeException("category", vx::Format("Unknown blob category {0}", static_cast<int>(category)));
}

// An empty name or an unknown category throws straight to the caller, before the start is
// announced, so the handler hears nothing of it.
void CloudStorage::UploadBlob(std::string fileName, BlobCategory category, std::vector<std::uint8_t> data,
                              std::shared_ptr<Callbacks<void>> callbacks) {
    // Checked before anything goes out: a bad name never reaches the network.
    CloudStorageConfig::GetResourceRelativeUrl(category, fileName);
    // The caller hears one start, whatever number of requests the upload takes; the requests report
    // to handlers of their own, which pass on only how the upload ends.
    CallbacksExtensions::Start(callbacks);
    Upload(std::move(fileName), category, std::move(data), std::move(callbacks), true);
}

// With nothing stored and a first refusal, an upload takes four requests: fetch, put, fetch, put.
// The flag only passes through here; Put is where it is used.
void CloudStorage::Upload(std::string fileName, BlobCategory category, std::vector<std::uint8_t> data,
                          std::shared_ptr<Callbacks<void>> callbacks, bool renewalAllowed) {
    if (SasToken()) {
        Put(std::move(fileName), category, std::move(data), std::move(callbacks), renewalAllowed);
        return;
    }
    auto signature = std::make_shared<Callbacks<std::string>>();
    // The lambda holds its own copies of the name and bytes, because the answer may come after
    // this call has returned.
    signature->AddSuccessWithResultHandler([fileName, category, data, callbacks, renewalAllowed](std::string token) {
        SetSasToken(token);
        // Goes on to Put rather than back to Upload, so one fetch leads to one put even if the
        // token received is empty.
        Put(fileName, category, data, callbacks, renewalAllowed);
    });
    signature->AddFailureHandler([callbacks](std::string message, std::exception_ptr failure) {
        CallbacksExtensions::Fail(callbacks, message, failure);
    });
    Utils::ExtensionMethods::CallAsync<std::string>(std::make_shared<RequestParameters>(ApiConfig::Urls::GetBlobSas()),
                                                    signature);
}

void CloudStorage::Put(std::string fileName, BlobCategory category, std::vector<std::uint8_t> data,
                       std::shared_ptr<Callbacks<void>> callbacks, bool renewalAllowed) {
    // Read from the preferences again, where Upload has just found or stored it.
    const std::string token = SasToken().value_or("");
    auto parameters = std::make_shared<RequestParametersWithData>(
        CloudStorageConfig::GetResourceAbsoluteUrl(category, fileName, ErrorHandlingAction::AskForRetry, HttpMethod::Put),
        data);
    // The token may come with or without its leading question mark: "a=b" and "?a=b" both end as
    // "?a=b" on the address.
    parameters->Url += (token.empty() || token.front() == '?' ? "" : "?") + token;
    parameters->ContentType = std::string(ContentTypeOf(category));
    parameters->AnonymousAccess = true;
    // A refusal is the store's, not the API's: it never renews the player's access token.
    parameters->DenyAccessTokenRenewal = true;
    // The date has to be stamped before the list is handed to the request on the next line, or the
    // request would carry the time of an earlier upload.
    Headers()[1].second = vx::DateTime::UtcNow().ToString("R");
    parameters->AdditionalHeaders = Headers();

    auto upload = std::make_shared<Callbacks<void>>();
    upload->AddSuccessHandler([callbacks] { CallbacksExtensions::Succeed(callbacks); });
    // Keeps the name and bytes for the whole upload, since a refusal means sending them again.
    upload->AddFailureHandler([fileName, category, data, callbacks, renewalAllowed](std::string message,
                                                                                    std::exception_ptr failure) {
        if (renewalAllowed && IsRefusedSignature(failure)) {
            Engine::Debug::LogWarning(vx::Format("Cloud authorization failed: re-obtaining SAS Token ({0})", MessageOf(failure)));
            // Must come before Upload, which would otherwise find the refused signature still
            // stored and send it once more.
            SetSasToken(std::nullopt);
            // A fresh signature gets one more upload; a store that refuses that one too fails the caller.
            Upload(fileName, category, data, callbacks, false);
            return;
        }
        // The wrapped error goes to the log; the caller is given the message and failure as they
        // arrived.
        Engine::Debug::LogException(std::make_exception_ptr(Exceptions::UnallowedOperationException(
            vx::Format("Unable to upload a blob ({0})", MessageOf(failure)), failure)));
        CallbacksExtensions::Fail(callbacks, message, failure);
    });
    Utils::ExtensionMethods::CallAsync(std::move(parameters), upload);
}

} // namespace Vexlings::Game::ApiProxy
