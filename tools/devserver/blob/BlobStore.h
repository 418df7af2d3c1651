#pragma once
// The blob store of user files: container "user-data" with the folders "fortress-image" and
// "vocal-message". A vocal message is put with the player's shared access signature (from the
// API's "player/getblobsas") and the store's protocol headers, under a name no other player has
// written; a fortress image is posted to the API ("fortress/{id}/image"), which stores it for the
// fortress's owner. Files are read anonymously, with "Last-Modified" and "If-Modified-Since".
// Errors of the store answer in its XML form.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Vexlings::DevServer {

struct StoredBlob {
    std::string Content;
    std::string ContentType;
    std::string CacheControl;
    std::int64_t LastModified = 0; // seconds since the Unix epoch
    // The player who wrote it; 0 for a file the server put itself.
    int Owner = 0;
};

class BlobStore {
public:
    static constexpr const char* kContainer = "user-data";

    void Put(const std::string& name, StoredBlob blob);
    // Puts the blob unless the name holds a file of another owner; whether it was put.
    bool PutUnlessOwnedByAnother(const std::string& name, StoredBlob blob);
    std::optional<StoredBlob> Get(const std::string& name) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::map<std::string, StoredBlob> _blobs; // "folder/file"
};

} // namespace Vexlings::DevServer
