#pragma once
// The blob store of user files: container "user-data" with the folders "fortress-image" and
// "vocal-message". A file is put with the container's shared access signature (from the API's
// "player/getblobsas") and the store's protocol headers, and read anonymously, with
// "Last-Modified" and "If-Modified-Since". Errors answer in the store's XML form.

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
};

class BlobStore {
public:
    static constexpr const char* kContainer = "user-data";

    void Put(const std::string& name, StoredBlob blob);
    std::optional<StoredBlob> Get(const std::string& name) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::map<std::string, StoredBlob> _blobs; // "folder/file"
};

} // namespace Vexlings::DevServer
