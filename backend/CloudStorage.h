#pragma once
// Uploads of user files to the cloud blob store: a PUT of the raw bytes to the file's address with
// the store's shared access signature, which is fetched from the API once ("player/getblobsas")
// and kept in the preferences until the store refuses it.

#include "backend/BlobCategory.h"
#include "backend/RequestParameters.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {

class CloudStorage {
public:
    CloudStorage() = delete;

    // The store's protocol version, sent with every upload.
    static constexpr const char* kProtocolVersion = "2015-02-21";

    // The stored signature, a query text; none when none is stored.
    static std::optional<std::string> SasToken();
    static void SetSasToken(const std::optional<std::string>& token);
    // The headers every upload sends, in this order: "x-ms-version", "x-ms-date" (the time of the
    // last upload), "x-ms-blob-type", "Cache-Control".
    static const RequestParameters::HeaderList& FixedHeaders();
    // What the store is told a file of the category holds: a vocal message is opaque bytes, a
    // fortress image a PNG picture.
    static std::string_view ContentTypeOf(BlobCategory category);

    // Puts the bytes under the file name of the category, fetching a signature first when none is
    // stored. A refused signature (403, or an unauthorized access) is forgotten and the upload made
    // again once with a fresh one; a store that refuses that one too, and any other failure, fail
    // the caller's handler with "Unable to upload a blob".
    static void UploadBlob(std::string fileName, BlobCategory category, std::vector<std::uint8_t> data,
                           std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

private:
    static void Upload(std::string fileName, BlobCategory category, std::vector<std::uint8_t> data,
                       std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks, bool renewalAllowed);
    static void Put(std::string fileName, BlobCategory category, std::vector<std::uint8_t> data,
                    std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks, bool renewalAllowed);
};

} // namespace Vexlings::Game::ApiProxy
