#pragma once
// Where user files live: the address of a stored file in the blob container, and the file that
// keeps its local copy in the HTTP cache.

#include "backend/ApiConfig.h"
#include "backend/BlobCategory.h"

#include <string>
#include <string_view>

namespace Vexlings::Game::ApiProxy {

class CloudStorageConfig {
public:
    CloudStorageConfig() = delete;

    static constexpr const char* MainContainer = "user-data";
    // The setting that names the storage host; without it the files are on the API host.
    static constexpr const char* kStorageHostSetting = "StorageHost";

    // The storage host followed by "/" and the container.
    static std::string MainStorageUrl();
    // "fortress-image" or "vocal-message".
    static std::string_view FolderOf(BlobCategory category);

    // Folder + "/" + file name; an empty name is ArgumentException "fileName".
    static std::string GetResourceRelativeUrl(BlobCategory category, std::string_view fileName);
    // The stored file's absolute address with that verb and error policy, not critical.
    static ParameterlessApiEndpoint GetResourceAbsoluteUrl(BlobCategory category, std::string_view fileName,
                                                           ErrorHandlingAction errorAction, HttpMethod method);
    // The data folder, "HTTPCache", the category's folder and the file name.
    static std::string GetLocalCachePath(BlobCategory category, std::string_view fileName);
};

} // namespace Vexlings::Game::ApiProxy
